// GATEBORE: the surge above a gate whose opening has changed, in a trapezoidal channel, in feet.
#include "unsteady/surges/bore.hpp"

namespace thalweg {

void gatebore_main() {
    real V1{}, Y1{}, yG{}, Cc{};
    Trapezoid section, outlet;
    Bore estimate;
    ask(" Give: b,m,V1,Y1,yG,Cc,b3,m3, & est. vw,Y2,V2", //
        section.b, section.m, V1, Y1, yG, Cc, outlet.b, outlet.m, estimate.vw, estimate.Y2, estimate.V2);
    require_section("b", "m", section);
    require_section("b3", "m3", outlet);
    require_depth("Y1", section.at(Y1));
    require_positive("yG", yG);
    require_positive("Cc", Cc);

    const Bore bore = find_bore(section, {section.at(Y1), V1}, outlet.at(Cc * yG), estimate, "vw", 50);
    write(screen, "' Wave speed=',F10.3,' Depth=',F10.3,' Velocity=',F10.3", bore.vw, bore.Y2, bore.V2);
    stop();
}

} // namespace thalweg
