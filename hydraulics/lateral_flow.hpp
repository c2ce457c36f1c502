// Spatially varied flow: channels that gain or lose water along their length.
//
// Where the lateral flow is given, the discharge is a linear function of x: that is an `InflowProfile`. Where water
// leaves over a weir or through a grate, the loss depends on the depth: that is an `OutflowProfile`.
#pragma once

#include "hydraulics/march.hpp"
#include "hydraulics/varied_flow.hpp"

#include <algorithm>
#include <optional>

namespace thalweg {

/// The flow at one station.
struct FlowStation {
    real x = 0;
    FlowArea water{};
    real Q = 0;
    real q = 0;    ///< what leaves through an outlet there, for each unit of length
    real lost = 0; ///< how much Q has fallen since the start of the march; negative in a march upstream

    /// Whether the outflow has taken all the water that arrived.
    bool is_dry() const { return Q == 0 && lost > 0; }
};

// ---- Where the water runs out ----
//
// Where friction is reckoned for a flow towards larger x only (`Friction::squared`), the equations do not hold for
// a negative discharge. A march along such a channel ends at the station where its discharge falls to 0: the row
// there has Q = 0, and the run ends, saying so, if that station lies before the last one.

/// `march` along the discharge(x), linear in x, in such a channel; row(x, Y, Q) is called for each station. `dry`
/// is the station where the discharge is 0, in closed form, so that a channel closed at x = 0 runs dry there and
/// not a rounding error away. A discharge that is negative at the start is refused, for there is no water to
/// follow.
void march_while_wet(const Steps& steps, real Y, const Stepper& advance, Callback<real(real)> discharge, real dry,
                     Callback<void(real, real, real)> row);

/// A trapezoidal channel or a gutter, whose section may change linearly with x.
struct TaperedChannel {
    Taper taper{};
    Bed bed{};
    bool is_gutter = false; ///< then only the side slope of the taper counts

    FlowArea at(real x, real Y) const {
        const Trapezoid section = taper.section(x);
        return is_gutter ? Gutter{section.m}.at(Y) : section.at(Y);
    }

    /// ∂A/∂x at the constant depth Y.
    real dAdx(real Y) const { return is_gutter ? taper.dmdx * Y * Y / 2 : taper.dAdx(Y); }
};

/// Λ = -Q q/(g A²)
/// The lateral term of the energy balance, where the discharge Q grows by q for each unit of length.
inline real lateral_energy_term(const FlowArea& water, real Q, real q, real g) {
    return -Q * q / (g * square(water.A));
}

// ---- A given lateral flow ----

/// Q = Q0 + q x
struct LinearDischarge {
    real Q0 = 0;
    real q = 0;

    real at(real x) const { return Q0 + q * x; }

    /// x = -Q0/q, where the discharge is 0; none if it does not change.
    std::optional<real> where_zero() const {
        if (q == 0)
            return std::nullopt;
        return -Q0 / q + 0; // + 0 makes a station of -0 one of 0
    }
};

/// U = Uq cos(angle), the component along the channel of an inflow that meets it at an angle in degrees.
inline real along_channel(real Uq, real angle) { return Uq * std::cos(radians(angle)); }

/// How an inflow q, for each unit of length, acts on the water surface.
struct LateralTerm {
    real q = 0;
    real weight = 1;         ///< of the energy term: 2 for water that enters at right angles
    std::optional<real> U{}; ///< the velocity of the inflow along the channel, where its momentum is counted

    /// Λ = -weight Q q/(g A²) - (q (V - U)/g + ȳ ∂A/∂x)/A
    /// The second part only where U is given; ȳ is the depth of the centroid of the flow area.
    real operator()(const FlowArea& water, real Q, real dAdx, real g) const {
        const real energy = weight * lateral_energy_term(water, Q, q, g);
        return U ? energy - (q * (Q / water.A - *U) / g + water.Mp / water.A * dAdx) / water.A : energy;
    }
};

struct InflowReach {
    TaperedChannel channel{};
    LinearDischarge discharge{};
    LateralTerm lateral{};
    real origin = 0; ///< the station from which the taper and the discharge count their x

    FlowStation at(real x, real Y) const { return {x, channel.at(x - origin, Y), discharge.at(x - origin)}; }

