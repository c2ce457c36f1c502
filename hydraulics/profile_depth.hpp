// The depth at the far end of a profile in a prismatic channel, for the residuals of a Newton iteration.
// A `Shape` is any cross-section with a function at(Y).
#pragma once

#include "hydraulics/march.hpp"
#include "hydraulics/varied_flow.hpp"
#include "platform/run.hpp"

namespace thalweg {

/// The derivative routine (x, y) -> dy/dx of the profile that starts at the depth Y.
template <class Shape>
auto slope_of_profile(const Shape& section, const Bed& bed, real Q, real Y) {
    const Regime regime(section.at(Y), Q, bed.units.g);
    return [=](real /*x*/, real y) { return regime.slope(section.at(y), bed, Q); };
}

/// `odesol` from the trial step h1. The step that another profile left behind may be far too long next to a
/// control, and would make a residual depend on the order of the evaluations.
inline real integrate_afresh(real Y, Step way, OdeSettings settings, SlopeXY slope) {
    settings.nfirst = true;
    return odesol(Y, way.from, way.to, settings, slope);
}

/// The depth at `way.to` of the profile that has the depth Y at `way.from`.
template <class Shape>
real profile_depth(const Shape& section, const Bed& bed, real Q, real Y, Step way, const OdeSettings& settings) {
    return integrate_afresh(Y, way, settings, slope_of_profile(section, bed, Q, Y));
}

/// The equations of a flow that is controlled from downstream have further roots, with the discharge reversed or
/// the flow supercritical, and a poor guess can lead to one. This warns if the flow in `place` is such a root.
inline void warn_of_false_root(std::string_view place, const FlowArea& water, real Q, real g) {
    constexpr real clearly_supercritical = 1.02F;
    if (Q < 0)
        warn("the discharge in ", place, " is negative, but the equations hold only for flow downstream. ",
             "Do not rely on the figures.");
    else if (water.Y <= 0 || water.froude_squared(Q, g) > clearly_supercritical)
        warn("the flow in ", place, " is not subcritical, as the equations assume. Try other guesses.");
}

/// Warns that a profile which starts where the denominator of its dY/dx, 1 - Q² T/(g A³), all but vanishes cannot
/// be trusted: dY/dx has no finite value there. `odesol`, which scales its error test with |h dY/dx|, passes almost
/// any first step, and a step without control of its error lands anywhere. `name` is the starting depth's item, and
/// `depth` says what that depth is; a lateral form of the denominator, 1 - k Fr², is the same with g/k for g.
inline void warn_of_critical_start(std::string_view name, const FlowArea& start, real Q, real g,
                                   std::string_view depth = "the critical depth") {
    constexpr real least_departure = 2.0E-3F; // of 1 - Fr² from 0: a depth some 0.07 % from the critical one
    if (std::abs(1 - start.froude_squared(Q, g)) < least_departure)
        warn(name, " = ", start.Y, " is ", depth,
             ", or all but, where dY/dx has no finite value: the profile cannot ",
             "be trusted; start it slightly away from ", depth);
}

} // namespace thalweg
