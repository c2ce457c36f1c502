// Friction from the absolute roughness e of the wall: Colebrook's relation, for Chezy's C and for Darcy's f.
// Each is implicit; the functions give its right-hand side for a trial value.
#pragma once

#include "platform/real.hpp"

#include <cmath>

namespace thalweg {

/// Re = 4 R V/nu, with the hydraulic radius R and the kinematic viscosity nu.
template <class Real>
Real reynolds_number(Real R, Real V, Real nu) {
    return 4 * R * V / nu;
}

/// C = -sqrt(32 g) log10(e/(12 R) + 0.884 C/(sqrt(g) Re))
/// C is the coefficient of Chezy's formula V = C sqrt(R S).
template <class Real>
Real colebrook_chezy(Real C, Real e, Real R, Real Re, Real g) {
    return -std::sqrt(32 * g) * std::log10(e / (12 * R) + Real(0.884) * C / (std::sqrt(g) * Re));
}

/// C = -sqrt(32 g) log10(e/(12 R) + 0.884 nu/(4 sqrt(g) R sqrt(R S)))
/// Chezy's C of uniform flow at the hydraulic radius R on the slope S, for the roughness height e: there C/Re is
/// the same whatever the velocity, so Colebrook's relation gives C at once. It is largest for a smooth wall, e = 0.
template <class Real>
Real uniform_flow_chezy(Real e, Real R, Real S, Real nu, Real g) {
    return colebrook_chezy<Real>(1, e, R, reynolds_number(R, std::sqrt(R * S), nu), g);
}

/// F = 1.14 - 2 log10(e/D + 9.35 F/Re)
/// F is 1/sqrt(f), with Darcy's friction factor f; D is the diameter, or 4 R.
template <class Real>
Real colebrook_darcy(Real F, Real e, Real D, Real Re) {
    return Real(1.14) - 2 * std::log10(e / D + Real(9.35) * F / Re);
}

/// Sf = f V|V|/(2 g D), the friction slope of Darcy and Weisbach, given F = 1/sqrt(f).
template <class Real>
Real darcy_friction_slope(Real F, Real V, Real D, Real g) {
    return V * std::abs(V) / (2 * g * D * square(F));
}

} // namespace thalweg
