// The two systems of units: ES (feet and seconds) and SI (metres and seconds).
#pragma once

#include "platform/real.hpp"

namespace thalweg {

struct UnitSystem {
    bool english;
    real g;  ///< gravitational acceleration
    real CM; ///< the factor of Manning's formula
};

inline constexpr UnitSystem ES{true, 32.2F, 1.486F};
inline constexpr UnitSystem SI{false, 9.81F, 1.0F};

/// The programs that work in feet only round Manning's factor.
inline constexpr UnitSystem fixed_ES{true, 32.2F, 1.49F};

/// The units for a typed g, where a program has its own test: unit_system(g >= 25, g).
constexpr UnitSystem unit_system(bool english, real g) { return {english, g, english ? ES.CM : SI.CM}; }

/// The usual test: ES when g is above 30.
constexpr UnitSystem units_from_gravity(real g) { return unit_system(g > 30, g); }

} // namespace thalweg
