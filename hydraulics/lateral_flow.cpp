#include "hydraulics/lateral_flow.hpp"

#include "platform/checks.hpp"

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

} // namespace

real InflowReach::carry(real Y, real x1, real x2, const OdeSettings& settings) const {
    const InflowProfile profile(*this, x1, Y);
    return profile.station(x2, odesol(Y, x1, x2, settings, profile)).water.Y;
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
    march(steps, start_.water.Y, advance, [&](real x, real Y) { row(station(x, Y)); });
}

OutflowProfile::OutflowProfile(const OutflowReach& reach, real x, real Y, real Q)
    : reach_(reach), tally_(reach.outlet, x, reach.channel.at(x, Y), Q),
      regime_(regime_of(reach.channel, tally_.last())) {}

real OutflowProfile::operator()(real x, real Y) const {
    const Bed& bed = reach_.channel.bed;
    const FlowStation at = tally_.at(x, reach_.channel.at(x, Y));
    const real q = reach_.rate == OutflowReach::Rate::local ? at.q : (tally_.last().q + at.q) / 2;
    return regime_.slope(at.water, bed, at.Q,
                         {reach_.channel.dAdx(Y), lateral_energy_term(at.water, at.Q, -q, bed.units.g)});
}

FlowStation OutflowProfile::trace(const Steps& steps, const Stepper& advance,
                                  Callback<void(const FlowStation&)> row) {
    march(steps, tally_.last().water.Y, advance,
          [&](real x, real Y) { row(confirmed(regime_, tally_.arrive(x, reach_.channel.at(x, Y)))); });
    return tally_.last();
}

} // namespace thalweg
