// GATEBORE: the surge above a gate whose opening has changed, in a trapezoidal channel, in feet.
// The surge's speed vw is positive upstream.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/unit_system.hpp"
#include "unsteady/surges/equations.hpp"

namespace thalweg {

void gatebore_main() {
    constexpr real g = ES.g;
    real V1{}, Y1{}, yG{}, Cc{};
    Trapezoid section, outlet;
    Vector<3> X{};
    ask(" Give: b,m,V1,Y1,yG,Cc,b3,m3, & est. vw,Y2,V2", section.b, section.m, V1, Y1, yG, Cc, outlet.b, outlet.m,
        X);
    require_section("b", "m", section);
    require_section("b3", "m3", outlet);
    require_depth("Y1", section.at(Y1));
    require_positive("yG", yG);
    require_positive("Cc", Cc);

    const Flow ahead{section.at(Y1), V1};
    const FlowArea jet = outlet.at(Cc * yG);
    const auto fun = [&](const Vector<3>& trial) -> Vector<3> {
        const auto [vw, Y2, V2] = trial;
        const Flow behind{section.at(Y2), V2};
        return {front_continuity(ahead, behind, -vw), front_momentum(ahead, behind, -vw, g),
                gate_loss(behind, jet, g)};
    };
    const Iteration outcome = solve(X, fun,
                                    {.what = "the surge",
                                     .tolerance = 1.0E-4F,
                                     .limit = 50,
                                     .increment = {.absolute = -0.001},
                                     .solver = eliminate_with_exchanges});

    const auto [vw, Y2, V2] = X;
    require_surge_above_gate(outcome, ahead, {section.at(Y2), V2}, jet, vw);
    write(screen, "' Wave speed=',F10.3,' Depth=',F10.3,' Velocity=',F10.3", vw, Y2, V2);
    stop();
}

} // namespace thalweg
