// The bed that gives a transition a straight water surface, in feet. The walls follow two reversed parabolas in
// plan, and the side slope changes linearly.
#pragma once

#include "hydraulics/march.hpp"
#include "hydraulics/varied_flow.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// One row of the design.
struct BedStation {
    real x;
    real z; ///< bed elevation, 0 at the first station
    real y; ///< depth
    real b;
    real m;
    real H; ///< energy head z + y + V²/2g
    real A;
};

/// The items of the prompts, but for the output unit.
struct BedDesign {
    real TOL = 0;       ///< accuracy of the integrator
    real DELX = 0;      ///< output step
    Trapezoid first{};  ///< B1, FM1 at XBEG
    Trapezoid second{}; ///< B2, FM2 at XEND
    real Q = 0;
    real FN = 0;  ///< Manning's n
    real SWS = 0; ///< fall of the water surface for each foot of length
    real Y1 = 0;  ///< height of the surface at XBEG above z = 0
    real XBEG = 0;
    real XEND = 0;
    UnitSystem units = fixed_ES;

    /// Reads and checks IOUT, TOL, DELX, B1, B2, FM1, Q, FN, SWS, Y1, XBEG, XEND: a transition to a rectangle, to
    /// be designed from XBEG to XEND.
    template <class Unit>
    void ask_for_flume(std::string_view prompt, Unit& IOUT) {
        ask(prompt, IOUT, TOL, DELX, first.b, second.b, first.m, Q, FN, SWS, Y1, XBEG, XEND);
        require_positive("DELX", DELX);
        require_positive("B2", second.b);
        check();
    }

    void check() const;

    /// Integrates the bed from z = 0 at `from` and hands each station to `row`.
    void trace(real from, real to, Callback<void(const BedStation&)> row) const;

    /// Writes x, z, y, b, H from XBEG to XEND.
    void write_bare_table(int IOUT) const;

private:
    /// The section at x as the origin of the taper that touches the walls there.
    Taper tangent_at(real x) const;

    real depth(real x, real z) const { return Y1 - SWS * (x - XBEG) - z; }
    real bed_rise(real x, real z) const;
};

} // namespace thalweg
