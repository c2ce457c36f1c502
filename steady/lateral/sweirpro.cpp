// SWEIRPRO: profile along a side weir in a prismatic trapezoidal channel.
#include "hydraulics/profile_depth.hpp"
#include "steady/lateral/course.hpp"
#include "steady/lateral/weir_data.hpp"

namespace thalweg {

void sweirpro_main() {
    WeirData data;
    Trapezoid section;
    real XBEG{}, XEND{};
    // MPRT is not asked for, so it keeps its default of 1 and each station gets a row.
    ask("GIVE IOUT,TOL,DELX,YB,QB,FN,SO,B,FM,XBEG,XEND,Hw,Cd,g", //
        data.IOUT, data.TOL, data.DELX, data.YB, data.QB, data.FN, data.SO, section.b, section.m, XBEG, XEND,
        data.Hw, data.Cd, data.g);
    data.check();
    require_section("B", "FM", section);
    require_depth("YB", section.at(data.YB));
    warn_of_critical_start("YB", section.at(data.YB), data.QB, data.g);

    const auto row = [&](const FlowStation& at) {
        write(data.IOUT, "6X,5F10.3", at.x, at.water.Y, at.Q, at.q, at.water.momentum(at.Q, data.g));
    };
    // A Taper made from one section alone has the same width and side slope at each x, which is
    // why the checks above could test YB without reference to XBEG.
    data.trace(Taper{section}, OutflowReach::Rate::step_mean, steps_towards(XBEG, XEND, data.DELX), row);
    stop();
}

} // namespace thalweg
