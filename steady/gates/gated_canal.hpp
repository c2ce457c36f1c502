// What the gate tables share: a canal that runs from a reservoir to a free gate in a rectangular section.
#pragma once

#include "hydraulics/profile_depth.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// The items that both prompts have.
/// Said if a solve from the guesses, or from the solution at the opening before, ends on a failure.
inline constexpr std::string_view poor_gate_guesses =
    "the guesses lead nowhere: the profile from Y2 most likely turns critical in the canal. Try a Q nearer the answer "
    "or a larger Y2; if rows for earlier openings are written, smaller steps between the openings";

struct GatedCanal {
    real TOL = 0;      ///< accuracy of the integrator
    real ERR = 0;      ///< tolerance of the Newton iteration
    Trapezoid section; ///< b1 and m1
    Bed bed;
    real L = 0;
    real H = 0;             ///< reservoir level above the bed at the entrance
    real Ke = 0;            ///< loss coefficient of the entrance
    real KL = 0;            ///< loss coefficient at the lower end
    Trapezoid gate_section; ///< a rectangle of width b2
    real Cc = 0;            ///< coefficient of contraction

    void check() const;

    /// Checks the guesses of the discharge and of the depths Y1 and Y2 at the start and end of the canal. Y2 must
    /// be above the jet below the first opening YG.
    void check_guess(real Q, real Y1, real Y2, real YG) const;

    /// Refuses the guess of a depth above the gate that is not above its jet.
    void require_above_jet(std::string_view name, real Y, real YG) const;

    real g() const { return bed.units.g; }
    FlowArea jet(real YG) const { return gate_section.at(Cc * YG); }
    real entrance_residual(real Q, real Y1) const { return H - section.at(Y1).reservoir_level(Q, g(), Ke); }
};

} // namespace thalweg
