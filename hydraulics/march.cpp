/*
 * Lays out the stations of a march and carries a depth along them. A `Course` becomes a checked
 * number of steps; `march` then walks these, hands each to a stepper and reports the depth it
 * returns. The steppers of `by_odesol` and `by_verner` keep state between calls, so their steps
 * must follow one another in order, and a new march should begin with a new stepper.
 */
#include "hydraulics/march.hpp"

#include "numlib/iteration.hpp"
#include "platform/checks.hpp"

#include <algorithm>
#include <array>

namespace thalweg {
namespace {

double wide(real x) { return static_cast<double>(x); }

long checked_count(double count, real step, std::string_view step_name) {
    require_nonzero(step_name, step);
    if (std::isnan(count))
        arithmetic_error("the length of a march");
    // Tested while still a double, since converting a value too large for `long` is undefined. The
    // fraction is then dropped: 1000000.4 passes and gives 1000000 steps.
    require(count < most_steps + 1, step_name, " = ", step, " is too short: the march would take more than ",
            most_steps, " steps");
    return static_cast<long>(count);
}

/// How near the end a station must come, in steps. The ends themselves are known only to within their rounding.
double slack_of(const Course& course) {
    const real rounding =
        std::numeric_limits<real>::epsilon() * std::max(std::abs(course.from), std::abs(course.to));
    // The share of rounding is capped at a quarter of a step, so that even a tiny step at a large
    // x cannot make a distant station count as the end.
    return wide(station_slack + std::min(rounding / std::abs(course.step), 0.25F));
}

double length_in_steps(const Course& course) { return (wide(course.to) - wide(course.from)) / wide(course.step); }

long steps_to_reach(const Course& course) {
    // From 0 to 10 by 3 is 3.33 steps, which become 4; 3.0005 steps lie within the slack and
    // become 3.
    const double count = std::ceil(length_in_steps(course) - slack_of(course));
    return checked_count(count < 1 ? 1 : count, course.step, course.step_name);
}

struct VernerStepper {
    static constexpr int nw = 2;
    static constexpr long longest_interval = 2 * most_steps;
    static constexpr long most_evaluations = 8 * most_steps;

    std::function<real(real, real)> slope;
    real tol;
    void (*give_up)(int);
    int ind = ind_defaults;
    std::array<real, 24> comm{};
    std::array<real, std::size_t{nw} * 9> work{};
    long evaluations = 0;

