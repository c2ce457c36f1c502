// The prismatic channel of the surge programs that allow for slope and friction, and the profiles between its
// fronts.
#pragma once

#include "hydraulics/varied_flow.hpp"
#include "numlib/integrators.hpp"

namespace thalweg {

/// The discharge at a station, and its change along a reach that is filling or draining.
struct LocalDischarge {
    real Q;
    real dQdx = 0;
};

struct Channel {
    Trapezoid section;
    Bed bed;

    real g() const { return bed.units.g; }
    FlowArea at(real Y) const { return section.at(Y); }

    /// Checks g, b, m and n once they are read, and chooses the units by g.
    void accept();

    /// dY/dx = (So - Sf - Q (dQ/dx)/(g A²))/(1 - Fr²), within the regime of a profile.
    real slope(const Regime& regime, real Y, LocalDischarge flow) const;
};

/// How `odesol` integrates these profiles, from the trial step h1.
constexpr OdeSettings profile_accuracy(real h1, bool nfirst) {
    return {.err = 1.0E-5F, .h1 = h1, .hmin = 1.0E-5F, .nfirst = nfirst};
}

} // namespace thalweg
