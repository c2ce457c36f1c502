// The Bulirsch-Stoer integrator: each step is a series of modified midpoint integrations with ever more substeps,
// extrapolated rationally to a substep of zero.
#include "numlib/integrators.hpp"
#include "numlib/iteration.hpp"
#include "numlib/leap_test.hpp"
#include "platform/checks.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace thalweg {

StepRecord step_record;

namespace {

using Status = OdeOutcome::Status;

constexpr int most_equations = 10;
constexpr int table_columns = 7;
constexpr int work_columns = 6 + table_columns;
constexpr std::array nseq{2, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96};

/// The error estimate of a 32-bit step is itself rounded: a tolerance finer than a few units of the last place
/// of y, or of its change where y starts from 0, cannot be met, and asks no more than this.
constexpr real finest_error = 4 * std::numeric_limits<real>::epsilon();

/// How many steps that the stability cap shortens one call may take, besides the `most_steps` of its own.
constexpr long most_held_steps = 100000;

/// The step that the last accepted step of the run proposed; 0 before the first.
real proposed_step = 0;

/// The state of one integration, laid out in the columns of `wk1`.
class Integration {
public:
    Integration(std::span<const real> ybeg, std::span<real> wk1, const OdeSettings& settings, Slope slope)
        : nv_(ybeg.size()), wk1_(wk1), settings_(settings), slope_(slope), y_(column(0)), scale_(column(1)),
          error_(column(2)), y_start_(column(3)), slope_start_(column(4)), older_(column(5)) {
        std::ranges::copy(ybeg, y_.begin());
    }

    std::span<const real> y() const { return y_; }

    /// Starts a step at x, whose error is to be measured against the change over the trial step h.
    void begin_step(real x, real h, std::span<real> dydx) {
        if (nv_ == 1 && x == end_.x && y_[0] == end_.y)
            dydx[0] = end_.slope; // as the test of the step before found it
        else
            slope_(x, y_, dydx);
        for (std::size_t i = 0; i < nv_; ++i) {
            scale_[i] = std::abs(y_[i]) + std::abs(h * dydx[i]) + 1.0E-25F;
            y_start_[i] = y_[i];
            slope_start_[i] = dydx[i];
        }
    }

    /// H, or for one equation a shorter step where its value settles so fast that H would lie beyond the reach of
    /// the method. There the midpoint estimates agree however unstable they are, and mislead the test of accuracy.
    /// The rate of settling comes from the slopes at y and at y moved by a thousandth of its scale.
    real stable_step(real x, real H) {
        if (nv_ != 1)
            return H;
        real moved = y_[0] + 1.0E-3F * scale_[0];
        real slope_moved = 0;
        slope_(x, {&moved, 1}, {&slope_moved, 1});
        const real change = (slope_moved - slope_start_[0]) / (moved - y_[0]);
        const real rate = H > 0 ? -change : change; // of settling, in the direction of H
        if (!(std::isfinite(rate) && rate > 0))
            return H;
        const real reach = std::max(2 / rate, settings_.hmin);
        return std::abs(H) > reach ? std::copysign(reach, H) : H;
    }

    /// For one equation, whether the step to x + H reaches as far as dx/dy = 1/f says it must.
    bool reaches_as_far_as_inverse(real x, real H) {
        if (nv_ != 1 || settings_.pole_free)
            return true;
        const auto f = [&](real at, real y) {
            real slope = 0;
            slope_(at, {&y, 1}, {&slope, 1});
            return slope;
        };
        const OneStep step{x, H, y_start_[0], slope_start_[0], y_[0]};
        end_ = {x + H, y_[0], f(x + H, y_[0])};
        return thalweg::reaches_as_far_as_inverse(step, end_.slope, adaptive_leeway(step, settings_.err, scale_[0]),
                                                  f);
    }

    /// Takes the step H, or as much of it as meets the accuracy, and returns its size; 0 if none does.
    real take_step(real x, real H) {
        while (!attempt(x, H)) {
            H *= 0.0625F;
            if (settings_.hfloor > 0 ? std::abs(H) < settings_.hfloor : x + H == x)
                return 0;
        }
        return H;
    }

private:
    std::span<real> column(int k) const { return wk1_.subspan(k * nv_, nv_); }