    real operator()(real x1, real x2, real Y) {
        require(std::abs(x2 - x1) <= longest_interval, "the step from x = ", x1, " to ", x2,
                " is too long: the integrator covers at most ", longest_interval, " units of length");
        const auto slope_n = [&](int /*n*/, real x, std::span<const real> y, std::span<real> yprime) {
            // Counted over the whole march, not for each step, and inside the slope routine, so
            // that the limit takes effect while the integrator is still at work.
            if (++evaluations > most_evaluations)
                refuse("the profile is given up at x = ", x, ": it takes the integrator too many steps");
            yprime[0] = slope(x, y[0]);
        };
        if (trial_given_up())
            return Y;
        note_integration();
        real x = x1;
        integrate_verner(1, slope_n, x, {&Y, 1}, x2, tol, ind, comm, nw, work);
        // The report holds copies of x, `give_up` and `ind`, so it does not depend on this call's
        // variables if it is made later.
        if (ind < ind_defaults)
            fail_or_defer([x, give_up = give_up, ind = ind] {
                explain_dead_end(x);
                give_up(ind);
            });
        return Y;
    }
};

} // namespace

Steps::Steps(real from, real step, long count, std::string_view step_name)
    : from_(from), step_(step), count_(checked_count(static_cast<double>(std::max(count, 0L)), step, step_name)),
      last_station_(static_cast<real>(wide(from) + static_cast<double>(count_) * wide(step))), end_(last_station_) {
    const real farthest = std::max(std::abs(from), std::abs(finite(last_station_, "the last station")));
    require(count_ == 0 || farthest + step != farthest, step_name, " = ", step,
            " is too short to tell the stations near ", farthest, " apart");
}

Steps::Steps(const Course& course) : Steps(course.from, course.step, steps_to_reach(course), course.step_name) {
    // From 0 to 10 by 3, station 4 is 12 if the last step is whole and 10 if it is shortened;
    // `end_` is 10 in both cases.
    const bool lands_on_end = std::abs(static_cast<double>(count_) - length_in_steps(course)) <= slack_of(course);
    if (lands_on_end || course.last == LastStep::shortened)
        last_station_ = course.to;
    end_ = course.to;
}

real Steps::station(long i) const {
    return i == count_ ? last_station_ : static_cast<real>(wide(from_) + static_cast<double>(i) * wide(step_));
}

bool Steps::ends_beyond(real x) const { return (wide(end_) - wide(x)) / wide(step_) > wide(station_slack); }

Steps Steps::until(real x) const {
    // From 0 by 3 until 7, 2.33 steps become 3, with the stations 0, 3, 6 and 7. An x within the
    // slack of the start leaves no steps.
    const double way = (wide(x) - wide(from_)) / wide(step_) - wide(station_slack);
    Steps cut(from_, step_, way > 0 ? static_cast<long>(std::ceil(way)) : 0, "DELX");
    if (cut.count_ > 0)
        cut.last_station_ = cut.end_ = x;
    return cut;
}

long whole_steps(real length, real step, std::string_view step_name, real allowance) {
    const double quotient = std::abs(wide(length) / wide(step));
    // The factor just above 1 keeps a quotient that rounding left barely under a whole number from
    // losing a step. A length of 11 by 3 gives 3, or 4 with an allowance of 0.5.
    return checked_count(quotient * (1 + wide(std::numeric_limits<real>::epsilon())) + wide(allowance), step,
                         step_name);
}

void split_step(Step step, std::span<const real> breaks, Callback<void(real, real)> piece) {
    const bool forward = step.to >= step.from;
    real x = step.from;
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        const real station = breaks[forward ? i : breaks.size() - 1 - i];
        // Strictly inside, so a break at either end, or a repeated one, makes no piece of length
        // 0. A step from 10 to 4 with breaks 2, 5, 8 gives 10 to 8, 8 to 5 and 5 to 4.
        if (station > std::min(x, step.to) && station < std::max(x, step.to)) {
            piece(x, station);
            x = station;
        }
    }
    piece(x, step.to);
}

real march(const Steps& steps, real Y, const Stepper& advance, Callback<void(real, real)> row) {
    row(steps.station(0), Y);
    for (const auto [x1, x2] : steps) {
        Y = advance(x1, x2, Y);
        row(x2, Y);
    }
    return Y;
}

Stepper by_odesol(std::function<real(real, real)> slope, OdeSettings settings, std::string_view cause) {
    // `cause` is only a view: its text must outlive the stepper.
    return [slope = std::move(slope), settings, cause](real x1, real x2, real Y) mutable {
        if (trial_given_up())
            return Y;
        stop_unless_arrived(try_odesol({&Y, 1}, x1, x2, settings, as_system(slope)), cause);
        // Cleared after the first step, so that later ones do not start again from h1.
        settings.nfirst = false;
        return Y;
    };
}

Stepper by_rukust(std::function<real(real, real)> slope, real error, real dxs) {
    return [slope = std::move(slope), error, dxs](real x1, real x2, real Y) mutable {
        if (trial_given_up())
            return Y;
        note_integration();
        if (!rukust(dxs, x1, x2, error, Y, slope))
            fail_or_defer([x2] {
                refuse("the profile does not reach x = ", x2, ": no step meets the tolerance, as ", where_critical);
            });
        return Y;
    };
}

Stepper by_verner(std::function<real(real, real)> slope, real tol, void (*give_up)(int)) {
    return VernerStepper{std::move(slope), tol, give_up};
}

} // namespace thalweg
