/*
 * Integrates the bed elevation z that keeps the water surface on the line Y1 - SWS (x - XBEG).
 * trace marches from z = 0 and takes dz/dx from bed_rise, which gets its section from tangent_at
 * and its depth as the height of that line less z. The depth thus depends on the z reached so far,
 * and the bed has to be integrated station by station.
 */
#include "steady/transitions/designed_bed.hpp"

#include "hydraulics/channel_checks.hpp"
#include "steady/transitions/taper_flow.hpp"

namespace thalweg {

void BedDesign::check() const {
    require_positive("TOL", TOL);
    require_section("B1", "FM1", first);
    require_section("B2", "FM2", second);
    // Fr² is proportional to Q², and bed_rise divides by it.
    require_nonzero("Q", Q);
    require_not_negative("FN", FN);
    require_depth("Y1", first.at(Y1));
    require(XEND > XBEG, "XEND must be above XBEG");
}

// Each parabola covers half the length, and the two meet with equal width and slope. From b = 10
// to 20 over a length of 100, C is 0.002: at the middle both give b = 15 and db/dx = 0.2.
Taper BedDesign::tangent_at(real x) const {
    const real length = XEND - XBEG;
    const real C = 2 * (second.b - first.b) / square(length);
    const real DM = (second.m - first.m) / length;
    const real m = first.m + DM * (x - XBEG);
    if (x - XBEG <= length / 2)
        return {{first.b + C * square(x - XBEG), m}, 2 * C * (x - XBEG), DM};
    return {{second.b - C * square(XEND - x), m}, 2 * C * (XEND - x), DM};
}

/// dz/dx = (Q² (∂A/∂x)/(g A³) + (1 - Fr²) SWS - Sf)/Fr², from dH/dx = -Sf and dy/dx = -SWS - dz/dx.
/// Unlike dY/dx on a given bed, it has no pole at the critical depth.
real BedDesign::bed_rise(real x, real z) const {
    const Taper walls = tangent_at(x);
    const FlowArea water = walls.origin.at(depth(x, z));
    // Negated as a whole, so that a NaN depth also gives undefined.
    if (!(water.Y > 0 && water.A > 0 && water.T > 0))
        return undefined;
    const real Fr2 = water.froude_squared(Q, units.g);
    // This is Q² (∂A/∂x)/(g A³), since Fr² is Q² T/(g A³).
    const real widening = Fr2 * walls.dAdx(water.Y) / water.T;
    return (widening + (1 - Fr2) * SWS - water.friction_slope(Q, FN, units.CM)) / Fr2;
}

void BedDesign::trace(real from, real to, Callback<void(const BedStation&)> row) const {
    const auto slope = [&](real x, real z) { return bed_rise(x, z); };
    march(Course{from, to, DELX}, 0, by_odesol(slope, {.err = TOL, .h1 = 0.1F}), [&](real x, real z) {
        const Trapezoid section = tangent_at(x).origin;
        require_bottom(x, section);
        const FlowArea water = section.at(depth(x, z));
        require(water.Y > 0 && water.A > 0, "the surface that Y1 and SWS give lies below the bed at x = ", x);
        row({x, z, water.Y, section.b, section.m, z + water.specific_energy(Q, units.g), water.A});
    });
}

void BedDesign::write_bare_table(int IOUT) const {
    trace(XBEG, XEND, [&](const BedStation& at) { write(IOUT, "1X,5F10.3", at.x, at.z, at.y, at.b, at.H); });
}

} // namespace thalweg
