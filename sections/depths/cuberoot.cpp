// CUBEROOT: all three roots of the cubic of specific energy, as complex numbers in double precision.
#include "hydraulics/sections.hpp"
#include "platform/console.hpp"
#include "sections/depths/energy_cubic.hpp"

#include <algorithm>

namespace thalweg {
namespace {

/// The case, by the discriminant D. D scales with Yc⁶, so in a small channel the band of critical flow must too.
const char* flow_case(double D, double Yc) {
    if (D > 0)
        return "E<Ec so negative real root and 2 imaginary roots";
    return D > -1.0E-5 * std::min(1.0, square(cube(Yc))) ? "Critical condition" : "Alternative Depths & negative Y";
}

std::string as_pair(std::complex<double> y) { return plain_text("(%.3g, %.3g)", values_of(y.real(), y.imag())); }

void print_roots(double q, double E, double g) {
    const double Yc = rectangle_critical_depth(q, g);
    print(screen, "Yc =%g Ec =%g\n", Yc, 1.5 * Yc);

    const BasicCubic<double> cubic = energy_cubic(q, E, g);
    print(screen, "%s\n", flow_case(finite(cubic.discriminant(), "the discriminant"), Yc));
    const auto [negative, deep, shallow] = cubic.roots();
    print(screen, "%9s   %s   %s\n", as_pair(deep), as_pair(negative), as_pair(shallow));
}

} // namespace

void cuberoot_main() {
    report_errors_with(plain_program_errors);
    double q{}, E{}, g{};
    while (true) {
        print(screen, "Give q, E & g or 0 0 0 =STOP\n");
        scan(q, E, g);
        if (q < 1.0E-5)
            return;
        require_positive("g", g);
        print_roots(q, E, g);
    }
}

} // namespace thalweg
