// RESCRIT: the critical depth and the discharge that a reservoir sends into a steep channel.
#include "sections/entrance/entrance_depth.hpp"

namespace thalweg {

void rescrit_main() {
    Inlet inlet{.may_fill_pipe = false};
    ask(" Give: g,(0=trap or 1=cir)", inlet.g, inlet.shape);
    inlet.ask_channel("");

    const auto discharge = [&](const FlowArea& water) { return water.critical_discharge(inlet.g); };
    real Y = 0.7F * inlet.H;
    inlet.find_depth(Y, discharge, [&](const Iteration& state) { say(state.count, state.correction, Y); });
    write(screen, "' Solution: Y =',F8.3,' Q =',F10.2", Y, discharge(inlet.section.at(Y)));
}

} // namespace thalweg
