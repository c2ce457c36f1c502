// The Runge-Kutta-Fehlberg 4(5) pair, with steps that are halved and doubled.
#include "numlib/integrators.hpp"
#include "numlib/tableau.hpp"
#include "platform/checks.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int most_equations = 4;
constexpr int most_attempts = 1000000;
constexpr int most_substeps = 1 << 16;

/// y := the fifth-order solution one step after (x, start). Returns the sum of the error estimates' magnitudes.
real fehlberg_step(Slope slope, real x, real h, std::span<const real> start, std::span<real> y) {
    // One column of slopes for each stage, most_equations apart even for fewer equations. The
    // first must be filled before embedded_step, which leaves the error per unit step in the
    // second; hence the factor h below.
    std::array<real, fehlberg_pair.c.size() * most_equations> W{};
    slope(x, start, std::span(W).first(y.size()));
    embedded_step(fehlberg_pair, slope, x, h, start, W, most_equations, y);
    real e = 0;
    for (std::size_t i = 0; i < y.size(); ++i)
        e += std::isfinite(y[i]) ? std::abs(h * W[most_equations + i]) : undefined;
    return e;
}

[[noreturn]] void give_up(real x, real tolerance) {
    refuse("the integration cannot get past ", x, ": no step from there meets the error bound ", tolerance);
}

} // namespace

// On return y belongs to xend, and dxs is the step to offer the next call. It changes size only
// when a step is doubled, so neither a halving nor a shortened last step is itself stored.
void integrate_rkf45(Slope slope, int n, real& dxs, real x, real xend, real tolerance, std::span<real> y,
                     std::span<real> ys) {
    if (dxs == 0)
        fail(" DXS cannot be 0");
    require_within("the number of equations", n, 1, most_equations);
    y = y.first(n);
    ys = ys.first(n);
    dxs = std::copysign(dxs, xend - x);

    real h = dxs;
    // Too large for the first accepted step to be doubled at any tolerance up to 1000.
    real e_prev = 1;
    for (int attempt = 0; x != xend; ++attempt) {
        const bool last = h > 0 ? x + h >= xend : x + h <= xend;
        h = last ? xend - x : h;
        if (x + h == x || attempt == most_attempts)
            give_up(x, tolerance);

        std::ranges::copy(y, ys.begin());
        const real e = fehlberg_step(slope, x, h, ys, y);
        if (e <= tolerance) {
            // Assigning xend itself ends the loop, which x + h might miss by a rounding.
            x = last ? xend : x + h;
            // Doubling needs two accepted steps with tiny errors: for a tolerance of 1E-5 their
            // sum must stay below 1E-8.
            if (!last && e + e_prev < 0.001F * tolerance)
                dxs = h *= 2;
            e_prev = e;
        } else {
            // The failed step has already overwritten y, so the retry needs the saved start.
            std::ranges::copy(ys, y.begin());
            h /= 2;
        }
    }
}

// Carries y over the whole of the h passed in, but leaves in h the length of the substeps that
// passed. Halving h while doubling n keeps the distance: 0.4 is tried as 1 × 0.4, 2 × 0.2, then 4
// × 0.1, afresh from y0 each time.
void rkf45_step_scalar(SlopeXY slope_xy, real& h, real tolerance, real x, real& y) {
    const real y0 = y;
    const auto substeps_pass = [&](int n) {
        y = y0;
        for (int i = 0; i < n; ++i) {
            const real start = y;
            const real e =
                fehlberg_step(as_system(slope_xy), x + static_cast<real>(i) * h, h, {&start, 1}, {&y, 1});
            // Written as a negation so that an error estimate that is not a number fails too.
            if (!(e <= tolerance))
                return false;
        }
        return true;
    };
    for (int n = 1; !substeps_pass(n); n *= 2) {
        h /= 2;
        if (n == most_substeps || x + h == x)
            give_up(x, tolerance);
    }
}

} // namespace thalweg
