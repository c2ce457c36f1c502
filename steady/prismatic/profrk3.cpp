// PROFRK3: prismatic profile by Runge-Kutta step doubling, to a given accuracy.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void profrk3_main() {
    ProfileData data;
    data.ask_with_gravity("GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND,G");

    const PrismaticProfile profile(data);
    const auto row = [&](const Station& at) { write(data.IOUT, "6X,F7.0,F10.3", at.x, at.Y); };
    profile.trace(data.course(), by_rukust(profile, data.TOL, 0.2F * data.DELX), row);
    stop();
}

} // namespace thalweg
