// SLOPTRND: the table of SLOPTRNB, on an output unit of any number.
#include "steady/transitions/designed_bed.hpp"

namespace thalweg {

void sloptrnd_main() {
    long IOUT{};
    BedDesign design;
    design.ask_for_flume(" GIVE:IOUT,TOL,DELX,B1,B2,FM1,Q,FN,SWS,Y1,XBEG,XEND", IOUT);
    design.write_bare_table(static_cast<int>(IOUT));
    stop();
}

} // namespace thalweg
