// PROFOLD: prismatic profiles in feet with the first moment of the flow area, up to the first upstream profile.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void profold_main() {
    constexpr std::string_view prompt = "GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND";
    say(prompt);
    ProfileData data;
    do {
        data.read_in_feet();

        const PrismaticProfile profile(data);
        profile.warn_of_critical_start();
        const auto row = [&](const Station& at) { write(data.IOUT, "6X,2F10.3,F10.1", at.x, at.Y, at.Mp); };
        profile.trace(data.course(), by_odesol(profile, {.err = data.TOL, .h1 = 0.01F, .nfirst = true}), row);

        if (data.DELX > 0)
            say(prompt);
    } while (data.DELX > 0 && more_input(keyboard));
    stop();
}

} // namespace thalweg
