// The equations of unsteady flow in a prismatic channel, along the paths of small waves.
#pragma once

#include "hydraulics/varied_flow.hpp"

namespace thalweg {

/// The flow at a point of the x-t plane, as a small wave meets it.
struct WaveState {
    real V = 0;  ///< velocity
    real c = 0;  ///< celerity
    real w = 0;  ///< stage variable; 2c in a rectangle
    real Sf = 0; ///< friction slope, with the sign of V
};

/// One of the two families of characteristics. Both relations use the mean of the two ends of a short segment.
struct Characteristic {
    real sign;

    /// dx/dt = V ± c
    real speed(const WaveState& foot, const WaveState& head) const {
        return (foot.V + head.V + sign * (foot.c + head.c)) / 2;
    }

    /// d(V ± w) - g (So - Sf) dt, which is 0 along the characteristic.
    real compatibility(const WaveState& foot, const WaveState& head, const Bed& bed, real dt) const {
        return (head.V - foot.V) + sign * (head.w - foot.w) - bed.units.g * (bed.So - (foot.Sf + head.Sf) / 2) * dt;
    }
};

inline constexpr Characteristic C_plus{+1};
inline constexpr Characteristic C_minus{-1};

} // namespace thalweg
