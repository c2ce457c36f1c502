/*
 * Marches a profile from XBEG to XEND through a linear transition and the prismatic channel that
 * may follow it. legs plans the output stations, while trace keeps one current channel that both
 * its slope and its report read. Each piece of a step has to set that channel before it integrates
 * Y. The sign of DELX1 gives the direction in which stations are compared.
 */
#include "steady/transitions/transition_reach.hpp"

namespace thalweg {

void TransitionReach::take_from(ListReader& list) {
    list.take(flow.IOUT, flow.TOL, DELX1, DELX2, flow.YB, flow.Q, flow.bed.n, flow.bed.So, flow.first.b,
              flow.first.m, flow.second.b, flow.second.m, flow.XBEG, flow.XEND, X1);
    flow.check();
}

bool TransitionReach::has_reached(real x, real goal) const {
    return (DELX1 > 0 ? goal - x : x - goal) <= station_slack * std::abs(DELX1);
}

std::vector<Steps> TransitionReach::legs() const {
    std::vector<Steps> legs;
    real x = flow.XBEG;
    if (!has_reached(x, X1)) {
        const real nearer_end = has_reached(X1, flow.XEND) ? flow.XEND : X1;
        legs.emplace_back(Course{.from = x, .to = nearer_end, .step = DELX1, .step_name = "DELX1"});
        // The last step may run past X1, and the next leg starts where it ended: from 0 to 100 by
        // 30, the first leg ends at 120.
        x = legs.back().station(legs.back().count());
    }
    // A start at X1 has no first leg, and takes this one in any case, so that the list is never
    // empty.
    if (legs.empty() || !has_reached(x, flow.XEND))
        legs.emplace_back(Course{.from = x, .to = flow.XEND, .step = DELX2, .step_name = "DELX2"});
    return legs;
}

Taper TransitionReach::channel_at(real x) const {
    // The first test also keeps a transition without length away from Taper::between.
    const bool prismatic = has_reached(flow.XBEG, X1) || (DELX1 > 0 ? x >= X1 : x <= X1);
    return prismatic ? Taper{flow.second} : Taper::between(flow.first, flow.second, X1 - flow.XBEG);
}

void TransitionReach::trace(void (*give_up)(int), Callback<void(real, const FlowArea&)> row) const {
    const std::vector<Steps> march_legs = legs();
    Taper channel = channel_at(flow.XBEG);
    const Regime regime = flow.starting_regime(channel.origin);
    const auto slope = [&](real x, real Y) {
        return regime.slope(channel.section(x - flow.XBEG).at(Y), flow.bed, flow.Q, {.dAdx = channel.dAdx(Y)});
    };
    const Stepper advance = by_verner(slope, flow.TOL, give_up);

    real Y = flow.YB;
    const auto report = [&](real x) {
        const FlowArea water = channel.section(x - flow.XBEG).at(Y);
        regime.confirm(x, water, flow.Q);
        row(x, water);
    };
    // dY/dx jumps at X1, so a step across it is taken in two pieces.
    const auto piece = [&](real x1, real x2) {
        // An end of the piece may be X1 itself, which belongs to both channels; the midpoint lies
        // clearly in one.
        channel = channel_at((x1 + x2) / 2);
        Y = advance(x1, x2, Y);
    };

    report(flow.XBEG);
    for (const Steps& leg : march_legs) {
        for (const Step step : leg) {
            split_step(step, {&X1, 1}, piece);
            report(step.to);
        }
    }
}

} // namespace thalweg
