// What the programs that march along a side weir from a known depth and discharge share.
#pragma once

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/lateral_flow.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// The items that their prompts have in common.
struct WeirData {
    int IOUT = 0;  ///< output unit
    real TOL = 0;  ///< accuracy of the integrator
    real DELX = 0; ///< step, negative for a profile computed upstream
    real YB = 0;   ///< depth at the first station
    real QB = 0;   ///< discharge there
    real FN = 0;   ///< Manning's n
    real SO = 0;   ///< bed slope
    real Hw = 0;   ///< height of the crest above the bed
    real Cd = 0;   ///< discharge coefficient of the weir
    real g = 0;
    int MPRT = 1; ///< steps from row to row

    void check() const;

    /// Marches from YB and QB, hands the first station and each MPRT-th after it to `row`, and returns the last.
    /// A march that the weir leaves dry ends with a row where it does.
    FlowStation trace(const Taper& taper, OutflowReach::Rate rate, const Steps& steps,
                      Callback<void(const FlowStation&)> row) const;
};

} // namespace thalweg
