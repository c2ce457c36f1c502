/*
 * Integrates depth profiles from x = 0, with discharge counted positive towards larger x, so water
 * leaving at x = 0 enters as -Q1.
 */
#include "steady/gutters/side_channel.hpp"

namespace thalweg {
namespace {

/// The depth at x = length, given Y at x = 0.
real carry(const SideChannel& side, real length, real Y, const LinearDischarge& discharge,
           const LateralTerm& lateral) {
    const Bed bed{side.FN, side.SO, units_from_gravity(side.g), Friction::opposes_flow};
    const InflowReach reach{{Taper{side.section}, bed}, discharge, lateral};
    return reach.carry(Y, 0, length, {.err = side.TOL, .h1 = 0.01F, .hmin = 1.0E-5F, .nfirst = true});
}

} // namespace

// Leaves qs unchecked: SIDECHAN itself requires it positive, SIDECHBC does not.
void SideChannel::check() const {
    require_positive("g", g);
    require_positive("TOL", TOL);
    require_positive("FN", FN);
    require_positive("SO", SO);
    require_section("B", "FM", section);
    require_positive("L", L);
}

real SideChannel::uniform_residual(real Q, real Y, real S) const {
    return section.at(Y).uniform_residual(Q, FN, S, units_from_gravity(g).CM);
}

real SideChannel::far_depth(real Q1, real Y1) const {
    // Q is -Q1 + qs x: with Q1 = 4, qs = 0.1 and L = 100 it rises from -4 through 0 at x = 40 to
    // 6, the Q2 of the callers' balance.
    return carry(*this, L, Y1, {-Q1, qs}, {.q = qs, .U = along_channel(Uq, Angle)});
}

real SideChannel::depth_above_outlet(real length, real Q1, real Yu) const {
    // Here x = 0 is the outlet, and Q stays -Q1 throughout.
    return carry(*this, length, Yu, {-Q1}, {});
}

} // namespace thalweg
