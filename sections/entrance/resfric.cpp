// RESFRIC: the depth and the discharge that a reservoir sends into a mild channel, with Colebrook's C.
#include "hydraulics/roughness.hpp"
#include "sections/entrance/entrance_depth.hpp"

#include <utility>

namespace thalweg {
namespace {

/// Colebrook's C for the discharge Q, by substitution from the last C.
real refined(real C, const FlowArea& water, real Q, real e, real nu, real g) {
    const real R = water.hydraulic_radius();
    const real Re = reynolds_number(R, Q / water.A, nu);
    real Cold = C;
    const auto pass = [&](int /*count*/) -> Pass {
        Cold = std::exchange(C, colebrook_chezy(C, e, R, Re, g));
        return {C - Cold, C, std::abs(C - Cold) <= 5.0E-6F};
    };
    if (!iterate({.what = "Chezy's C"}, pass).settled)
        say(" Did not converge", C, Cold);
    return C;
}

} // namespace

void resfric_main() {
    Inlet inlet;
    real nu{}, e{}, So{};
    ask(" Give: g,viscosity,(0=trap or 1=cir)", inlet.g, nu, inlet.shape);
    inlet.ask_channel("e,So,", e, So);
    require_not_negative("viscosity", nu);
    require_not_negative("e", e);
    require_positive("So", So);

    // C is held during each step of the depth, and brought up to date after it.
    real C = inlet.g > 15 ? 100 : 60;
    real Y = 0.8F * inlet.H;
    real Q = 0;
    const auto discharge = [&](const FlowArea& water) { return water.chezy_discharge(C, So); };
    inlet.find_depth(Y, discharge, [&](const Iteration& state) {
        const FlowArea water = inlet.section.at(Y);
        Q = discharge(water);
        C = refined(C, water, Q, e, nu, inlet.g);
        say(state.count, state.correction, Y, Q);
    });
    write(screen, "' Solution: Y =',F8.3,' Q =',F10.2,' C=',F9.2", Y, Q, C);
}

} // namespace thalweg
