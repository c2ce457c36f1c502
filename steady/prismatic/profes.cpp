// PROFES: prismatic profiles in feet. Further data sets follow without a prompt, up to the first upstream profile.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void profes_main() {
    say("GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,                   XBEG,XEND");
    ProfileData data;
    do {
        data.read_in_feet();

        const PrismaticProfile profile(data);
        profile.warn_of_critical_start();
        const auto row = [&](const Station& at) { write(data.IOUT, "6X,2F10.3", at.x, at.Y); };
        profile.trace(data.course(), by_odesol(profile, {.err = data.TOL, .h1 = 0.01F, .nfirst = true}), row);
    } while (data.DELX > 0 && more_input(keyboard));
    stop();
}

} // namespace thalweg
