// PROFRK: prismatic profile with the momentum function, by Runge-Kutta step doubling. It takes whole steps only.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void profrk_main() {
    ProfileData data;
    data.ask_channel_first(" Give:IOUT,Q,b,m,So,n,Xbeg,Xend,DX,Ybeg,g");

    const PrismaticProfile profile(data);
    const auto row = [&](const Station& at) { write(data.IOUT, "F10.1,F10.3,F10.2", at.x, at.Y, at.M); };
    profile.trace(data.steps_that_fit(station_slack), by_rukust(profile, 1.0E-5F, 0.1F), row);
}

} // namespace thalweg
