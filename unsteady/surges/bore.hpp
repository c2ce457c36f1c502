// What GATEBORE and SURGE3 share: the one surge that forms above a gate when its opening changes, in feet.
#pragma once

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/unit_system.hpp"
#include "unsteady/surges/equations.hpp"

namespace thalweg {

struct Bore {
    real vw = 0;         ///< its speed, positive upstream
    real Y2 = 0, V2 = 0; ///< the flow behind it
};

/// Whether the new opening, at the energy of the flow ahead of the surge, passes more than that flow: the gate has
/// been raised, and the surge lowers the water behind it.
inline bool lowers_the_water(const Flow& ahead, const FlowArea& jet) {
    const real E = ahead.specific_energy(ES.g);
    return jet.Y >= E || jet.entrance_discharge(E, ES.g, 0) > ahead.discharge();
}

inline constexpr std::string_view lowered_gate = "Y2 above Y1, and V2 between 0 and V1";
inline constexpr std::string_view raised_gate =
    "Y2 below Y1, and V2 above V1: the new opening passes more than the flow that reaches it, so the surge lowers the "
    "water";

/// The surge that runs into the flow `ahead` and leaves what passes under the gate into `jet`. Its speed is
/// estimated under the name `vw_name`.
inline Bore find_bore(const Trapezoid& section, const Flow& ahead, const FlowArea& jet, const Bore& estimate,
                      std::string_view vw_name, int limit) {
    require_depth("Y2", section.at(estimate.Y2));
    const auto fun = [&](const Vector<3>& trial) -> Vector<3> {
        const auto [vw, Y2, V2] = trial;
        const Flow behind{section.at(Y2), V2};
        return {front_continuity(ahead, behind, -vw), facing_front(section, ahead, behind, -vw, ES.g),
                gate_loss(behind, jet, ES.g)};
    };
    // Rows are exchanged because the first pivot is 0 where Y2 is estimated as Y1.
    Vector<3> X{estimate.vw, estimate.Y2, estimate.V2};
    const std::string explanation =
        sentence({"the estimates lead to no surge: try others, with ", vw_name, " above 0, ",
                  lowers_the_water(ahead, jet) ? raised_gate : lowered_gate});
    const Iteration outcome = solve(X, fun,
                                    {.what = "the surge",
                                     .tolerance = 1.0E-4F,
                                     .limit = limit,
                                     .on_failure = explanation,
                                     .increment = {.absolute = -0.001},
                                     .solver = eliminate_with_exchanges});

    const auto [vw, Y2, V2] = X;
    require_surge_above_gate(outcome, {section.at(Y2), V2}, jet, vw, "estimates");
    return {vw, Y2, V2};
}

} // namespace thalweg
