// The number types of the suite.
#pragma once

#include <limits>
#include <numbers>

namespace thalweg {

/// Programs compute in 32-bit reals, except the few that say `double`.
using real = float;

/// What a derivative routine returns where its equation has no meaning. Integrators reject such a trial.
inline constexpr real undefined = std::numeric_limits<real>::quiet_NaN();

template <class Number>
constexpr Number square(Number x) {
    return x * x;
}

template <class Number>
constexpr Number cube(Number x) {
    return x * x * x;
}

constexpr real radians(real degrees) { return degrees * (std::numbers::pi_v<real> / 180); }

} // namespace thalweg
