// Friction in a pipe that runs full, from the absolute roughness of its wall.
#pragma once

#include "hydraulics/roughness.hpp"
#include "hydraulics/sections.hpp"
#include "numlib/iteration.hpp"

namespace thalweg {

/// Improves F = 1/sqrt(f) until it meets Colebrook's relation at the Reynolds number Re.
inline Iteration find_friction_factor(real& F, real e, real D, real Re, Role role) {
    return iterate({.what = "the friction factor", .limit = 100, .role = role}, [&](int /*count*/) -> Pass {
        const real change = colebrook_darcy(F, e, D, Re) - F;
        F += change;
        return {change, F, std::abs(change) <= 1.0E-6F};
    });
}

struct FullPipe {
    real D = 0;  ///< diameter
    real e = 0;  ///< roughness height
    real nu = 0; ///< kinematic viscosity
    real F = 8;  ///< 1/sqrt(f); each search starts from the value that the last one found

    /// The slope of the grade line by Darcy, Weisbach and Colebrook; undefined if no friction factor is found.
    real friction_slope(real Q, real g) {
        const real V = Q / Circle{D}.full().A;
        const real Re = reynolds_number(D / 4, std::abs(V), nu);
        const Iteration search = find_friction_factor(F, e, D, Re, Role::trial);
        return search.settled ? darcy_friction_slope(F, V, D, g) : undefined;
    }
};

} // namespace thalweg
