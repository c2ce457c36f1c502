// TRNPROF: profile through a linear transition and on along a prismatic channel, upstream or downstream.
#include "steady/transitions/transition_reach.hpp"

namespace thalweg {
namespace {

// UNIT and the numbers belong to one list, so the reader that took UNIT is handed on to take_from.
TransitionReach ask_for_reach() {
    TransitionReach reach;
    std::string UNIT;
    say(" GIVE: UNIT,IOUT,TOL,DELX1,DELX2,YB,Q,FN,SO,B1,FM1,B2, FM2,XBEG,XEND,X1");
    ListReader list(keyboard);
    list.take(UNIT);
    reach.take_from(list);
    // The sign of DELX1 gives the march its direction. Without a transition no step of DELX1 is
    // taken, and 0 will do.
    if (reach.flow.XBEG != reach.X1)
        require_nonzero("DELX1", reach.DELX1);
    // Any other word means ES. The checks in take_from do not use the units, but trace builds its
    // regime with their g, so they must be set before it.
    reach.flow.bed.units = UNIT.starts_with("SI") || UNIT.starts_with("si") ? SI : ES;
    return reach;
}

void write_heading(const TaperData& flow) {
    const std::string rule(40, '-');
    write(flow.IOUT, "'0 SOLUTION TO GRADUALLY VARIED FLOW WITH'");
    write(flow.IOUT, "' Q=',F10.2,' SO=',F10.6,' n=',F7.4", flow.Q, flow.bed.So, flow.bed.n);
    write(flow.IOUT, "' B1=',F8.1,' m1=',F8.2", flow.first.b, flow.first.m);
    write(flow.IOUT, "' B2=',F8.2,' m2=',F8.2", flow.second.b, flow.second.m);
    write(flow.IOUT, "9X,A/10X,' DIST.     DEPTH',7X,'E',9X,'M'/9X,A", rule, rule);
}

void give_up(int ind) {
    say(" ERROR TERMINATION", 0, ind);
    end_run(1);
}

} // namespace

void trnprof_main() {
    const TransitionReach reach = ask_for_reach();
    const real Q = reach.flow.Q;
    const real g = reach.flow.bed.units.g;

    // Written before the march, so that the heading is there even if give_up ends the run partway.
    write_heading(reach.flow);
    reach.trace(give_up, [&](real x, const FlowArea& water) {
        write(reach.flow.IOUT, "6X,3F10.3,F10.1", x, water.Y, water.specific_energy(Q, g), water.momentum(Q, g));
    });
    stop();
}

} // namespace thalweg
