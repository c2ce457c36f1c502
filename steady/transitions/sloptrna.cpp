// SLOPTRNA: the bed of a transition from a canal to a rectangular flume, under a straight water surface.
#include "steady/transitions/designed_bed.hpp"

namespace thalweg {

void sloptrna_main() {
    int IOUT{};
    BedDesign design;
    design.ask_for_flume("GIVE:IOUT,TOL,DELX,B1,B2,FM1,                          Q,FN,SWS,Y1,XBEG,XEND", IOUT);

    const std::string rule(60, '-');
    write(IOUT, "1X,A/8X,'x',9X,'z',9X,'y',9X,'b',9X,'H',9X,'A'/1X,A", rule, rule);
    design.trace(design.XBEG, design.XEND,
                 [&](const BedStation& at) { write(IOUT, "1X,5F10.3,F10.2", at.x, at.z, at.y, at.b, at.H, at.A); });
    stop();
}

} // namespace thalweg
