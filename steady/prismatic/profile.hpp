// What the prismatic profile programs share: their data, and the profile that these describe.
#pragma once

#include "hydraulics/march.hpp"
#include "hydraulics/varied_flow.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// The items of the prompts.
struct ProfileData {
    int IOUT = 0;  ///< output unit
    real TOL = 0;  ///< accuracy of the integrator
    real DELX = 0; ///< output step, negative for a profile computed upstream
    real YB = 0;   ///< depth at XBEG
    real Q = 0;
    real FN = 0; ///< Manning's n
    real SO = 0; ///< bed slope
    real B = 0;  ///< bottom width
    real FM = 0; ///< side slope
    real XBEG = 0;
    real XEND = 0;
    UnitSystem units{};

    /// Reads and checks IOUT, TOL, DELX, YB, Q, FN, SO, B, FM, XBEG, XEND, for a program that works in feet.
    void read_in_feet();

    /// The same list with g at its end, after a prompt.
    void ask_with_gravity(std::string_view prompt);

    void check() const;

    Course course(LastStep last = LastStep::whole) const { return {XBEG, XEND, DELX, last}; }
};

/// One row of a profile.
struct Station {
    real x;
    real Y;
    real E;  ///< specific energy
    real M;  ///< momentum function
    real Mp; ///< first moment of the flow area about the surface
};

/// Gradually varied flow in a prismatic trapezoidal channel, on the side of the critical depth where it starts.
class PrismaticProfile {
public:
    explicit PrismaticProfile(const ProfileData& data);

    /// dY/dx, as the derivative routine of an integrator.
    real operator()(real x, real Y) const;

    /// Marches from the starting depth and hands each station to `row`.
    void trace(const Steps& steps, const Stepper& advance, Callback<void(const Station&)> row) const;

private:
    Trapezoid section_;
    Bed bed_;
    real Q_;
    real YB_;
    Regime regime_;
};

} // namespace thalweg
