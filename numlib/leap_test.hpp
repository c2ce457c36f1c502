// The test that the adaptive integrators put to a step of one equation where its slope may have a pole.
//
// Where dy/dx = f has a pole the solution turns back, and no solution goes on beyond that x; but the estimates of
// a step that leaps over it can all stay on the near side, agree, and land at a y that the solution through the
// start of the step reaches short of the pole, and so short of the end of the step. dx/dy = 1/f has no pole there,
// so x taken over y shows the leap. A step through a level point of the solution, where f changes sign and x is
// no function of y, is not tested.
#pragma once

#include "numlib/callback.hpp"

namespace thalweg {

/// A step of one equation, from (x, y0), where the slope is f0, to (x + H, y1).
struct OneStep {
    real x;
    real H;
    real y0;
    real f0;
    real y1;
};

/// x - x0 where y0 has become y1 by dx/dy = 1/f, from (x0, y0), in n classical Runge-Kutta steps in y; `undefined`
/// where that has no finite value.
real distance_over_y(real x0, real y0, real y1, int n, Callback<real(real, real)> f);

/// Whether the step reaches as far as dx/dy says, between its two values of y. The integrator accepts an error of
/// y1 of `tolerance` times `y_scale`: the test allows the distance to be off by ten times what that error makes of
/// it, but never by more than at a tolerance of 1E-4, since a leap is as far off at a coarse tolerance as at a fine
/// one. `turns` says that a slope inside the step is known to have another sign than f0.
bool reaches_as_far_as_inverse(const OneStep& step, real tolerance, real y_scale, bool turns,
                               Callback<real(real, real)> f);

} // namespace thalweg
