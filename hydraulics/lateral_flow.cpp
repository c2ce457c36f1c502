#include "hydraulics/lateral_flow.hpp"

#include "platform/checks.hpp"

#include <algorithm>

namespace thalweg {
namespace {

Regime regime_of(const TaperedChannel& channel, const FlowStation& start) {
    return {start.water, start.Q, channel.bed.units.g};
}

/// Ends the run unless there is such a flow. A taper may close to a triangle, to within rounding, but no further.
FlowStation confirmed(const Regime& regime, const FlowStation& at) {
    regime.confirm(at.x, at.water, at.Q);
    const real bottom_width = 2 * at.water.A / at.water.Y - at.water.T;
    require(bottom_width >= -0.001F * at.water.T, "the bottom width is negative at x = ", at.x);
    return at;
}

/// The station `dry` at which a discharge that changes linearly along the way of `steps` falls to 0, if it does.
std::optional<real> station_where_dry(const Steps& steps, Callback<real(real)> discharge, real dry) {
    const real x1 = steps.station(0);
    const real x2 = steps.station(steps.count());
    const real Q1 = discharge(x1);
    require(Q1 >= 0, "the discharge at x = ", x1, " is ", Q1, ": there is no water to follow");
    if (discharge(x2) >= 0)
        return std::nullopt;
    return std::clamp(dry, std::min(x1, x2), std::max(x1, x2));
}

/// Ends the run, saying why, if the station x where the water has run out lies before the last station.
void end_where_dry(const Steps& steps, real x) {
    if (steps.ends_beyond(x))
        refuse("the march ends at x = ", x, ", where the discharge falls to 0: the channel has no water beyond");
}

bool allows_negative_discharge(const TaperedChannel& channel) { return channel.bed.friction != Friction::squared; }

} // namespace

void march_while_wet(const Steps& steps, real Y, const Stepper& advance, Callback<real(real)> discharge,
                     real dry_station, Callback<void(real, real, real)> row) {
    const std::optional<real> dry = station_where_dry(steps, discharge, dry_station);
    march(dry ? steps.until(*dry) : steps, Y, advance, [&](real x, real depth) {
        row(x, depth, x == dry ? 0 : discharge(x)); // exactly 0, whatever the rounding
    });
    if (dry)
        end_where_dry(steps, *dry);
}

real InflowReach::carry(real Y, real x1, real x2, const OdeSettings& settings) const {
    const InflowProfile profile(*this, x1, Y);
    stop_unless_arrived(try_odesol({&Y, 1}, x1, x2, settings, as_system(profile)), where_critical);
    return profile.station(x2, Y).water.Y;
}

InflowProfile::InflowProfile(const InflowReach& reach, real x, real Y)
    : reach_(reach), start_(reach.at(x, Y)), regime_(regime_of(reach.channel, start_)) {
    confirmed(regime_, start_);
}

real InflowProfile::operator()(real x, real Y) const {
    const Bed& bed = reach_.channel.bed;
    const FlowStation at = reach_.at(x, Y);
    const real dAdx = reach_.channel.dAdx(Y);
    return regime_.slope(at.water, bed, at.Q, {dAdx, reach_.lateral(at.water, at.Q, dAdx, bed.units.g)});
}

FlowStation InflowProfile::station(real x, real Y) const { return confirmed(regime_, reach_.at(x, Y)); }

void InflowProfile::trace(const Steps& steps, const Stepper& advance,
                          Callback<void(const FlowStation&)> row) const {
    if (allows_negative_discharge(reach_.channel)) {
        march(steps, start_.water.Y, advance, [&](real x, real Y) { row(station(x, Y)); });
        return;
    }
    const auto discharge = [&](real x) { return reach_.discharge.at(x - reach_.origin); };
    const real dry = reach_.origin + reach_.discharge.where_zero().value_or(0);
    march_while_wet(steps, start_.water.Y, advance, discharge, dry, [&](real x, real Y, real Q) {
        FlowStation at = station(x, Y);
        at.Q = Q;
        row(at);
    });
}

OutflowProfile::OutflowProfile(const OutflowReach& reach, real x, real Y, real Q)
    : reach_(reach), tally_(reach.outlet, x, reach.channel.at(x, Y), Q),
      regime_(regime_of(reach.channel, tally_.last())) {}

real OutflowProfile::operator()(real x, real Y) const {
    const Bed& bed = reach_.channel.bed;
    const FlowStation at = tally_.at(x, reach_.channel.at(x, Y));
    if (has_run_out(at))
        return 0; // beyond the station where the water runs out, which the march does not pass
    const real q = reach_.rate == OutflowReach::Rate::local ? at.q : (tally_.last().q + at.q) / 2;
    return regime_.slope(at.water, bed, at.Q,
                         {reach_.channel.dAdx(Y), lateral_energy_term(at.water, at.Q, -q, bed.units.g)});
}

FlowStation OutflowProfile::trace(const Steps& steps, const Stepper& advance,
                                  Callback<void(const FlowStation&)> row) {
    std::optional<real> dry; // the station where the water runs out
    const Stepper while_wet = [&](real x1, real x2, real Y) {
        const real Y2 = advance(x1, x2, Y);
        if (!has_run_out(tally_.at(x2, reach_.channel.at(x2, Y2))))
            return Y2;
        dry = where_dry(x1, x2, Y, advance);
        return *dry == x1 ? Y : advance(x1, *dry, Y);
    };
    march(steps, tally_.last().water.Y, while_wet, [&](real x, real Y) {
        if (!dry) {
            row(confirmed(regime_, tally_.arrive(x, reach_.channel.at(x, Y))));
            return;
        }
        if (*dry != tally_.last().x) { // else that station has its row
            FlowStation at = tally_.arrive(*dry, reach_.channel.at(*dry, Y));
            at.Q = 0; // exactly, whatever the rounding
            row(confirmed(regime_, at));
        }
        end_where_dry(steps, *dry);
    });
    return tally_.last();
}

bool OutflowProfile::has_run_out(const FlowStation& at) const {
    return !allows_negative_discharge(reach_.channel) && tally_.last().Q >= 0 && at.Q < 0;
}

real OutflowProfile::where_dry(real x1, real x2, real Y, const Stepper& advance) const {
    real wet = x1;
    real dry = x2;
    for (int halving = 0; halving < 64; ++halving) { // the arithmetic tells the two apart for fewer than that
        const real x = wet + (dry - wet) / 2;
        if (x == wet || x == dry)
            break;
        (has_run_out(tally_.at(x, reach_.channel.at(x, advance(x1, x, Y)))) ? dry : wet) = x;
    }
    return wet;
}

} // namespace thalweg
