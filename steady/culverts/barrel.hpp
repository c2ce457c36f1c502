// The barrel of a circular culvert.
#pragma once

#include "hydraulics/profile_depth.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {

struct Barrel {
    Circle circle;
    Bed bed;
    real L = 0;
    real Ke = 0; ///< loss coefficient of the entrance

    void check() const;

    real D() const { return circle.D; }
    real g() const { return bed.units.g; }

    /// The flow area as the slope of a profile sees it. Above the crown it is that of a barrel all but full.
    FlowArea at(real Y) const { return at(Y, -0.995F); }

    /// The same, where cos(alpha) is to be `cosine_above_crown` there.
    FlowArea at(real Y, real cosine_above_crown) const;

    /// The flow area for the momentum function. Above the crown, Y is the pressure head on the invert.
    FlowArea under_head(real Y) const;

    /// Manning's friction slope of the full barrel.
    real full_friction_slope(real Q) const { return circle.full().friction_slope(Q, bed.n, bed.units.CM); }

    /// Yc = D (Q²/(g D⁵))^0.254, within a few per cent up to nine tenths of D.
    real critical_depth_estimate(real Q) const;

    /// The critical depth, searched from `estimate`.
    real critical_depth(real Q, real estimate, real tolerance, Role role = Role::result) const;

    struct Search {
        real alpha; ///< the half angle found
        Iteration outcome;
    };

    /// Finds the flow area at which F is 0, by the secant search on its half angle from the depth `estimate`.
    Search search(real estimate, Callback<real(const FlowArea&)> F, SecantOptions options) const;
};

} // namespace thalweg
