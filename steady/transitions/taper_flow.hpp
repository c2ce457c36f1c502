// What the programs for a changing section share: the flow and the two sections of their prompts.
#pragma once

#include "hydraulics/march.hpp"
#include "hydraulics/varied_flow.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// The items that the prompts of the tapered channels have in common.
struct TaperData {
    int IOUT = 0; ///< output unit
    real TOL = 0; ///< accuracy of the integrator
    real YB = 0;  ///< depth at XBEG
    real Q = 0;
    Bed bed{};          ///< FN, SO and the units
    Trapezoid first{};  ///< B1, FM1
    Trapezoid second{}; ///< B2, FM2
    real XBEG = 0;
    real XEND = 0;

    /// Checks the roughness and the two sections.
    void check() const;

    /// The regime in which the profile starts, given the section at XBEG. Refuses a YB that this cannot hold.
    Regime starting_regime(Trapezoid start) const;
};

/// A change of section runs on beyond its two ends. Ends the run if that has closed the bottom by station x.
void require_bottom(real x, Trapezoid section);

} // namespace thalweg
