// Verner's fifth- and sixth-order Runge-Kutta pair, with control of the error per unit step.
#include "numlib/integrators.hpp"
#include "numlib/leap_test.hpp"
#include "numlib/tableau.hpp"
#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

// The further values of `ind`.
constexpr int before_step = 4;
constexpr int accepted = 5;
constexpr int rejected = 6;
constexpr int too_many_evaluations = -1;
constexpr int bounds_conflict = -2;
constexpr int no_step_small_enough = -3;

/// The elements of `comm`, numbered from 1 as in the manual.
enum Element {
    control_kind = 1,
    common_floor,
    given_hmin,
    given_first_step,
    given_scale,
    given_hmax,
    evaluation_limit,
    interrupt_before_step,
    interrupt_after_step,
    rounding_bound,
    tiny,
    norm_of_y,
    hmin,
    step_magnitude,
    scale,
    hmax,
    trial_x,
    trial_step,
    estimate,
    previous_xend,
    arrived,
    successful_steps,
    successive_failures,
    evaluations,
    first_floor = 31
};

/// x as "1.234500000000000D+02" in 22 columns.
std::string with_d_exponent(real x) {
    std::string text = plain_text("%22.15E", values_of(x));
    std::ranges::replace(text, 'E', 'D');
    return text;
}

/// The arguments of one call.
struct VernerCall {
    int n;
    SlopeN slope_n;
    real& x;
    std::span<real> y;
    real xend;
    real tol;
    int& ind;
    std::span<real> comm;
    int nw;
    std::span<real> work;
    /// For one equation, what the rounding of y to 32 bits has left out of its accepted steps in this call. Steps
    /// of at most 2 units change y by less than its last place can hold near a level point of the solution, and
    /// there thousands of roundings of the same sign would move the whole profile.
    double& left_out;

    real& at(int element) const { return comm[element - 1]; }
    std::span<real> column(int k) const { return work.subspan(static_cast<std::size_t>(k - 1) * nw, n); }
    int kind() const { return at(control_kind) <= 5 ? static_cast<int>(at(control_kind)) : 0; }

    [[noreturn]] void error_stop() const {
        write(screen, "///'0COMPUTATION STOPPED IN VERNER WITH THE FOLLOWING VALUES -  '");
        write(screen, "'0IND =',I4,5X,'TOL  =',F13.6,5X,'X         =',A", ind, tol, with_d_exponent(x));
        write(screen, "' N   =',I4,5X,'HMIN =',F13.6,5X,'XEND      =',A", n, at(hmin), with_d_exponent(xend));
        write(screen, "' NW  =',I4,5X,'HMAX =',F13.6,5X,'PREV XEND =',A", nw, at(hmax),
              with_d_exponent(at(previous_xend)));
        write(screen, "'0',14X,'NO OF SUCCESSFUL STEPS    =',F8.0", at(successful_steps));
        write(screen, "' ',14X,'NO OF SUCCESSIVE FAILURES =',F8.0", at(successive_failures));
        write(screen, "' ',14X,'NO OF FUNCTION EVALS      =',F8.0", at(evaluations));
        write(screen, "'0THE COMPONENTS OF Y ARE'//(' ',5F12.6)", y);
        stop_after_failure();
    }

    void start() const {
        if (n > nw || tol <= 0)
            error_stop();
        for (real& option : comm.first(interrupt_after_step))
            option = ind == ind_defaults ? 0 : std::abs(option);
        for (int i = 0; i < n && kind() >= 4; ++i)
            at(first_floor + i) = std::abs(at(first_floor + i));
        at(rounding_bound) = 0x1P-56F;
        at(tiny) = 1.0E-35F;
        at(previous_xend) = x;
        at(arrived) = at(successful_steps) = at(successive_failures) = at(evaluations) = 0;
    }

    void carry_on() const {
        if (at(arrived) != 0 && (at(previous_xend) != x || at(previous_xend) == xend))
            error_stop();
        at(arrived) = 0;
    }

    /// The largest of `values`, each measured against what the kind of error control names for its component.
    real weighted_norm(std::span<const real> values) const {
        real norm = 0;
        for (int i = 0; i < n; ++i)
            norm = std::max(norm, std::abs(values[i]) / error_scale(i));
        return norm;
    }

    real error_scale(int i) const {
        switch (kind()) {
        case 1: return 1;
        case 2: return std::abs(y[i]);
        case 3: return std::max(at(common_floor), std::abs(y[i]));
        case 4: return std::max(at(first_floor + i), std::abs(y[i]));
        case 5: return at(first_floor + i);
        default: return std::max(1.0F, std::abs(y[i]));
        }
    }

    void bound_step() const {
        at(hmin) = at(given_hmin);
        if (at(hmin) == 0) {
            at(norm_of_y) = kind() == 2 ? 1 : weighted_norm(y);
            at(hmin) = 10 * std::max(at(tiny), at(rounding_bound) * std::max(at(norm_of_y) / tol, std::abs(x)));
        }
        at(scale) = at(given_scale) != 0 ? at(given_scale) : 1;
        at(hmax) = at(given_hmax) != 0 ? at(given_hmax) : 2 / at(scale);
        if (at(given_scale) != 0)
            at(hmax) = std::min(at(hmax), 2 / at(scale));
    }

