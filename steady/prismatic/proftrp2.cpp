// PROFTRP2: prismatic profile with specific energy and momentum, ending exactly at XEND.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void proftrp2_main() {
    ProfileData data;
    data.ask_with_gravity("GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND,G");

    const PrismaticProfile profile(data);
    profile.warn_of_critical_start();
    const OdeSettings settings{.err = data.TOL, .h1 = 0.01F, .hmin = 1.0E-4F};
    const auto row = [&](const Station& at) { write(data.IOUT, "1X,F7.0,2F10.3,F10.2", at.x, at.Y, at.E, at.M); };
    profile.trace(data.course(LastStep::shortened), by_odesol(profile, settings), row);
    stop();
}

} // namespace thalweg
