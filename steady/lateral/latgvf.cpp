// LATGVF: profile in a tapering trapezoidal channel with a constant lateral inflow or outflow.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/lateral_flow.hpp"
#include "hydraulics/profile_depth.hpp"
#include "platform/console.hpp"
#include "steady/lateral/course.hpp"

namespace thalweg {
namespace {

constexpr int seepage = 2;
constexpr int inflow_with_velocity = 3;

/// Adds the lateral flow to the reach, if there is one.
void ask_for_lateral_flow(InflowReach& reach) {
    say("IS THERE LATERAL OUTFLOW (INFLOW)? Y or N");
    const char answer = read_character(keyboard);
    // Any other answer, a blank included, leaves the reach without lateral flow and skips the
    // second prompt.
    if (answer != 'Y' && answer != 'y')
        return;

    int ICASE{};
    real QS{}, UQ{};
    ask("IC,QS,UQ:ICASE=1-bulk outflow,2-seep.,3-inflow & q*,Uq", ICASE, QS, UQ);
    // QS goes to two places. ICASE 0 leaves both rates 0, ICASE 1 to 3 gives both of them QS, and
    // a negative ICASE sets lateral.q alone.
    reach.discharge.q = ICASE > 0 ? QS : 0;
    reach.lateral.q = ICASE != 0 ? QS : 0;
    if (ICASE == seepage)
        reach.lateral.weight = 2;
    // UQ is read in each case, but only case 3 keeps it; otherwise U stays at its default.
    if (ICASE == inflow_with_velocity)
        reach.lateral.U = UQ;
}

} // namespace

void latgvf_main() {
    int IOUT{};
    real TOL{}, DELX{}, YB{}, Q{}, FN{}, SO{}, XBEG{}, XEND{}, g{};
    Taper taper;
    ask("GIVE IOUT,TOL,DELX,YB,Q,FN,SO,BO,DB,FMO,DM,XBEG,XEND,g", //
        IOUT, TOL, DELX, YB, Q, FN, SO, taper.origin.b, taper.dbdx, taper.origin.m, taper.dmdx, XBEG, XEND, g);
    require_positive("g", g);
    require_positive("TOL", TOL);
    require_not_negative("FN", FN);
    // The depth is judged in the section at XBEG, where the march starts, which can differ from
    // the BO and FMO typed in.
    require_depth("YB", taper.section(XBEG).at(YB));
    const Steps steps = steps_towards(XBEG, XEND, DELX);

    InflowReach reach{.channel = {taper, {FN, SO, units_from_gravity(g)}}, .discharge = {Q}};
    // The lateral flow has to be in the reach before the profile is built from it.
    ask_for_lateral_flow(reach);

    const InflowProfile profile(reach, XBEG, YB);
    warn_of_critical_start("YB", taper.section(XBEG).at(YB), Q, g);
    profile.trace(steps, by_odesol(profile, {.err = TOL, .h1 = -0.01F}, where_critical),
                  [&](const FlowStation& at) {
                      // Energy, momentum and Froude number follow at.Q, the discharge at this
                      // station, which can differ from the Q typed in.
                      write(IOUT, "6X,3F10.3,3F12.2", at.x, at.water.Y, at.water.specific_energy(at.Q, g),
                            at.water.momentum(at.Q, g), at.Q, std::abs(at.water.froude(at.Q, g)));
                  });
    stop();
}

} // namespace thalweg
