// SURGE3: the surge above a gate whose opening has changed, in a rectangular channel, in feet.
// The surge's speed V is positive upstream.
#include "hydraulics/unit_system.hpp"
#include "unsteady/surges/equations.hpp"

namespace thalweg {

void surge3_main() {
    constexpr real g = ES.g;
    real V1{}, Y1{}, Y3{};
    Vector<3> X{};
    ask(" GIVE: V1,Y1,Y3,Y2,V2,V", V1, Y1, Y3, X);
    require_positive("Y1", Y1);
    require_positive("Y3", Y3);
    require_positive("Y2", X[0]);

    const Flow ahead{unit_width.at(Y1), V1};
    const FlowArea jet = unit_width.at(Y3);
    const auto fun = [&](const Vector<3>& trial) -> Vector<3> {
        const auto [Y2, V2, V] = trial;
        const Flow behind{unit_width.at(Y2), V2};
        // The water that enters the surge has the same momentum function at both depths.
        const real q = ahead.discharge_through(-V);
        return {gate_loss(behind, jet, g), front_continuity(ahead, behind, -V),
                ahead.water.momentum(q, g) - behind.water.momentum(q, g)};
    };
    const Iteration outcome = solve(X, fun,
                                    {.what = "the surge",
                                     .tolerance = 1.0E-4F,
                                     .limit = 15,
                                     .increment = {.absolute = -0.001},
                                     .solver = eliminate_with_exchanges});

    const auto [Y2, V2, V] = X;
    require_surge_above_gate(outcome, ahead, {unit_width.at(Y2), V2}, jet, V);
    say(" SOL IS", Y2, V2, V);
}

} // namespace thalweg
