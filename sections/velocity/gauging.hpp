// A gauged section: at each position across it the velocity is one profile over the depth, scaled to suit.
// The integral of v^k over the section is then the product of an integral over the depth and one across.
#pragma once

#include "numlib/interpolation.hpp"

namespace thalweg {

struct Gauging {
    Spline profile;  ///< Y(X), the dimensionless velocity at the fraction X of the depth
    Spline depth;    ///< T2(T1), with T1 the position across the section
    Spline velocity; ///< T3(T1), by which the profile is scaled

    /// The integral of Y^k from the bed to the surface, to the relative `accuracy`, met by as many halvings in a
    /// row as `agreeing_halvings` asks.
    real profile_integral(int k, real accuracy, int agreeing_halvings) const;

    /// The integral of T2 T3^k from bank to bank, likewise.
    real section_integral(int k, real accuracy, int agreeing_halvings) const;
};

/// Reads unit 2: N and the N pairs X, Y; then, on a new line, M and the M triples T1, T2, T3.
Gauging read_gauging();

} // namespace thalweg