    bool attempt(real x, real H) {
        for (int j = 0; j < static_cast<int>(nseq.size()); ++j) {
            midpoint_estimate(x, H, nseq[j]);
            for (std::size_t i = 0; i < nv_; ++i)
                extrapolate(i, j);

            real errorm = 0;
            for (std::size_t i = 0; i < nv_; ++i) {
                if (!std::isfinite(y_[i]))
                    return false;
                // A value that starts from 0 with no slope, as x where DEPTHSTP starts at the critical depth, has
                // no scale but its change over the step.
                const real scale = std::max(scale_[i], std::abs(y_[i] - y_start_[i]));
                errorm = std::max(errorm, std::abs(error_[i] / scale));
            }
            if (errorm < std::max(settings_.err, finest_error)) {
                if (!reaches_as_far_as_inverse(x, H))
                    return false;
                proposed_step = j == 6 ? 0.95F * H : j == 5 ? 1.2F * H : 24 * H / static_cast<real>(nseq[j]);
                return true;
            }
        }
        return false;
    }

    /// y := the modified midpoint estimate over H in n substeps.
    void midpoint_estimate(real x, real H, int n) {
        std::array<real, most_equations> newer_values;
        std::array<real, most_equations> slope_values;
        const std::span newer(newer_values.data(), nv_);
        const std::span g(slope_values.data(), nv_);
        const real s = H / static_cast<real>(n);

        for (std::size_t i = 0; i < nv_; ++i) {
            older_[i] = y_start_[i];
            newer[i] = y_start_[i] + s * slope_start_[i];
        }
        for (int m = 1; m < n; ++m) {
            slope_(x + static_cast<real>(m) * s, newer, g);
            for (std::size_t i = 0; i < nv_; ++i) {
                const real next = older_[i] + 2 * s * g[i];
                older_[i] = newer[i];
                newer[i] = next;
            }
        }
        slope_(x + H, newer, g);
        for (std::size_t i = 0; i < nv_; ++i)
            y_[i] = 0.5F * (older_[i] + newer[i] + s * g[i]);
    }

    /// Adds estimate j of component i to the table and improves it; the last correction is its error.
    void extrapolate(std::size_t i, int j) {
        const auto table = [&](int k) -> real& { return wk1_[(6 + k) * nv_ + i]; };
        real c = y_[i];
        real v = table(0);
        table(0) = error_[i] = c;
        for (int k = 1; k <= std::min(j, table_columns - 1); ++k) {
            const real fx = square(static_cast<real>(nseq[j]) / static_cast<real>(nseq[j - k]));
            const real b1 = fx * v;
            real dd = v;
            if (b1 != c) {
                const real b = (c - v) / (b1 - c);
                dd = c * b;
                c = b1 * b;
            }
            v = table(k);
            table(k) = error_[i] = dd;
            y_[i] += dd;
        }
    }

    /// The slope at the end of the last step tested, which starts the next.
    struct Point {
        real x = undefined;
        real y = undefined;
        real slope = undefined;
    };

    std::size_t nv_;
    Point end_;
    std::span<real> wk1_;
    const OdeSettings& settings_;
    Slope slope_;
    std::span<real> y_, scale_, error_, y_start_, slope_start_, older_;
};

/// Keeps the intermediate points that `step_record` asks for.
class PointStore {
public:
    PointStore(real x1, std::span<real> xp, std::span<real> yp)
        : xp_(xp), yp_(yp), capacity_(std::min(step_record.nbetw, static_cast<int>(xp.size()))),
          xbetw_(x1 - 2 * step_record.dxbetw) {}

    void start_of_step(real x, std::span<const real> y) {
        if (std::abs(x - xbetw_) > std::abs(step_record.dxbetw) && step_record.ibetw < capacity_ - 1)
            keep(x, y);
        xbetw_ = x;
    }

