// The regular cross-sections. Each gives its flow area at a depth: section.at(Y).
#pragma once

#include "hydraulics/flow_area.hpp"

#include <algorithm>
#include <limits>
#include <numbers>

namespace thalweg {

/// Bottom width b, and sides that run out m for each unit of rise. m = 0 is a rectangle, b = 0 a triangle.
template <class Real>
struct BasicTrapezoid {
    Real b = 0;
    Real m = 0;

    /// sqrt(1 + m²), the length of one side for each unit of depth.
    Real side_length() const { return std::sqrt(1 + m * m); }

    BasicFlowArea<Real> at(Real Y) const {
        return {.Y = Y,
                .A = (b + m * Y) * Y,
                .T = b + 2 * m * Y,
                .P = b + 2 * side_length() * Y,
                .Mp = (b / 2 + m * Y / 3) * Y * Y};
    }

    /// (dK/dY)/K = (5/3) T/A - (2/3) (dP/dY)/P, the relative growth of Manning's conveyance K with the depth.
    Real conveyance_growth(Real Y) const {
        const BasicFlowArea<Real> water = at(Y);
        return (5 * water.T / water.A - 4 * side_length() / water.P) / 3;
    }

    /// Y = 2A/(b + sqrt(b² + 4 m A)), the depth at which the area is A.
    Real depth_of_area(Real A) const { return 2 * A / (b + std::sqrt(b * b + 4 * m * A)); }
};
using Trapezoid = BasicTrapezoid<real>;

/// A pipe of diameter D, partly full. Above the crown its flow area is not finite.
template <class Real>
struct BasicCircle {
    Real D = 0;

    /// cos(alpha) = 1 - 2Y/D, where alpha is half the angle that the water surface subtends at the centre.
    Real half_angle(Real Y) const { return std::acos(1 - 2 * Y / D); }

    /// At the crown, alpha = pi, the pipe runs just full. The rounded sine of pi is not 0 (in 32 bits it is below
    /// 0), so the crown takes the figures of the full pipe, with no top width.
    BasicFlowArea<Real> at_angle(Real alpha) const {
        if (alpha >= std::numbers::pi_v<Real>)
            return full();
        const Real sine = std::sin(alpha);
        const Real cosine = std::cos(alpha);
        const Real A = D * D / 4 * (alpha - sine * cosine);
        return {.Y = D / 2 * (1 - cosine),
                .A = A,
                .T = D * sine,
                .P = D * alpha,
                .Mp = cube(D * sine) / 12 - D / 2 * A * cosine};
    }

    BasicFlowArea<Real> at(Real Y) const {
        BasicFlowArea<Real> water = at_angle(half_angle(Y));
        water.Y = Y;
        return water;
    }

    /// The pipe running just full. With no free surface it has no top width: so its Froude number is 0, and no
    /// discharge is critical in it.
    BasicFlowArea<Real> full() const {
        const Real A = std::numbers::pi_v<Real> / 4 * D * D;
        return {.Y = D, .A = A, .T = 0, .P = std::numbers::pi_v<Real> * D, .Mp = A * D / 2};
    }
};
using Circle = BasicCircle<real>;

/// Either of the two, where the data choose the shape. As in the data, b is the diameter of a circle.
template <class Real>
struct BasicSection {
    bool circular = false;
    Real b = 0;
    Real m = 0;

    BasicFlowArea<Real> at(Real Y) const {
        return circular ? BasicCircle<Real>{b}.at(Y) : BasicTrapezoid<Real>{b, m}.at(Y);
    }
};
using Section = BasicSection<real>;

/// A street gutter: a vertical curb and one side of slope m.
struct Gutter {
    real m = 0;

    FlowArea at(real Y) const {
        return {.Y = Y, .A = m * Y * Y / 2, .T = m * Y, .P = Y * (1 + std::sqrt(1 + m * m)), .Mp = m * cube(Y) / 6};
    }

    /// Yc = (8 (Q/m)²/g)^(1/5)
    real critical_depth(real Q, real g) const { return std::pow(8 * square(Q / m) / g, 0.2F); }
};

/// Yc = (q²/g)^(1/3), the critical depth of a rectangle with the discharge q for each unit of width.
template <class Real>
Real rectangle_critical_depth(Real q, Real g) {
    return std::cbrt(q * q / g);
}

/// The critical depth, where Q² T = g A³, of a section whose Froude number falls as its depth grows, by halving:
/// from 0 and from `deep`, doubled until the flow there is not supercritical. Slower than Newton's method, but sure
/// of the root from any start, as a bound that must never be missed needs.
template <class Section>
real critical_depth_by_halving(const Section& section, real Q, real g, real deep) {
    const auto supercritical = [&](real Y) { return section.at(Y).froude_squared(Q, g) > 1; };
    real shallow = 0;
    deep = std::max(deep, std::numeric_limits<real>::min());
    while (supercritical(deep) && deep < std::numeric_limits<real>::max() / 2)
        deep *= 2;
    for (int halving = 0; halving < 200; ++halving) {
        const real middle = (shallow + deep) / 2;
        if (middle == shallow || middle == deep)
            break;
        (supercritical(middle) ? shallow : deep) = middle;
    }
    return (shallow + deep) / 2;
}

/// A trapezoid whose width and side slope change linearly along the channel.
struct Taper {
    Trapezoid origin; ///< the section at x = 0
    real dbdx = 0;
    real dmdx = 0;

    /// From the section `first` at x = 0 to `second` at x = length.
    static Taper between(Trapezoid first, Trapezoid second, real length) {
        return {first, (second.b - first.b) / length, (second.m - first.m) / length};
    }

    Trapezoid section(real x) const { return {origin.b + dbdx * x, origin.m + dmdx * x}; }

    /// ∂A/∂x = (db/dx + Y dm/dx) Y, the change of area at a constant depth.
    real dAdx(real Y) const { return (dbdx + dmdx * Y) * Y; }
};

} // namespace thalweg
