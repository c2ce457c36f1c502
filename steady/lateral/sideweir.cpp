// SIDEWEIR: profile along a side weir in a tapering trapezoidal channel.
#include "hydraulics/profile_depth.hpp"
#include "steady/lateral/course.hpp"
#include "steady/lateral/weir_data.hpp"

namespace thalweg {

void sideweir_main() {
    WeirData data;
    Trapezoid first, second;
    real XBEG{}, XEND{};
    ask("GIVE IOUT,TOL,DELX,YB,QB,FN,SO,BO,FMO                            ,B2,FM2,XBEG,XEND,Hw,Cd,g,MPRT", //
        data.IOUT, data.TOL, data.DELX, data.YB, data.QB, data.FN, data.SO, first.b, first.m, second.b, second.m,
        XBEG, XEND, data.Hw, data.Cd, data.g, data.MPRT);
    data.check();
    require_section("BO", "FMO", first);
    require_section("B2", "FM2", second);
    // The distance between the two ends is the length of the taper, so it must not be 0.
    require(XEND != XBEG, "XEND must differ from XBEG");
    // The first section lies at x = 0 and the second at the full length. A march from x = 100 to 0
    // thus has a taper of length 100 and starts in the section B2, FM2.
    const Taper taper = Taper::between(first, second, std::abs(XEND - XBEG));
    require_depth("YB", taper.section(XBEG).at(data.YB));
    warn_of_critical_start("YB", taper.section(XBEG).at(data.YB), data.QB, data.g);

    const auto row = [&](const FlowStation& at) {
        write(data.IOUT, "1X,F8.1,F10.3,F10.2,F10.4,F10.2,F10.3", at.x, at.water.Y, at.Q, at.q,
              at.water.momentum(at.Q, data.g), at.water.froude_squared(at.Q, data.g));
    };
    // MPRT thins the rows inside trace: with MPRT = 5 and 12 steps, stations 0, 5 and 10 are
    // written.
    data.trace(taper, OutflowReach::Rate::step_mean, steps_towards(XBEG, XEND, data.DELX), row);
    stop();
}

} // namespace thalweg
