// SLOPTRNC: the bed of a transition between two trapezoids under a straight water surface, from XS to XE.
#include "steady/transitions/designed_bed.hpp"

namespace thalweg {

void sloptrnc_main() {
    int IOUT{};
    real XS{}, XE{};
    BedDesign design{.units = ES};
    ask(" GIVE:IOUT,TOL,DELX,B1,FM1,B2,FM2,Q,FN,SWS,Y1,XBEG,XEND,XS,XE", IOUT, design.TOL, design.DELX,
        design.first.b, design.first.m, design.second.b, design.second.m, design.Q, design.FN, design.SWS,
        design.Y1, design.XBEG, design.XEND, XS, XE);
    design.check();

    const std::string rule(70, '-');
    write(IOUT, "1X,A/8X,'x',9X,'z',9X,'y',9X,'b',9X,'m',9X,'H',9X,'A'/1X,A", rule, rule);
    design.trace(XS, XE, [&](const BedStation& at) {
        write(IOUT, "1X,6F10.3,F10.2", at.x, at.z, at.y, at.b, at.m, at.H, at.A);
    });
    stop();
}

} // namespace thalweg
