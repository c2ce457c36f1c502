// Surges: steep fronts, or moving jumps, across which the flow keeps its mass and its momentum.
// Velocities, and the speed w of a front, are positive downstream.
#pragma once

#include "hydraulics/sections.hpp"

namespace thalweg {

/// A strip of a rectangular channel: its areas are depths, and its discharges those for each unit of width.
inline constexpr Trapezoid unit_width{.b = 1, .m = 0};

/// The water on one side of a front or a gate, and its velocity.
struct Flow {
    FlowArea water;
    real V = 0;

    static Flow of_discharge(const FlowArea& water, real Q) { return {water, Q / water.A}; }

    real discharge() const { return water.A * V; }

    /// E = Y + V²/(2g)
    real specific_energy(real g) const { return water.Y + V * V / (2 * g); }

    /// A (V - w), the discharge through a front that moves at the speed w.
    real discharge_through(real w) const { return water.A * (V - w); }

    /// Mp + A (V - w)²/g, the momentum function as it is seen from that front.
    real momentum_through(real w, real g) const { return water.Mp + water.A * square(V - w) / g; }
};

/// A1 (V1 - w) - A2 (V2 - w), which is 0 where a front of speed w between two flows conserves water.
inline real front_continuity(const Flow& one, const Flow& other, real w) {
    return one.discharge_through(w) - other.discharge_through(w);
}

/// Mp1 + A1 (V1 - w)²/g - Mp2 - A2 (V2 - w)²/g, which is 0 where it conserves momentum.
inline real front_momentum(const Flow& one, const Flow& other, real w, real g) {
    return one.momentum_through(w, g) - other.momentum_through(w, g);
}

/// U = sqrt(g (A/Aa) (Mp - Mpa)/(A - Aa))
/// The speed of a front of depth Y relative to the water of depth Ya ahead of it. The factor Y - Ya is cancelled,
/// so U has no pole: it tends to the celerity as the front vanishes.
inline real surge_celerity(const Trapezoid& section, real Ya, real Y, real g) {
    const auto [b, m] = section;
    const real mean_area = b * (Ya + Y) / 2 + m * (Ya * Ya + Ya * Y + Y * Y) / 3;
    const real mean_width = b + m * (Ya + Y);
    return std::sqrt(g * (section.at(Y).A / section.at(Ya).A) * mean_area / mean_width);
}

/// (Y/Ya + 1)(Y/Ya)/2 - U²/(g Ya)
/// The same law for a rectangle, as a residual: 0 where a front from Ya to Y has the relative speed U or -U.
inline real rectangle_front_residual(real Ya, real Y, real U, real g) {
    return (Y / Ya + 1) * (Y / Ya) / 2 - U * U / (g * Ya);
}

} // namespace thalweg
