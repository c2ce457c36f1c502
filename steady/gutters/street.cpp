/*
 * Integrates the depth along a street gutter, with inflow or over a grate, and collects the
 * stations in the order of the march. Both marches first test the starting depth, then pair their
 * steps with an ODE stepper built from TOL and hmin. Neither march calls the check functions, so
 * the data have to be checked beforehand.
 */
#include "steady/gutters/street.hpp"

#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

// With this cap the divisor 1 - Fr² never falls below 0.05, so the slope is at most 20 times its
// numerator. Uncapped, Fr² = 1.2 would give -0.2 and reverse the sign of the slope.
constexpr real highest_Fr2 = 0.95F;

TaperedChannel channel_of(const Street& street) {
    return {.taper = {{.m = street.m}},
            .bed = {street.n, street.So, street.units, Friction::opposes_flow},
            .is_gutter = true};
}

/// At a trial point of the iteration the march is given up, and the trial taken again nearer the last good one.
void require_water(real x, real Y) {
    // A depth of 0 counts as dry, and a NaN fails the comparison too. Once a trial is given up,
    // later depths pass untested.
    if (Y > 0 || trial_given_up())
        return;
    fail_or_defer(
        [x, Y] { refuse("the iteration has led to the depth ", Y, " at x = ", x, ": try other guesses"); });
}

real limited_slope(const InflowReach& reach, real x, real Y) {
    const Bed& bed = reach.channel.bed;
    // The integrator may probe a negative depth within a step. The magnitude keeps the section
    // defined there, while require_water sees the depth that a step ends with, sign included.
    const FlowStation at = reach.at(x, std::abs(Y));
    return (energy_slope(at.water, bed, at.Q) + reach.lateral(at.water, at.Q, 0, bed.units.g)) /
           (1 - std::min(at.water.froude_squared(at.Q, bed.units.g), highest_Fr2));
}

} // namespace

void Street::check() const {
    require_positive("g", units.g);
    require_positive("TOL", TOL);
    require_not_negative("n", n);
    require_positive("m", m);
}

Profile Street::along_gutter(const LinearDischarge& discharge, real Y, real from, real to, real DX) const {
    require_water(from, Y);
    const InflowReach reach{channel_of(*this), discharge, {.q = discharge.q, .weight = 2}};
    const Steps steps(Course{from, to, DX, LastStep::shortened, "DX"});
    const OdeSettings settings{.err = TOL, .h1 = 0.1F, .hmin = hmin, .nfirst = true};

    Profile stations;
    if (limits_Fr2) {
        const auto slope = [&](real x, real depth) { return limited_slope(reach, x, depth); };
        march(steps, Y, by_odesol(slope, settings), [&](real x, real depth) {
            require_water(x, depth);
            stations.push_back(reach.at(x, depth));
        });
    } else {
        const InflowProfile profile(reach, from, Y);
        profile.trace(steps, by_odesol(profile, settings), [&](const FlowStation& at) { stations.push_back(at); });
    }
    return stations;
}

Profile Street::over_grate(const GrateData& grate, real Y, real Q) const {
    require_water(0, Y);
    const Steps steps(Course{0, grate.Lgrate, grate.DXG, LastStep::shortened, "DXG"});
    const OdeSettings settings{.err = TOL, .h1 = grate_h1, .hmin = hmin, .nfirst = true};

    Profile stations;
    // The march changes this profile, so std::cref lets the stepper read the same object instead
    // of a copy frozen at the start.
    OutflowProfile profile({channel_of(*this), grate.outlet(units.g)}, 0, Y, Q);
    profile.trace(steps, by_odesol(std::cref(profile), settings),
                  [&](const FlowStation& at) { stations.push_back(at); });
    return stations;
}

void Street::write_rows(int unit, const Profile& gutter) const {
    for (const FlowStation& at : gutter)
        write(unit, "F10.1,5F10.3", at.x, at.water.Y, at.Q, at.water.specific_energy(at.Q, units.g), at.water.A,
              at.water.froude(at.Q, units.g));
}

Profile without_direction(Profile profile) {
    for (FlowStation& at : profile)
        at.Q = std::abs(at.Q);
    return profile;
}

void GrateData::check() const {
    require_positive("Lgrate", Lgrate);
    require_positive("DXG", DXG);
    require_positive("b", b);
    require_positive("frac", frac);
    require_positive("Cd", Cd);
}

// Qout = 0 passes: the grate then takes exactly what reaches it.
void require_passing_flow(real Qout, std::string_view grate) {
    require(Qout >= 0, "no such inlet flow exists: ", grate,
            " would take more than reaches it, and leave Qout = ", Qout);
}

void show_residuals(int NCT, std::span<const real> F) { say(NCT, F); }

} // namespace thalweg
