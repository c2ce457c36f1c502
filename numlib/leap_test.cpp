#include "numlib/leap_test.hpp"

#include "numlib/tableau.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace thalweg {
namespace {

/// A sound step may fall short by this many times the error of y that the integrator accepts, at a tolerance no
/// finer than the first, which 32-bit rounding cannot better by much, and no coarser than the second.
constexpr real error_multiple = 10;
constexpr real least_error = 1.0E-6F;
constexpr real coarsest_error = 1.0E-4F;

/// A step over which |f| grows less than this, and whose y1 is known to this share of its change, leaps no pole.
constexpr real least_growth = 1.4F;
constexpr real known_share = 0.1F;

/// The x of a sound step can be off by this share of the step for the rounding of its ends and its slopes.
constexpr real step_rounding = 1.0E-5F;

/// The quadrature asks this share of the leeway, so that its error bound, counted against the step, cannot refuse
/// a sound one; it takes at most this many substeps, which a start a millionth of the step from a level point
/// needs some forty of.
constexpr double quadrature_share = 0.25;
constexpr int most_substeps = 400;

/// The most that |dx/dy| may change over a substep.
constexpr double most_change = 2;

/// A substep this many units of the last place of y long is not refined further.
constexpr double few_units = 32;

/// A substep's own distance is known to no better than this share of it, however short: its slopes are 32-bit.
constexpr double slope_rounding = 1.0E-6;

} // namespace

Leeway adaptive_leeway(const OneStep& step, real tolerance, real y_scale) {
    const real error = std::clamp(tolerance, least_error, coarsest_error);
    return {error_multiple * error * std::max(y_scale, std::abs(step.y1 - step.y0)), step_rounding,
            tolerance * y_scale};
}

namespace {

// clang-format off
/// Bogacki and Shampine's pair of orders 3 and 2, whose last stage is the first of the next step: three slopes a
/// step, for the smooth inverse of most steps.
constexpr Tableau<4> short_pair{
    .c = {0, 1. / 2, 3. / 4, 1},
    .a = {{{}, {1. / 2}, {0, 3. / 4}, {2. / 9, 1. / 3, 4. / 9}}},
    .higher = {2. / 9, 1. / 3, 4. / 9, 0},
    .lower  = {7. / 24, 1. / 4, 1. / 3, 1. / 8}};
// clang-format on

/// Where |f| grows at most `most_change`-fold, the short pair may take this many substeps before the quadrature
/// starts again with Verner's pair, whose fifth order integrates dx/dy next to a level point, where it is steep,
/// in some fifty.
constexpr int most_short_substeps = 4;

/// The distance that a substep of the pair gives from y0 + at to y0 + at + h, which ends at y0 + `end` exactly, and
/// the magnitude of the difference of its two orders. W holds dx/dy at the start, and takes those of the stages.
template <std::size_t Stages, class Inverse>
std::pair<double, double> pair_substep(const Tableau<Stages>& pair, std::array<double, Stages>& W, double end,
                                       double at, double h, double distance, const Inverse& inverse) {
    for (std::size_t k = 1; k < Stages; ++k) {
        double moved = 0;
        for (std::size_t j = 0; j < k; ++j)
            moved += pair.a[k][j] * W[j];
        W[k] = inverse(pair.c[k] == 1 ? end : at + pair.c[k] * h, distance + h * moved);
    }
    double advance = 0;
    double error = 0;
    for (std::size_t j = 0; j < Stages; ++j) {
        advance += h * pair.higher[j] * W[j];
        error += h * (pair.higher[j] - pair.lower[j]) * W[j];
    }
    return {advance, std::abs(error)};
}

/// dx/dy from (x0, y0), where the slope is f0, to y1, where it is f1, by the pair, or as far as `substeps_allowed`
/// take it.
template <std::size_t Stages>
InverseDistance integrate_inverse(const Tableau<Stages>& pair, int substeps_allowed, real x0, real y0, real f0,
                                  real y1, real f1, double wanted, Callback<real(real, real)> f) {
    constexpr std::size_t last_stage = Stages - 1;
    const bool first_same_as_last = pair.a[last_stage] == pair.higher;
    const double x_start = x0;
    const double y_start = y0;
    const double span = static_cast<double>(y1) - y_start;
    const auto inverse = [&](double dy, double distance) {
        return 1 / static_cast<double>(f(static_cast<real>(x_start + distance), static_cast<real>(y_start + dy)));
    };

    InverseDistance result{0, 0, false};
    double at = 0; // y - y0
    // |f| grows over a step that is tested, and where it grows many-fold, |1/f| is steepest at the start, as next
    // to a level point, where it falls as 1/(y - y*): the first piece is as long as that needs for a change of
    // `most_change`.
    const double growth = std::abs(static_cast<double>(f1) / static_cast<double>(f0));
    double h = std::isfinite(growth) && growth > most_change ? span * (most_change - 1) / (growth - 1) : span;
    std::array<double, Stages> W{};
    W[0] = 1 / static_cast<double>(f0);
    for (int substep = 0; substep < substeps_allowed && at != span; ++substep) {
        const bool last = std::abs(h) >= std::abs(span - at);
        h = last ? span - at : h;
        auto [advance, error] = pair_substep(pair, W, last ? span : at + h, at, h, result.distance, inverse);
        // Each substep may have its share of the relative error, and no less than its slopes' rounding; and the
        // pair keeps to its order only where dx/dy changes little over a substep.
        double allowed = std::max(wanted, slope_rounding) * std::abs(advance);
        const auto [least, most] = std::ranges::minmax(W, {}, [](double w) { return std::abs(w); });
        const bool smooth = std::abs(most) <= most_change * std::abs(least);
        // Each slope is taken at y rounded to 32 bits, which moves it by as much as half a unit of the last place:
        // what that makes of the change of 1/f over the substep is added to the bound. Within a few units, 1/f is a
        // staircase that no pair integrates: such a substep is taken as it is, and where 1/f changes much over it,
        // its whole distance counts as error.
        const double unit = static_cast<double>(std::numeric_limits<real>::epsilon()) * std::abs(y_start + at);
        const double rounding = unit / 2 * std::abs(most - least);
        const bool within_rounding = std::abs(h) <= few_units * unit;
        if (within_rounding && std::isfinite(advance)) {
            error = smooth ? error : std::abs(advance);
            allowed = std::max(allowed, error);
        } else if (!std::isfinite(error + advance) || !smooth) {
            h /= 2;
            continue;
        }
        if (error <= allowed) {
            at = last ? span : at + h;
            result.distance += advance;
            result.error += error + rounding;
            W[0] = first_same_as_last ? W[last_stage] : inverse(at, result.distance);
        }
        const double ratio = error > 0 && !within_rounding ? 0.9 * std::pow(allowed / error, 0.2) : 4;
        h *= std::clamp(ratio, 0.2, 4.0);
    }
    result.settled = at == span && std::isfinite(result.distance + result.error);
    return result;
}

} // namespace

