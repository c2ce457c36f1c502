// RKPROF: prismatic profile with the momentum function, by Nsetp fixed Runge-Kutta steps from row to row.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void rkprof_main() {
    ProfileData data;
    int Nsetp = 0;
    data.ask_channel_first("Give:IOUT,Q,b,m,So,n,Xbeg,Xend,DX,Ybeg,g,Nsetp", Nsetp);
    require_at_least("Nsetp", Nsetp, 1);

    const real h = data.DELX / static_cast<real>(Nsetp);
    const Steps steps(data.XBEG, h, whole_steps(data.length(), h, "DX/Nsetp"), "DX/Nsetp");

    const PrismaticProfile profile(data);
    const auto advance = [&](real x, real /*x2*/, real Y) { return profile.rk4_step(x, h, Y); };
    long steps_taken = 0;
    profile.trace(steps, advance, [&](const Station& at) {
        if (steps_taken++ % Nsetp == 0)
            write(data.IOUT, "F10.1,F10.3,F10.2", at.x, at.Y, at.M);
    });
}

} // namespace thalweg
