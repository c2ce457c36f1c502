#include "steady/lateral/weir_data.hpp"

namespace thalweg {

void WeirData::check() const {
    require_positive("g", g);
    require_positive("TOL", TOL);
    require_not_negative("FN", FN);
    require_not_negative("QB", QB);
    require_not_negative("Hw", Hw);
    require_not_negative("Cd", Cd);
    require_at_least("MPRT", MPRT, 1);
}

FlowStation WeirData::trace(const Taper& taper, OutflowReach::Rate rate, const Steps& steps,
                            Callback<void(const FlowStation&)> row) const {
    const OutflowReach reach{{taper, {FN, SO, units_from_gravity(g)}}, side_weir(Cd, Hw, g), rate};
    OutflowProfile profile(reach, steps.station(0), YB, QB);
    long count = 0;
    // Each march starts with a short step: near the critical depth a long first step, proposed by another march,
    // may misjudge its error. The trial lengths of SWLENGTH then stay independent of each other, too.
    const OdeSettings settings{.err = TOL, .h1 = 0.01F, .nfirst = true};
    return profile.trace(steps, by_odesol(std::cref(profile), settings, where_critical),
                         [&](const FlowStation& at) {
                             if (count++ % MPRT == 0 || at.is_dry())
                                 row(at);
                         });
}

} // namespace thalweg
