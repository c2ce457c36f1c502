// Profiles in a street gutter: where it collects water, and where it loses it through a grate.
#pragma once

#include "hydraulics/lateral_flow.hpp"

#include <vector>

namespace thalweg {

/// The stations of one march, in its order.
using Profile = std::vector<FlowStation>;

inline real end_depth(const Profile& profile) { return profile.back().water.Y; }

/// The items that describe a grate.
struct GrateData {
    real Lgrate = 0;
    real DXG = 0;  ///< step along it
    real b = 0;    ///< width
    real frac = 0; ///< the fraction of it that is open
    real Cd = 0;   ///< discharge coefficient

    void check() const;

    Outlet outlet(real g) const { return bottom_grate(Cd, frac, b, g); }
};

/// The items that describe a gutter, and how it is to be integrated. Each march starts with a short step, whatever
/// went before: it is steepest there, and the same data then give the same profile, as difference quotients need.
struct Street {
    real TOL = 0; ///< accuracy of the integrator
    real n = 0;
    real So = 0;
    real m = 0; ///< cross slope of the pavement, horizontal for each unit of rise
    UnitSystem units{};

    real hmin = 1.0E-6F;     ///< the smallest step of the integrator
    real grate_h1 = 0.005F;  ///< its first step on a grate
    bool limits_Fr2 = false; ///< Fr² counts as 0.95 at most along the gutter, so that dY/dx has no pole

    /// Refuses TOL, n, m and g if they are unsound.
    void check() const;

    FlowArea at(real Y) const { return Gutter{m}.at(Y); }

    /// Fr at the depth Y, with the sign of Q.
    real froude(real Y, real Q) const { return at(Y).froude(Q, units.g); }

    /// The profile from the depth Y at `from` to the station `to`, with an inflow that enters at right angles.
    Profile along_gutter(const LinearDischarge& discharge, real Y, real from, real to, real DX) const;

    /// The profile over a grate that Q enters at the depth Y.
    Profile over_grate(const GrateData& grate, real Y, real Q) const;

    /// Writes x, Y, Q, E, A and Fr for each station of a gutter.
    void write_rows(int unit, const Profile& gutter) const;
};

/// Q = (x - Xs) q, where the inflow q divides at Xs and runs off to both sides.
inline LinearDischarge dividing_at(real Xs, real q) { return {-Xs * q, q}; }

/// The same stations with the magnitudes of their discharges.
Profile without_direction(Profile profile);

/// Refuses a solution in which a grate takes more than reaches it, so that a discharge Qout < 0 passes it: no water
/// follows such a root of the equations.
void require_passing_flow(real Qout, std::string_view grate);

/// The trace of the residuals in a Newton iteration.
void show_residuals(int NCT, std::span<const real> F);

} // namespace thalweg
