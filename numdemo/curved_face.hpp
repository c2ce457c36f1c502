// What the two force integrals share: a face whose shape is known only through dy/dx = x + y/2.
#pragma once

#include "numlib/callback.hpp"

#include <numbers>
#include <string_view>

namespace thalweg {

/// sin 45°
inline constexpr real s45 = std::numbers::sqrt2_v<real> / 2;

struct CurvedFace {
    real Xb = 0;    ///< start of the interval
    real Xe = 0;    ///< its end
    real H = 0;     ///< added to the distance that is integrated
    real Yo = 0;    ///< y at Xb
    real Gamma = 0; ///< unit weight
    real ERR = 0;   ///< relative accuracy of the quadrature
    int MAX = 0;    ///< its largest number of levels

    static CurvedFace asked_with(std::string_view prompt);

    /// The integral of `distance` from Xb to Xe.
    real area(Integrand distance) const;
};

/// y at x2 on the curve through (x1, y1), with the relative accuracy `err` per step.
real follow_face(real x1, real y1, real x2, real err);

} // namespace thalweg
