// SLOPTRNB: the bed of a transition from a canal to a rectangular flume, as a table without a heading.
#include "steady/transitions/designed_bed.hpp"

namespace thalweg {

void sloptrnb_main() {
    int IOUT{};
    BedDesign design;
    design.ask_for_flume("GIVE:IOUT,TOL,DELX,B1,B2,FM1,Q,FN,SWS,Y1,XBEG,XEND", IOUT);
    design.write_bare_table(IOUT);
    stop();
}

} // namespace thalweg
