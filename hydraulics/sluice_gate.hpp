// Flow under a sluice gate. The jet contracts to Cc times the opening; Cc is the coefficient of contraction.
#pragma once

#include "hydraulics/sections.hpp"
#include "platform/run.hpp"

namespace thalweg {

/// E = Yj + (1 + K) Vj²/(2g)
/// The specific energy above a gate whose jet runs free at the depth Yj; K is the gate's loss coefficient.
inline real energy_above_gate(const FlowArea& jet, real Q, real g, real K) { return jet.reservoir_level(Q, g, K); }

/// A gate controls the flow only while its lip is under water. This warns if the depth Yu above the gate does not
/// reach its opening: then the equations of a flow under it have a root, but no gate holds the water back.
inline void warn_if_clear_of_water(std::string_view gate, real opening, real Yu) {
    if (Yu <= opening)
        warn(gate, " does not control the flow, as the equations assume: the depth above it, ", Yu,
             ", does not reach its opening of ", opening, ". Do not rely on the figures.");
}

/// A gate in a rectangular section whose jet lies under the tailwater.
struct DrownedGate {
    real a = 0; ///< opening
    real b = 0; ///< width

    Trapezoid section() const { return {b, 0}; }

    /// Cc = 0.59 + 0.022 a/Yu, with the depth Yu above the gate.
    FlowArea jet(real Yu) const { return section().at((0.59F + 0.022F * a / Yu) * a); }

    /// E = Y + Vj²/(2g)
    /// The specific energy just below the gate, where water of depth Y stands over the jet.
    real energy_below(real Yu, real Y, real Q, real g) const { return Y + jet(Yu).velocity_head(Q, g); }

    /// M = b Y²/2 + Q²/(g Aj)
    /// The momentum function there: the whole depth presses, but only the jet moves.
    real momentum_below(real Yu, real Y, real Q, real g) const {
        return section().at(Y).Mp + Q * Q / (g * jet(Yu).A);
    }
};

} // namespace thalweg
