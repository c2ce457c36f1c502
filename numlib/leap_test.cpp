#include "numlib/leap_test.hpp"

#include "numlib/integrators.hpp"

#include <algorithm>
#include <cmath>

namespace thalweg {
namespace {

/// The test asks no more than the first of the error of y, which 32-bit rounding cannot better by much, and no
/// less than the second, whatever the tolerance. It integrates x over y in this many steps, and again in twice as
/// many, and allows for this much rounding of the distance.
constexpr real least_error = 1.0E-6F;
constexpr real coarsest_error = 1.0E-4F;
constexpr int inverse_substeps = 4;
constexpr real inverse_rounding = 1.0E-5F;

} // namespace

real distance_over_y(real x0, real y0, real y1, int n, Callback<real(real, real)> f) {
    const auto inverse = [&](real y, std::span<const real> distance, std::span<real> dxdy) {
        dxdy[0] = 1 / f(x0 + distance[0], y);
    };
    const real dy = (y1 - y0) / static_cast<real>(n);
    real distance = 0;
    for (int i = 0; i < n; ++i)
        ruku4s(1, y0 + static_cast<real>(i) * dy, dy, {&distance, 1}, inverse);
    return std::isfinite(distance) ? distance : undefined;
}

bool reaches_as_far_as_inverse(const OneStep& step, real tolerance, real y_scale, bool turns,
                               Callback<real(real, real)> f) {
    const real f_end = f(step.x + step.H, step.y1);
    if (!std::isfinite(f_end))
        return false;
    if (turns || !(step.f0 * f_end > 0))
        return true;
    const real error = std::clamp(tolerance, least_error, coarsest_error);
    const real slack = 10 * error * y_scale / std::abs(f_end) + inverse_rounding * std::abs(step.H);
    if (slack >= std::abs(step.H))
        return true;
    const real coarse = distance_over_y(step.x, step.y0, step.y1, inverse_substeps, f);
    const real fine = distance_over_y(step.x, step.y0, step.y1, 2 * inverse_substeps, f);
    const real shortfall = std::abs(step.H) - (step.H > 0 ? fine : -fine);
    return shortfall <= slack + 2 * std::abs(fine - coarse);
}

} // namespace thalweg
