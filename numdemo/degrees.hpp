// Angles that are typed in degrees.
#pragma once

#include "platform/real.hpp"

namespace thalweg {

constexpr real radians(real degrees) { return degrees * 0.0174532924F; }

} // namespace thalweg
