// TAPERPRO: profile in a trapezoid that changes linearly from B1, FM1 at x = 0 to B2, FM2 at x = |XEND - XBEG|.
#include "hydraulics/profile_depth.hpp"
#include "steady/transitions/taper_flow.hpp"

namespace thalweg {

void taperpro_main() {
    TaperData data;
    real DELX{}, g{};
    ask("GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B1,FM1,B2,FM2,XBEG,XEND,G", data.IOUT, data.TOL, DELX, data.YB, data.Q,
        data.bed.n, data.bed.So, data.first.b, data.first.m, data.second.b, data.second.m, data.XBEG, data.XEND, g);
    require_positive("G", g);
    require_positive("TOL", data.TOL);
    // The distance between them is the length of the taper.
    require(data.XEND != data.XBEG, "XEND must differ from XBEG");
    data.bed.units = units_from_gravity(g);
    data.check();

    // The taper has its origin at x = 0, not at XBEG. A march from 0 to 100 goes from B1 to B2;
    // one from 100 to 0 starts in B2 and ends in B1. A march from 50 to 150 starts halfway and
    // runs on for 50 beyond B2, with the section still changing.
    const Taper taper = Taper::between(data.first, data.second, std::abs(data.XEND - data.XBEG));
    const Regime regime = data.starting_regime(taper.section(data.XBEG));
    warn_of_critical_start("YB", taper.section(data.XBEG).at(data.YB), data.Q, g);
    const auto slope = [&](real x, real Y) {
        return regime.slope(taper.section(x).at(Y), data.bed, data.Q, {.dAdx = taper.dAdx(Y)});
    };
    const auto row = [&](real x, real Y) {
        // Beyond the ends of the taper a narrowing bottom can close, so it is tested before the
        // row is worked out.
        require_bottom(x, taper.section(x));
        const FlowArea water = taper.section(x).at(Y);
        regime.confirm(x, water, data.Q);
        write(data.IOUT, "1X,F7.0,2F10.3,F10.2", x, Y, water.specific_energy(data.Q, g), water.momentum(data.Q, g));
    };

    // Shortened, the last step ends on XEND itself.
    const Course course{data.XBEG, data.XEND, DELX, LastStep::shortened};
    march(course, data.YB, by_odesol(slope, {.err = data.TOL, .h1 = 0.01F, .hmin = 1.0E-4F}), row);
    stop();
}

} // namespace thalweg