    real next_magnitude() const {
        constexpr real sixth = 1.0F / 6;
        constexpr real doubling_margin = 120.42731F; // (2/0.9)^6
        const real h = at(step_magnitude);
        if (ind <= ind_options)
            return at(given_first_step) != 0 ? at(given_first_step) : at(hmax) * std::pow(tol, sixth);
        if (at(successive_failures) > 1)
            return h / 2;
        return tol < doubling_margin * at(estimate)
                   ? std::max(0.9F * std::pow(tol / at(estimate), sixth) * h, h / 2)
                   : 2 * h;
    }

    // Each of the three phases of a step returns false when the call is to return, with `ind` saying why.

    bool prepare_step() const {
        if (at(evaluation_limit) != 0 && at(evaluations) >= at(evaluation_limit))
            return leave(too_many_evaluations);
        if (ind != rejected) {
            slope_n(n, x, y, column(1));
            at(evaluations) += 1;
        }
        bound_step();
        if (at(hmin) > at(hmax))
            return leave(bounds_conflict);
        at(step_magnitude) = std::clamp(next_magnitude(), at(hmin), at(hmax));
        return at(interrupt_before_step) == 0 || leave(before_step);
    }

    bool try_step() const {
        // Never more than half way, unless all the way: that leaves no sliver for a last step.
        const real distance = std::abs(xend - x);
        const bool last = at(step_magnitude) >= distance;
        at(step_magnitude) = last ? distance : std::min(at(step_magnitude), distance / 2);
        at(trial_x) = last ? xend : x + std::copysign(at(step_magnitude), xend - x);
        at(trial_step) = at(trial_x) - x;
        if (at(trial_step) == 0 && !last)
            return leave(no_step_small_enough);

        const auto slope = [&](real xk, std::span<const real> yk, std::span<real> yprime) {
            slope_n(n, xk, yk, yprime);
        };
        embedded_step(verner_pair, slope, x, at(trial_step), y, work, nw, column(9));
        at(evaluations) += 7;

        const bool usable = std::ranges::all_of(column(9), [](real value) { return std::isfinite(value); });
        at(estimate) =
            usable ? weighted_norm(column(2)) * at(step_magnitude) * at(scale) : std::numeric_limits<real>::max();
        ind = at(estimate) <= tol && reaches_as_far_as_inverse() ? accepted : rejected;
        return at(interrupt_after_step) == 0;
    }

    /// For one equation, whether the trial step reaches as far as dx/dy = 1/f says it must: the error that the
    /// step may have is tol per unit step, against the scale of y.
    bool reaches_as_far_as_inverse() const {
        if (n != 1)
            return true;
        const auto f = [&](real xk, real yk) {
            real slope = 0;
            slope_n(1, xk, {&yk, 1}, {&slope, 1});
            return slope;
        };
        const real y_scale = error_scale(0) * std::abs(at(trial_step)) * at(scale);
        const OneStep step{x, at(trial_step), y[0], column(1)[0], column(9)[0]};
        return thalweg::reaches_as_far_as_inverse(step, adaptive_leeway(step, tol, y_scale), f);
    }

    /// y := y + the step's change, with what rounding left out of this and the steps before carried over. The
    /// stages' slopes are still in their columns, save the second, which now holds the error, and has no weight.
    void take_exactly() const {
        static_assert(verner_pair.higher[1] == 0);
        double change = 0;
        for (std::size_t j = 0; j < verner_pair.higher.size(); ++j)
            change += verner_pair.higher[j] * static_cast<double>(column(static_cast<int>(j) + 1)[0]);
        const double exact = static_cast<double>(y[0]) + left_out + static_cast<double>(at(trial_step)) * change;
        y[0] = static_cast<real>(exact);
        left_out = exact - static_cast<double>(y[0]);
    }

    bool conclude_step() const {
        if (ind == rejected) {
            at(successive_failures) += 1;
            return at(step_magnitude) > at(hmin) || leave(no_step_small_enough);
        }
        x = at(trial_x);
        if (n == 1)
            take_exactly();
        else
            std::ranges::copy(column(9), y.begin());
        at(successful_steps) += 1;
        at(successive_failures) = 0;
        if (x != xend)
            return true;
        at(previous_xend) = xend;
        at(arrived) = 1;
        return leave(ind_continue);
    }

    bool leave(int code) const {
        ind = code;
        return false;
    }
};

} // namespace

void integrate_verner(int n, SlopeN slope_n, real& x, std::span<real> y, real xend, real tol, int& ind,
                      std::span<real> comm, int nw, std::span<real> work) {
    double left_out = 0;
    const VernerCall call{n, slope_n, x, y.first(n), xend, tol, ind, comm, nw, work, left_out};
    bool going_on = true;
    switch (ind) {
    case ind_defaults:
    case ind_options: call.start(); break;
    case ind_continue: call.carry_on(); break;
    case before_step: going_on = call.try_step() && call.conclude_step(); break;
    case accepted:
    case rejected: going_on = call.conclude_step(); break;
    default: call.error_stop();
    }
    while (going_on)
        going_on = call.prepare_step() && call.try_step() && call.conclude_step();
}

} // namespace thalweg
