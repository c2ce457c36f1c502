// Steady, gradually varied flow: how the depth changes along a channel.
#pragma once

#include "hydraulics/sections.hpp"
#include "hydraulics/unit_system.hpp"

namespace thalweg {

enum class Friction {
    squared,     ///< Sf is never negative: the flow runs towards larger x
    opposes_flow ///< Sf has the sign of Q
};

/// What a channel is besides its cross-section.
struct Bed {
    real n = 0;  ///< Manning's roughness
    real So = 0; ///< slope, positive where the bed falls towards larger x
    UnitSystem units = SI;
    Friction friction = Friction::squared;
};

/// dE/dx = So - Sf, the change of specific energy along the channel.
inline real energy_slope(const FlowArea& water, const Bed& bed, real Q) {
    const real Sf = water.friction_slope(Q, bed.n, bed.units.CM);
    return bed.So - (bed.friction == Friction::opposes_flow ? std::copysign(Sf, Q) : Sf);
}

/// What changes along a channel that is not prismatic, or whose discharge is not constant.
struct Variation {
    real dAdx = 0;    ///< ∂A/∂x at a constant depth
    real lateral = 0; ///< Λ, the term of the lateral inflow or outflow
};

/// dY/dx = (So - Sf + Q² (∂A/∂x)/(g A³) + Λ)/(1 - Fr²)
/// The slope of the water surface relative to the bed. It has a pole at the critical depth.
inline real depth_slope(const FlowArea& water, const Bed& bed, real Q, const Variation& variation = {}) {
    const real g = bed.units.g;
    const real widening = square(Q / water.A) * variation.dAdx / (g * water.A);
    return (energy_slope(water, bed, Q) + widening + variation.lateral) / (1 - water.froude_squared(Q, g));
}

/// The side of the critical depth on which a profile starts. Gradually varied flow cannot leave it, but a long step
/// of an integrator can, and then lands on figures that look like a profile.
class Regime {
public:
    Regime(const FlowArea& start, real Q, real g) : g_(g), s0_(1 - start.froude_squared(Q, g)) {}

    bool admits(const FlowArea& water, real Q) const {
        return water.Y > 0 && water.A > 0 && (1 - water.froude_squared(Q, g_)) * s0_ > 0;
    }

    /// `depth_slope` within the regime, and undefined outside it.
    real slope(const FlowArea& water, const Bed& bed, real Q, const Variation& variation = {}) const {
        return admits(water, Q) ? depth_slope(water, bed, Q, variation) : undefined;
    }

    /// Ends the run, before a row is written for station x, unless the regime admits its flow.
    void confirm(real x, const FlowArea& water, real Q, int exit_code = 1) const;

private:
    real g_;
    real s0_;
};

} // namespace thalweg
