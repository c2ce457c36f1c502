// PROFTRAP: water-surface profile in a prismatic trapezoidal channel, with the momentum function.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void proftrap_main() {
    ProfileData data;
    data.ask_with_gravity("GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND,g");

    const PrismaticProfile profile(data);
    profile.warn_of_critical_start();
    const auto row = [&](const Station& at) { write(data.IOUT, "6X,2F10.3,F12.2", at.x, at.Y, at.M); };
    profile.trace(data.course(), by_odesol(profile, {.err = data.TOL, .h1 = 0.01F, .hmin = 1.0E-4F}), row);
    stop();
}

} // namespace thalweg
