// The celerity after a sudden change of discharge, as the root of a polynomial.
#pragma once

#include "hydraulics/simple_wave.hpp"
#include "numlib/polynomials.hpp"

namespace thalweg {

/// c³ + (J/2) c² - g q/2, from q = V Y with V = 2c + J and Y = c²/g
/// q is the new discharge for each unit of width. The flow that the wave leaves behind is the largest root.
inline Cubic celerity_cubic(const SimpleWave& wave, real q) { return {.a = wave.J / 2, .c = -wave.g * q / 2}; }

} // namespace thalweg
