// VELCOEF: the area of a gauged section, and the integrals of v² and v³ over it, from which the momentum and
// energy coefficients follow.
#include "platform/console.hpp"
#include "sections/velocity/gauging.hpp"

namespace thalweg {

// A spline bends at every point of its table, and while Simpson's strips are coarser than the table their estimates
// swing; two of them can agree by chance, to 1E-6 and better, with the sum still a few per cent off. Two halvings
// in a row must therefore agree.
constexpr int agreeing_halvings = 2;

void velcoef_main() {
    const Gauging gauging = read_gauging();
    say(" Area=", gauging.section_integral(0, 1.0E-6F, agreeing_halvings));
    for (const int k : {2, 3}) {
        const real Ik = gauging.profile_integral(k, 1.0E-5F, agreeing_halvings);
        say(" Integral of dimensionless(, velocity**", k, " profile=", Ik);
        say(" Integral with respect to x=", Ik * gauging.section_integral(k, 1.0E-5F, agreeing_halvings));
    }
}

} // namespace thalweg
