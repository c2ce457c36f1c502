// ADAPTODE and ADAPTOD2: dy/dx = x + y by Fehlberg steps that are halved until they meet an error bound.
#include "hydraulics/march.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

real slope_xy(real x, real y) { return x + y; }

} // namespace

void adaptode_main() {
    real Xo{}, Yo{}, DXO{}, ERROR{};
    int N{};
    ask(" Give: Xo,Yo,DX,ERROR,N", Xo, Yo, DXO, ERROR, N);
    require_not_negative("ERROR", ERROR);
    require_not_negative("N", N);
    const Steps intervals(Xo, DXO, N, "DX");

    // DX is only ever halved, so the part of an interval that its steps have covered adds up to exactly 1.
    real DX = DXO;
    long steps = 0;
    const auto advance = [&](real X, real /*x2*/, real Y) {
        for (real covered = 0; covered < 1;) {
            const real x = X + covered * DXO;
            require(++steps <= most_steps, "the integration cannot get past ", x, ": ERROR = ", ERROR,
                    " takes more than ", most_steps, " steps");
            covered += DX / DXO;
            rkf45_step_scalar(slope_xy, DX, ERROR, x, Y);
        }
        return Y;
    };
    march(intervals, Yo, advance, [](real X, real Y) { write(results_unit, "F8.2,F10.5", X, Y); });
}

} // namespace thalweg
