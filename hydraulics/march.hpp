// Marching a profile from station to station.
#pragma once

#include "numlib/integrators.hpp"

#include <functional>
#include <string_view>

namespace thalweg {

/// A station within this fraction of a step of the end has reached it.
inline constexpr real station_slack = 0.001F;

/// A march of more steps than this is refused.
inline constexpr long most_steps = 1000000;

enum class LastStep {
    whole,    ///< the last station may lie beyond the end
    shortened ///< it is the end
};

/// The way of a march. It takes at least one step, even if it starts beyond its end.
struct Course {
    real from = 0;
    real to = 0;
    real step = 0; ///< negative for a march towards smaller x
    LastStep last = LastStep::whole;
    std::string_view step_name = "DELX"; ///< for refusing a step of 0, or one that is too short
};

struct Step {
    real from;
    real to;
};

/// The steps of a march, for a loop: for (const auto [x1, x2] : Steps(course)).
/// Each station is formed from the first, so that rounding does not add up.
class Steps {
public:
    Steps(const Course& course);

    /// A given number of whole steps, which may be 0.
    Steps(real from, real step, long count, std::string_view step_name);

    long count() const { return count_; }

    /// Station i, from 0 (the start) to count().
    real station(long i) const;

    /// Whether the station x, on the way of the march, lies before its end by more than the slack: before the end
    /// that its course asks for, which a whole last step may pass.
    bool ends_beyond(real x) const;

    /// The march cut short at the station x on its way: the step that reaches x ends there.
    Steps until(real x) const;

    struct Iterator {
        const Steps* steps;
        long i;

        Step operator*() const { return {steps->station(i), steps->station(i + 1)}; }
        void operator++() { ++i; }
        bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }

private:
    real from_;
    real step_;
    long count_;
    real last_station_;
    real end_; ///< that of the course, or the last station
};

/// int(|length/step| + allowance): how many whole steps fit. An allowance of 0.5 rounds to the nearest count.
long whole_steps(real length, real step, std::string_view step_name, real allowance = station_slack);

/// Calls piece(x1, x2) for each part of a step between the `breaks` (increasing) that lie inside it, in the order
/// of the march. An integrator must not be run across a station where the slope jumps.
void split_step(Step step, std::span<const real> breaks, Callback<void(real, real)> piece);

/// advance(x1, x2, Y) returns the value at x2, given the value Y at x1.
using Stepper = std::function<real(real, real, real)>;

/// Calls row(x, Y) for the start and after each step, and returns the last Y.
real march(const Steps& steps, real Y, const Stepper& advance, Callback<void(real, real)> row);

// The steppers end the run when their integrator gives up; inside the equations at a trial point of an iteration
// they leave that to the iteration (`defer_failure`), and take no further step. slope(x, Y) returns dY/dx.

/// Why, as a rule, no step of an integrator gets past a point of a profile.
inline constexpr std::string_view where_critical = "where the flow turns critical";

/// One call of `odesol` for each step. With `settings.nfirst` the first of them starts from h1. `cause`, if given,
/// tells the user why the integrator may give up, as `where_critical` does.
Stepper by_odesol(std::function<real(real, real)> slope, OdeSettings settings, std::string_view cause = {});

/// One call of `rukust` for each step, starting with the trial step `dxs`.
Stepper by_rukust(std::function<real(real, real)> slope, real error, real dxs);

/// One call of `integrate_verner` for each step, with its default options; each step must start where the one
/// before ended. After a failure give_up(ind) is to report it in the program's words and end the run. The
/// integrator moves at most 2 units of length at a time, so a march that would take it more than about `most_steps`
/// is refused.
Stepper by_verner(std::function<real(real, real)> slope, real tol, void (*give_up)(int ind));

} // namespace thalweg
