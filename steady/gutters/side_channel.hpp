// SIDECHAN and SIDECHBC: a trapezoidal channel that collects an inflow and discharges it at both ends.
#pragma once

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/lateral_flow.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// Q1 is the discharge that leaves at x = 0, and Y1 the depth there.
struct SideChannel {
    int IOUT = 0;
    real TOL = 0; ///< accuracy of the integrator
    real ERR = 0; ///< tolerance of the Newton iteration
    real FN = 0;  ///< Manning's n
    real SO = 0;  ///< bed slope
    Trapezoid section{};
    real L = 0;
    real g = 0;
    real qs = 0;    ///< inflow for each unit of length
    real Uq = 0;    ///< its velocity
    real Angle = 0; ///< its angle to the channel, in degrees

    void check() const;

    /// 0 where Y is the normal depth of Q on the slope S.
    real uniform_residual(real Q, real Y, real S) const;

    /// The size of the terms of that residual, n |Q| P^(2/3).
    real uniform_size(real Q, real Y) const { return FN * std::abs(Q) * two_thirds_power(section.at(Y).P); }

    /// The depth at x = L.
    real far_depth(real Q1, real Y1) const;

    /// The depth Y1 above a reach of this channel without inflow, through which Q1 runs off to the depth Yu.
    real depth_above_outlet(real length, real Q1, real Yu) const;
};

} // namespace thalweg
