// PROFRK2: prismatic profile by Runge-Kutta step doubling, from a given first trial step to the station nearest
// Xend.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void profrk2_main() {
    ProfileData data;
    real xstart = 0;
    data.ask_channel_first("Give:IOUT,Q,b,m,So,n,Xbeg,Xend,DX,Ybeg,g,xstart", xstart);
    require_nonzero("xstart", xstart);

    // A first step of a whole DX would land on the next station, and so never have its error tested.
    const real dxs = std::min(std::abs(xstart), 0.2F * std::abs(data.DELX));

    const PrismaticProfile profile(data);
    const auto row = [&](const Station& at) {
        if (at.x == data.XBEG)
            write(data.IOUT, "F10.1,F10.3,F10.1", at.x, at.Y, at.M);
        else
            write(data.IOUT, "6X,2F10.3,F12.2", at.x, at.Y, at.M);
    };
    profile.trace(data.steps_that_fit(0.5F), by_rukust(profile, 1.0E-5F, dxs), row);
}

} // namespace thalweg
