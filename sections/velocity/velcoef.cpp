// VELCOEF: the area of a gauged section, and the integrals of v² and v³ over it, from which the momentum and
// energy coefficients follow.
#include "platform/console.hpp"
#include "sections/velocity/gauging.hpp"

namespace thalweg {

void velcoef_main() {
    const Gauging gauging = read_gauging();
    say(" Area=", gauging.section_integral(0, 1.0E-6F));
    for (const int k : {2, 3}) {
        const real Ik = gauging.profile_integral(k, 1.0E-5F);
        say(" Integral of dimensionless(, velocity**", k, " profile=", Ik);
        say(" Integral with respect to x=", Ik * gauging.section_integral(k, 1.0E-5F));
    }
}

} // namespace thalweg
