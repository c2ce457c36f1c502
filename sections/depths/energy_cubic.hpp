// The depths at which a rectangular channel carries a discharge with a given specific energy.
#pragma once

#include "numlib/polynomials.hpp"

namespace thalweg {

/// y³ - E y² + q²/(2g), from E = y + q²/(2g y²)
/// q is the discharge for each unit of width. One root is always negative.
template <class Real>
BasicCubic<Real> energy_cubic(Real q, Real E, Real g) {
    return {.a = -E, .c = q * q / (2 * g)};
}

} // namespace thalweg