    void keep(real x, std::span<const real> y) {
        if (step_record.ibetw >= capacity_)
            return;
        xp_[step_record.ibetw] = x;
        std::ranges::copy(y, yp_.subspan(step_record.ibetw++ * y.size()).begin());
    }

private:
    std::span<real> xp_, yp_;
    int capacity_;
    real xbetw_;
};

OdeOutcome integrate(std::span<real> ybeg, std::span<real> dydx, real x1, real x2, const OdeSettings& settings,
                     PointStore points, std::span<real> wk1, Slope slope) {
    require_within("the number of equations", std::ssize(ybeg), 1, most_equations);
    step_record.ngood = step_record.nbad = step_record.ibetw = 0;
    const real interval = finite(x2 - x1, "the interval of an integration");
    if (interval == 0)
        return {Status::arrived, x2};

    // The last step of the call before may have been a sliver, which says nothing against a step of hmin.
    const bool afresh = settings.nfirst || proposed_step == 0;
    real h = std::copysign(afresh ? settings.h1 : std::max(std::abs(proposed_step), settings.hmin), interval);

    Integration integration(ybeg, wk1, settings, slope);
    real x = x1;
    // The steps that the stability cap shortens are counted apart: a long call over a settled profile needs many,
    // and each makes sure headway.
    int steps = 0;
    long held_steps = 0;
    while (steps < settings.most_steps && held_steps < most_held_steps) {
        integration.begin_step(x, h, dydx);
        points.start_of_step(x, integration.y());
        const real wanted = h;
        h = integration.stable_step(x, h);
        if (h == wanted)
            ++steps;
        else
            ++held_steps;

        const bool last = interval > 0 ? x + h >= x2 : x + h <= x2;
        h = last ? x2 - x : h;
        const real taken = integration.take_step(x, h);
        if (taken == 0)
            return {Status::step_vanished, x, steps + held_steps};
        ++(taken == h ? step_record.ngood : step_record.nbad);
        x = last && taken == h ? x2 : x + taken;

        if (x == x2) {
            std::ranges::copy(integration.y(), ybeg.begin());
            points.keep(x, ybeg);
            return {Status::arrived, x, steps + held_steps};
        }
        if (std::abs(proposed_step) < settings.hmin)
            return {Status::step_below_minimum, x, steps + held_steps};
        h = proposed_step;
    }
    return {Status::too_many_steps, x, steps + held_steps};
}

} // namespace

void odesol(std::span<real> ybeg, std::span<real> dydx, int nv, real x1, real x2, real err, real h1, real hmin,
            int nstor, std::span<real> xp, std::span<real> yp, std::span<real> wk1, Slope slope, bool nfirst) {
    const OdeSettings settings{.err = err, .h1 = h1, .hmin = hmin, .nfirst = nfirst};
    const PointStore points(x1, xp.first(nstor), yp);
    stop_unless_arrived(integrate(ybeg.first(nv), dydx.first(nv), x1, x2, settings, points, wk1, slope));
}

OdeOutcome try_odesol(std::span<real> ybeg, real x1, real x2, const OdeSettings& settings, Slope slope) {
    note_integration();
    std::array<real, most_equations> dydx{};
    std::array<real, std::size_t{work_columns} * most_equations> wk1{};
    const std::size_t nv = std::min(ybeg.size(), dydx.size());
    return integrate(ybeg, {dydx.data(), nv}, x1, x2, settings, PointStore(x1, {}, {}), wk1, slope);
}

void odesol(std::span<real> ybeg, real x1, real x2, const OdeSettings& settings, Slope slope) {
    stop_unless_arrived(try_odesol(ybeg, x1, x2, settings, slope));
}

real odesol(real ybeg, real x1, real x2, const OdeSettings& settings, SlopeXY slope) {
    if (trial_given_up())
        return ybeg; // the iteration will not use what follows a failure
    odesol({&ybeg, 1}, x1, x2, settings, as_system(slope));
    return ybeg;
}

bool stop_unless_arrived(const OdeOutcome& outcome, std::string_view cause) {
    if (outcome.arrived())
        return true;
    if (defer_failure([outcome, cause = std::string(cause)] { stop_unless_arrived(outcome, cause); }))
        return false;
    explain_dead_end(outcome, cause);
    switch (outcome.status) {
    case Status::step_vanished: fail("INCR. = 0.");
    case Status::step_below_minimum: fail("INCREMENT < MIN.");
    default: fail("ALLOWABLE INCREMENTS EXCEEDED");
    }
}

void explain_dead_end(real x, std::string_view cause) {
    write_diagnostic(sentence({"the integration cannot get past ", x, ": no step from there meets the tolerance",
                               cause.empty() ? "" : ", as ", cause}));
}

void explain_dead_end(const OdeOutcome& outcome, std::string_view cause) {
    if (outcome.status != Status::too_many_steps)
        return explain_dead_end(outcome.x, cause);
    write_diagnostic(sentence({"the integration stops at ", outcome.x, " after ", outcome.steps,
                               " steps, the most that one output step may take: take a shorter output step"}));
}

} // namespace thalweg
