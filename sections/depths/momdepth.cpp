// MOMDEPTH: the conjugate depths of a rectangular channel, as roots of the cubic of the momentum function.
#include "hydraulics/sections.hpp"
#include "numlib/polynomials.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

/// m = q²/(g y) + y²/2 for each unit of width, so y³ - 2m y + 2q²/g = 0.
void write_depths(real q, real m, real g) {
    const real Yc = rectangle_critical_depth(q, g);
    const real mc = Trapezoid{.b = 1}.at(Yc).momentum(q, g);
    if (m < mc) {
        write(screen, "' No real roots exist since m<mc m(crit)=',F8.3,' m=',F8.3/' Yc=',F8.3", mc, m, Yc);
        return;
    }
    const auto [negative, deep, shallow] = Cubic{.b = -2 * m, .c = 2 * q * q / g}.roots();
    say(negative.real(), deep.real(), shallow.real());
}

} // namespace

void momdepth_main() {
    real q{}, m{}, g{};
    while (true) {
        ask(" Give: q,m (momentum/width),g", q, m, g);
        if (q < 1.0E-4F)
            stop();
        require_positive("g", g);
        write_depths(q, m, g);
    }
}

} // namespace thalweg