InverseDistance distance_over_y(real x0, real y0, real f0, real y1, real f1, double wanted,
                                Callback<real(real, real)> f) {
    const bool smooth = std::abs(f1) <= static_cast<real>(most_change) * std::abs(f0);
    const InverseDistance short_one =
        smooth ? integrate_inverse(short_pair, most_short_substeps, x0, y0, f0, y1, f1, wanted, f)
               : InverseDistance{};
    return short_one.settled ? short_one
                             : integrate_inverse(verner_pair, most_substeps, x0, y0, f0, y1, f1, wanted, f);
}

bool reaches_as_far_as_inverse(const OneStep& step, const Leeway& leeway, Callback<real(real, real)> f) {
    return step.y1 == step.y0 || reaches_as_far_as_inverse(step, f(step.x + step.H, step.y1), leeway, f);
}

bool reaches_as_far_as_inverse(const OneStep& step, real f_end, const Leeway& leeway,
                               Callback<real(real, real)> f) {
    if (step.y1 == step.y0)
        return true;
    if (!std::isfinite(f_end))
        return false;
    if (step.f0 == 0 || f_end == 0)
        return true; // a level point: dx/dy has its pole there, and f none
    if (step.f0 * f_end < 0) {
        // Where f passes through a pole, 1/f passes through 0 and is near linear; where through a level point, f
        // is. So f at the zero of the line of 1/f is far larger than at either end only at a pole.
        const real t = f_end / (f_end - step.f0);
        const real f_there = f(step.x + t * step.H, step.y0 + t * (step.y1 - step.y0));
        return std::isfinite(f_there) && std::abs(f_there) <= std::max(std::abs(step.f0), std::abs(f_end));
    }
    if (std::abs(f_end) <= std::abs(step.f0))
        return true; // no pole lies ahead
    // To leap a pole where f grows as (yp - y)^-a, a step must go from y0 at least 1/(1 + a) of the way to it, by
    // all that it knows of y1, and there |f| has grown by (1 + 1/a)^a: two-fold for the critical depth (a = 1),
    // 1.6-fold for a bed that runs dry (a = 1/3). A step known to a tenth of its change over which |f| grows less
    // has no pole within reach.
    if (std::abs(f_end) < least_growth * std::abs(step.f0) &&
        leeway.accepted_error <= known_share * std::abs(step.y1 - step.y0))
        return true;
    // The ends of the step are known to half a unit in their last places, in x and in y, and so is the distance
    // that dx/dy gives, by what half a unit of y makes of it at either end.
    constexpr real unit = std::numeric_limits<real>::epsilon();
    const real rounding = unit * (std::abs(step.x) + std::abs(step.x + step.H) +
                                  std::abs(step.y0) / std::abs(step.f0) + std::abs(step.y1) / std::abs(f_end));
    const real slack = leeway.y_error / std::abs(f_end) + leeway.x_share * std::abs(step.H) + rounding;
    if (slack >= std::abs(step.H))
        return true;
    const double wanted = quadrature_share * static_cast<double>(slack) / std::abs(static_cast<double>(step.H));
    const InverseDistance inverse = distance_over_y(step.x, step.y0, step.f0, step.y1, f_end, wanted, f);
    if (!inverse.settled)
        return false;
    const double shortfall =
        std::abs(static_cast<double>(step.H)) - (step.H > 0 ? inverse.distance : -inverse.distance);
    return shortfall + inverse.error <= static_cast<double>(slack);
}

} // namespace thalweg
