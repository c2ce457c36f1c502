// RESINLET: the depth and the discharge that a reservoir sends into a mild channel, by Manning's formula.
#include "hydraulics/unit_system.hpp"
#include "sections/entrance/entrance_depth.hpp"

namespace thalweg {

void resinlet_main() {
    Inlet inlet;
    real n{}, So{};
    ask(" Give: g,(0=trap or 1=cir)", inlet.g, inlet.shape);
    inlet.ask_channel("n,So,", n, So);
    require_positive("n", n);
    require_not_negative("So", So);

    const real CM = unit_system(inlet.g > 15, inlet.g).CM;
    const auto discharge = [&](const FlowArea& water) { return water.uniform_discharge(n, So, CM); };
    real Y = 0.8F * inlet.H;
    inlet.find_depth(Y, discharge, [](const Iteration& state) { say(state.count, state.correction); });
    write(screen, "' Solution: Y =',F8.3,' Q =',F10.2", Y, discharge(inlet.section.at(Y)));
}

} // namespace thalweg
