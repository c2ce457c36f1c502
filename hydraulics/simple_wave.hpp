// The simple wave in a rectangular channel without slope or friction, for each unit of width.
#pragma once

#include "platform/real.hpp"

#include <cmath>

namespace thalweg {

/// w = 2 sqrt(g Y), the stage variable of a rectangle. stage_table.hpp has that of a trapezoid.
inline real rectangle_stage(real Y, real g) { return 2 * std::sqrt(g * Y); }

/// A wave that runs towards larger x into the uniform flow (Yo, Vo). The invariant J = V - 2c of that flow holds
/// throughout the wave, so the celerity c = sqrt(g Y) fixes the whole state.
struct SimpleWave {
    real g;
    real co; ///< celerity of the undisturbed flow
    real J;

    SimpleWave(real Yo, real Vo, real gravity) : g(gravity), co(std::sqrt(g * Yo)), J(Vo - 2 * co) {}

    /// Y = c²/g
    real depth(real c) const { return c * c / g; }

    /// V = 2c + J
    real velocity(real c) const { return 2 * c + J; }

    /// q = V Y
    real discharge(real c) const { return velocity(c) * depth(c); }

    /// dx/dt = V + c = 3c + J, the speed of the characteristic that carries this state.
    real speed(real c) const { return 3 * c + J; }

    /// Vo + co, the speed of the wave's front.
    real front_speed() const { return speed(co); }

    /// (2c + J) c² - g q, which is 0 where the wave carries the discharge q.
    real discharge_residual(real c, real q) const { return velocity(c) * c * c - g * q; }

    /// c = -J/3, at which the flow against the wave is critical (V = -c) and its characteristic stands still.
    /// Where J is positive, the channel runs dry first.
    real critical_celerity() const { return std::fmax(-J / 3, real(0)); }

    /// The discharge at that celerity, negative or 0: no more can be drawn from the channel.
    real least_discharge() const { return discharge(critical_celerity()); }
};

} // namespace thalweg
