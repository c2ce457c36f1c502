// PROFLEN: the length of one backwater curve, from a depth of 6 ft to one of 4.75 ft, by quadrature of dx/dY.
#include "hydraulics/varied_flow.hpp"
#include "numlib/integrators.hpp"
#include "platform/console.hpp"

namespace thalweg {

void proflen_main() {
    constexpr Trapezoid section{.b = 10, .m = 1.4F};
    constexpr Bed bed{.n = 0.015F, .So = 0.0008F, .units = ES};
    constexpr real Q = 450;
    const auto integrand = [&](real Y) { return 1 / depth_slope(section.at(Y), bed, Q); };

    real length = 0;
    integrate_simpson(integrand, 6, 4.75F, length, 1.0E-6F, 21);
    say(length);
}

} // namespace thalweg
