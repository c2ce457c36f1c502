/*
 * Checks the channel data and computes the depth gradient of a profile, with a term for discharge
 * gained or lost along the reach.
 */
#include "unsteady/surges/channel.hpp"

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/lateral_flow.hpp"

namespace thalweg {

void Channel::accept() {
    require_positive("g", g());
    require_section("b", "m", section);
    require_not_negative("n", bed.n);
    // A g of 32.2 gives true here, 9.81 false.
    bed.units = unit_system(g() >= 20, g());
}

real Channel::slope(const Regime& regime, real Y, LocalDischarge flow) const {
    const FlowArea water = at(Y);
    return regime.slope(water, bed, flow.Q, {.lateral = lateral_energy_term(water, flow.Q, flow.dQdx, g())});
}

} // namespace thalweg
