// A canal from a reservoir to a rectangular throat or box culvert, in which the flow passes through critical depth.
#pragma once

#include "hydraulics/profile_depth.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <array>

namespace thalweg {

struct ThroatProblem {
    int IOUT = 0;
    real TOL = 0;      ///< accuracy of the integrator
    real ERR = 0;      ///< tolerance of the Newton iteration
    Bed bed;           ///< FN, SO and g
    Trapezoid section; ///< B1 and FM1
    real B2 = 0;       ///< width of the throat
    real H = 0;        ///< reservoir level above the bed at the entrance
    real L = 0;
    real KL = 0; ///< loss coefficient of the transition to the throat
    real KE = 0; ///< that of the entrance

    /// The unknowns: the discharge, and the depths at the start and at the end of the canal.
    enum Unknown { Q, Y1, Y2, unknowns };
    std::array<real, unknowns> X{};

    /// Asks for the data and the guesses.
    static ThroatProblem from_dialogue();

    real critical_depth(real discharge) const { return rectangle_critical_depth(discharge / B2, bed.units.g); }

    /// Solves for X. entrance_depth(Q, Y2) integrates the profile; `options` name the solver and the trace.
    void solve(Callback<real(real, real)> entrance_depth, NewtonOptions options = {});
};

} // namespace thalweg
