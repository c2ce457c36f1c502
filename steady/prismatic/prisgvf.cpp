// PRISGVF and its twin PRISGVF2: prismatic profile with the momentum function, by Verner's Runge-Kutta pair.
#include "steady/prismatic/profile.hpp"

namespace thalweg {
namespace {

void give_up(int ind) {
    say(ind, " ERROR TERMINATION");
    stop_after_failure();
}

} // namespace

void prisgvf_main() {
    ProfileData data;
    data.ask_with_any_tolerance("GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND,g");

    const PrismaticProfile profile(data);
    const auto row = [&](const Station& at) { write(data.IOUT, "6X,2F10.3,F12.2", at.x, at.Y, at.M); };
    profile.trace(data.course(), by_verner(profile, data.TOL, give_up), row);
    stop();
}

} // namespace thalweg
