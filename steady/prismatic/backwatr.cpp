// BACKWATR: prismatic profiles, one problem after another.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

// A ProfileData serves every round, but the profile is built anew, since its constructor fixes the
// side of the critical depth and the critical station from the current answers. An answer of 0 or
// below ends the loop.
void backwatr_main() {
    ProfileData data;
    int another = 0;
    do {
        data.ask_with_gravity("GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND,G");

        const PrismaticProfile profile(data);
        profile.warn_of_critical_start();
        const OdeSettings settings{.err = data.TOL, .h1 = 0.01F, .hmin = 1.0E-4F, .nfirst = true};
        const auto row = [&](const Station& at) { write(data.IOUT, "6X,F7.0,F10.3", at.x, at.Y); };
        profile.trace(data.course(), by_odesol(profile, settings), row);

        ask(" Solve another problem? 0=no,1=yes", another);
    } while (another > 0);
    stop();
}

} // namespace thalweg
