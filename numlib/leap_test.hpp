// The test that the integrators put to a step of one equation where its slope may have a pole.
//
// Where dy/dx = f has a pole the solution turns back, and no solution goes on beyond that x; but the estimates of
// a step that leaps over it can all stay on the near side, agree, and land at a y that the solution through the
// start of the step reaches short of the pole, and so short of the end of the step. dx/dy = 1/f has no pole there,
// so x taken over y shows the leap.
#pragma once

#include "numlib/callback.hpp"

#include <limits>

namespace thalweg {

/// A step of one equation, from (x, y0), where the slope is f0, to (x + H, y1).
struct OneStep {
    real x;
    real H;
    real y0;
    real f0;
    real y1;
};

/// How far short of x + H a sound step may come by dx/dy: by `y_error`, the error of y1 that the integrator
/// accepts, taken over to x at the slope of the end, and by the share `x_share` of |H|.
struct Leeway {
    real y_error;
    real x_share;
    /// The error of y1 that the integrator itself accepts; none is known of a fixed step.
    real accepted_error = std::numeric_limits<real>::infinity();
};

/// The leeway of an adaptive integrator that accepts an error of y1 of `tolerance` times `y_scale`. It allows ten
/// times that error, counted against the larger of `y_scale` and the step's own change, so that a state near 0
/// has its room too; but never more than at a tolerance of 1E-4, since a leap is as far off at a coarse tolerance
/// as at a fine one, nor less than at 1E-6, which 32-bit rounding cannot better by much.
Leeway adaptive_leeway(const OneStep& step, real tolerance, real y_scale);

/// x - x0 where y0 has become y1 by dx/dy = 1/f, from (x0, y0), and a bound of its error.
struct InverseDistance {
    double distance;
    double error;
    bool settled; ///< false where no quadrature met the error asked for, or 1/f had no finite value
};

/// dx/dy = 1/f integrated from (x0, y0) to y1 by adaptive Runge-Kutta pairs in y, in double precision, to the
/// relative error `wanted`. Each substep meets `wanted`, or a millionth, where the 32-bit slope cannot be
/// integrated closer, over a piece on which |1/f| changes at most two-fold, so that the estimate of its error
/// holds; the bound is the sum of these estimates. `f0` and `f1` are f at the ends; 1/f may be steep at either, as
/// next to a level point of y.
InverseDistance distance_over_y(real x0, real y0, real f0, real y1, real f1, double wanted,
                                Callback<real(real, real)> f);

/// Whether the step reaches as far as dx/dy says, between its two values of y, with the quadrature's error bound
/// counted against it. Only a step that may leap is integrated: one over which |f| grows, towards a pole. A step
/// over which f changes sign is refused where it passes through a pole rather than a level point; a step that
/// starts at a level point, where the inverse has its pole, is not refused for that.
bool reaches_as_far_as_inverse(const OneStep& step, const Leeway& leeway, Callback<real(real, real)> f);

/// The same, where the integrator knows f at the end of the step, `f_end`.
bool reaches_as_far_as_inverse(const OneStep& step, real f_end, const Leeway& leeway, Callback<real(real, real)> f);

} // namespace thalweg
