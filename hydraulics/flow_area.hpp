// The water in a cross-section, whatever its shape, and what a discharge Q does in it.
#pragma once

#include "platform/real.hpp"

#include <cmath>

namespace thalweg {

template <class Real>
Real two_thirds_power(Real x) {
    return std::pow(x, Real(2) / 3);
}

template <class Real>
struct BasicFlowArea {
    Real Y = 0;  ///< depth
    Real A = 0;  ///< area
    Real T = 0;  ///< top width
    Real P = 0;  ///< wetted perimeter
    Real Mp = 0; ///< first moment of the area about the water surface

    /// R = A/P
    Real hydraulic_radius() const { return A / P; }

    /// c = sqrt(g A/T), the speed of a small wave relative to the water.
    Real celerity(Real g) const { return std::sqrt(g * A / T); }

    /// V²/(2g), with V = Q/A.
    Real velocity_head(Real Q, Real g) const { return square(Q / A) / (2 * g); }

    /// E = Y + V²/(2g), the head above the bed.
    Real specific_energy(Real Q, Real g) const { return Y + velocity_head(Q, g); }

    /// H = Y + (1 + Ke) V²/(2g)
    /// The level of the reservoir that feeds this section through an entrance with the loss coefficient Ke.
    Real reservoir_level(Real Q, Real g, Real Ke) const { return Y + (1 + Ke) * velocity_head(Q, g); }

    /// H = Y + (1 + Ke) V²/(2g) while the reservoir feeds this section, H = Y while the flow runs back into it
    /// The level of the reservoir at an entrance with the loss coefficient Ke. A flow back into the reservoir
    /// spends its velocity head there.
    Real entrance_level(Real Q, Real g, Real Ke) const { return Q > 0 ? reservoir_level(Q, g, Ke) : Y; }

    /// Q = A sqrt(2g (H - Y)/(1 + Ke)), the discharge that a reservoir at the level H sends through it.
    Real entrance_discharge(Real H, Real g, Real Ke) const { return A * std::sqrt(2 * g * (H - Y) / (1 + Ke)); }

    /// M = Mp + Q²/(g A), the momentum function: the same on both sides of a standing jump.
    Real momentum(Real Q, Real g) const { return Mp + Q * Q / (g * A); }

    /// Fr² = Q² T/(g A³): below 1 in subcritical flow, above 1 in supercritical flow.
    Real froude_squared(Real Q, Real g) const { return square(Q / A) * T / (g * A); }

    /// Fr = V/c, with the sign of Q.
    Real froude(Real Q, Real g) const { return Q / A / celerity(g); }

    /// Q = A c, the discharge for which this depth is critical.
    Real critical_discharge(Real g) const { return A * celerity(g); }

    /// Q² T/g - A³, which is 0 at the critical depth and has no pole.
    Real critical_residual(Real Q, Real g) const { return Q * Q / g * T - cube(A); }

    /// K = (CM/n) A R^(2/3)
    /// The conveyance by Manning's formula Q = K sqrt(S), with his roughness n and the unit factor CM.
    Real conveyance(Real n, Real CM) const { return CM / n * A * two_thirds_power(A / P); }

    /// Q = K sqrt(So), the discharge for which this depth is normal on the slope So.
    Real uniform_discharge(Real n, Real So, Real CM) const { return conveyance(n, CM) * std::sqrt(So); }

    /// Q = C A sqrt(R So), the same by Chezy's formula with his coefficient C.
    Real chezy_discharge(Real C, Real So) const { return C * A * std::sqrt(A / P * So); }

    /// n Q P^(2/3) - CM sqrt(So) A^(5/3), which is 0 at the normal depth and has no pole.
    Real uniform_residual(Real Q, Real n, Real So, Real CM) const {
        return n * Q * two_thirds_power(P) - CM * std::sqrt(So) * A * two_thirds_power(A);
    }

    /// Sf = (n Q/(CM A R^(2/3)))², Manning's friction slope.
    Real friction_slope(Real Q, Real n, Real CM) const {
        return square(n * Q / (CM * A) * two_thirds_power(P / A));
    }

    /// The same with the sign of Q, so that friction opposes a flow in either direction.
    Real signed_friction_slope(Real Q, Real n, Real CM) const { return std::copysign(friction_slope(Q, n, CM), Q); }
};
using FlowArea = BasicFlowArea<real>;

} // namespace thalweg
