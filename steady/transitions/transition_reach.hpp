// A linear transition from B1, FM1 at XBEG to B2, FM2 at X1, and the prismatic channel beyond it.
#pragma once

#include "steady/transitions/taper_flow.hpp"

namespace thalweg {

struct TransitionReach {
    TaperData flow{};
    real DELX1 = 0; ///< output step in the transition; its sign says in which direction X1 lies
    real DELX2 = 0; ///< output step beyond it
    real X1 = 0;    ///< where the transition ends

    /// Takes IOUT, TOL, DELX1, DELX2, YB, Q, FN, SO, B1, FM1, B2, FM2, XBEG, XEND, X1 from a list, and checks them.
    void take_from(ListReader& list);

    /// Marches from XBEG to XEND and calls row(x, water) at each station. When the integrator fails, give_up(ind)
    /// ends the run.
    void trace(void (*give_up)(int ind), Callback<void(real, const FlowArea&)> row) const;

private:
    bool has_reached(real x, real goal) const;

    /// The steps of DELX1 and then those of DELX2; the march may need only one kind.
    std::vector<Steps> legs() const;

    /// The transition or the prismatic channel, whichever x lies in, with its origin at XBEG.
    Taper channel_at(real x) const;
};

} // namespace thalweg
