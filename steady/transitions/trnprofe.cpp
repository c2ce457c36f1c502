// TRNPROFE: profile upstream through a linear transition and on along a prismatic channel, in feet.
#include "steady/transitions/transition_reach.hpp"

namespace thalweg {
namespace {

void give_up(int ind) {
    say(" ERROR TERMINATION", 0, ind);
    stop_after_failure();
}

} // namespace

void trnprofe_main() {
    TransitionReach reach{.flow{.bed{.units = fixed_ES}}};
    const TaperData& flow = reach.flow;
    say("GIVE IOUT,TOL,DELX1,DELX2,YB,Q,                        FN,SO,B1,FM1,B2,FM2,XBEG,XEND,X1");
    ListReader list(keyboard);
    reach.take_from(list);
    reach.X1 = std::min(reach.X1, flow.XBEG); // a transition that lies behind the start is none

    // A step that the march never takes may have any value.
    require(reach.DELX1 < 0 || flow.XBEG == reach.X1, "DELX1 must be negative: the march goes upstream");
    require(reach.DELX2 <= 0 || flow.XEND >= reach.X1, "DELX2 must be negative: the march goes upstream");

    reach.trace(give_up, [&](real x, const FlowArea& water) {
        write(flow.IOUT, "6X,3F10.3", x, water.Y, water.specific_energy(flow.Q, fixed_ES.g));
    });
    stop();
}

} // namespace thalweg
