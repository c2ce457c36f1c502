// RKPROF1: prismatic profile by one Runge-Kutta step from row to row, ending exactly at Xend.
#include "steady/prismatic/profile.hpp"

namespace thalweg {

void rkprof1_main() {
    ProfileData data;
    data.ask_channel_first("Give:IOUT,Q,b,m,So,n,Xbeg,Xend,DX,Ybeg,g");

    const PrismaticProfile profile(data);
    const auto row = [&](real x, real Y) { write(data.IOUT, "2F10.3", x, Y); };
    const auto advance = [&](real x, real /*x2*/, real Y) { return profile.rk4_step(x, data.DELX, Y); };
    const Steps steps = data.steps_that_fit(0);
    const real Y = march(steps, data.YB, advance, row);

    // Far from x = 0 the rounding of the stations alone can leave more than 0.001.
    const real x = steps.station(steps.count());
    if (std::abs(data.XEND - x) >= std::max(0.001F, 4 * data.rounding()))
        row(data.XEND, profile.rk4_step(x, data.XEND - x, Y));
    stop();
}

} // namespace thalweg
