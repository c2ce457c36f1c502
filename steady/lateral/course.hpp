// The way of a table from XBEG to XEND.
#pragma once

#include "hydraulics/march.hpp"
#include "platform/checks.hpp"

namespace thalweg {

/// Whole steps of DELX, the last of which may pass XEND. A DELX that leads away from XEND is refused.
inline Steps steps_towards(real XBEG, real XEND, real DELX) {
    require_nonzero("DELX", DELX);
    require(XBEG == XEND || (DELX > 0) == (XEND > XBEG), "DELX = ", DELX, " does not lead from XBEG to XEND");
    return Course{.from = XBEG, .to = XEND, .step = DELX};
}

} // namespace thalweg
