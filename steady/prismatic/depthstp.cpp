// DEPTHSTP: the stations at which a prismatic profile has given depths, in feet.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/march.hpp"
#include "hydraulics/varied_flow.hpp"
#include "platform/console.hpp"

namespace thalweg {

void depthstp_main() {
    int IOUT{};
    real TOL{}, DELY{}, XB{}, Q{}, YBEG{}, YEND{};
    Trapezoid section;
    Bed bed{.units = fixed_ES};
    ask("GIVE IOUT,TOL,DELY,XB,Q,FN,                           SO,B,FM,YBEG,YEND", //
        IOUT, TOL, DELY, XB, Q, bed.n, bed.So, section.b, section.m, YBEG, YEND);
    require_positive("TOL", TOL);
    require_not_negative("FN", bed.n);
    require_section("B", "FM", section);
    require_depth("YBEG", section.at(YBEG));

    // dx/dY is finite at the critical depth, but no profile crosses the normal depth, where So - Sf changes sign.
    const real dEdx_start = energy_slope(section.at(YBEG), bed, Q);
    const auto slope = [&](real Y, real /*x*/) {
        const FlowArea water = section.at(Y);
        const bool reached = Y > 0 && energy_slope(water, bed, Q) * dEdx_start > 0;
        return reached ? 1 / depth_slope(water, bed, Q) : undefined;
    };
    const auto row = [&](real Y, real x) { write(IOUT, "6X,2F10.3", Y, x); };

    const Course depths{.from = YBEG, .to = YEND, .step = DELY, .step_name = "DELY"};
    march(depths, XB, by_odesol(slope, {.err = TOL, .h1 = 0.01F}), row);
    stop();
}

} // namespace thalweg