    /// The depth at x2, given the depth Y at x1, by one call of `odesol`.
    real carry(real Y, real x1, real x2, const OdeSettings& settings) const;
};

/// The profile that has the depth Y at the station x. It keeps to the side of the critical depth where it starts.
class InflowProfile {
public:
    InflowProfile(const InflowReach& reach, real x, real Y);

    /// dY/dx, as the derivative routine of an integrator.
    real operator()(real x, real Y) const;

    /// The flow where the profile starts.
    const FlowStation& start() const { return start_; }

    /// The flow at a point that an integrator has reached. The run ends if the profile cannot have got there.
    FlowStation station(real x, real Y) const;

    /// Marches from the starting depth and hands each station to `row`, the first included.
    void trace(const Steps& steps, const Stepper& advance, Callback<void(const FlowStation&)> row) const;

private:
    InflowReach reach_;
    FlowStation start_;
    Regime regime_;
};

// ---- Outflow over a weir or through a grate ----

/// An opening along a channel.
struct Outlet {
    enum class Kind { weir, grate };

    Kind kind = Kind::weir;
    real C = 0;
    real crest = 0; ///< its height above the bed

    /// q = C h^1.5 over a weir, and q = C sqrt(h) through a grate.
    /// The outflow for each unit of length at the depth Y, with the head h above the crest.
    real outflow(real Y) const {
        const real h = std::max(Y - crest, real{0});
        return C * std::sqrt(h) * (kind == Kind::weir ? h : 1);
    }
};

/// C = (2/3) Cd sqrt(2g), for a side weir with the discharge coefficient Cd.
inline Outlet side_weir(real Cd, real crest, real g) {
    return {Outlet::Kind::weir, 2 * Cd * std::sqrt(2 * g) / 3, crest};
}

/// C = Cd f b sqrt(2g), for a grate in the bed whose width b is open to the fraction f.
inline Outlet bottom_grate(real Cd, real f, real b, real g) {
    return {Outlet::Kind::grate, Cd * f * b * std::sqrt(2 * g)};
}

/// Keeps account of the discharge along an outlet. It is no variable of the integration: the outflow of each step
/// is summed by the trapezoidal rule.
class OutflowTally {
public:
    OutflowTally(const Outlet& outlet, real x, const FlowArea& water, real Q)
        : outlet_(outlet), Q0_(Q), last_{x, water, Q, outlet.outflow(water.Y)} {}

    /// Where the current step began.
    const FlowStation& last() const { return last_; }

    /// The flow at a point within the current step.
    FlowStation at(real x, const FlowArea& water) const {
        const real q = outlet_.outflow(water.Y);
        const real lost = last_.lost + (last_.q + q) / 2 * (x - last_.x);
        return {x, water, Q0_ - lost, q, lost};
    }

    /// Ends the current step at this point.
    const FlowStation& arrive(real x, const FlowArea& water) { return last_ = at(x, water); }

private:
    Outlet outlet_;
    real Q0_;
    FlowStation last_;
};

struct OutflowReach {
    /// Which outflow enters the lateral term: that at the point, or its mean since the start of the step.
    enum class Rate { local, step_mean };

    TaperedChannel channel{};
    Outlet outlet{};
    Rate rate = Rate::local;
};

/// The profile that has the depth Y and the discharge Q at the station x. It keeps to the side of the critical
/// depth where it starts. Its slope changes from step to step, so hand it to a stepper as `std::cref(profile)`.
class OutflowProfile {
public:
    OutflowProfile(const OutflowReach& reach, real x, real Y, real Q);
    OutflowProfile(const OutflowProfile&) = delete;
    OutflowProfile& operator=(const OutflowProfile&) = delete;

    /// dY/dx within the current step, as the derivative routine of an integrator.
    real operator()(real x, real Y) const;

    /// Marches from the start, hands each station to `row`, the first included, and returns the last.
    FlowStation trace(const Steps& steps, const Stepper& advance, Callback<void(const FlowStation&)> row);

private:
    /// Whether the water has run out before this point of the current step, in a channel that allows no negative
    /// discharge: Q, not below 0 where the step began, is below 0 there.
    bool has_run_out(const FlowStation& at) const;

    /// The station between x1 and x2 where Q falls to 0, in the step from x1, where the depth is Y, that runs out.
    real where_dry(real x1, real x2, real Y, const Stepper& advance) const;

    OutflowReach reach_;
    OutflowTally tally_;
    Regime regime_;
};

/// The `row` of a march of which only the end matters.
inline void no_row(const FlowStation& /*at*/) {}

} // namespace thalweg
