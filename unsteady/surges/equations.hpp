// What the surge programs have in common: small systems of equations for fronts and gates, solved step by step.
#pragma once

#include "hydraulics/root_checks.hpp"
#include "hydraulics/surge.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>
#include <array>
#include <concepts>
#include <optional>

namespace thalweg {

/// The unknowns of a system, or its residuals.
template <std::size_t N>
using Vector = std::array<real, N>;

/// The equations of a system, each with the size of its own terms, so that a root can be judged by the same
/// routine that finds it.
template <std::size_t N>
using Balances = std::array<Balance<real>, N>;

template <std::size_t N>
const Vector<N>& residuals_of(const Vector<N>& F) {
    return F;
}

template <std::size_t N>
Vector<N> residuals_of(const Balances<N>& equations) {
    Vector<N> F;
    std::ranges::transform(equations, F.begin(), &Balance<real>::residual);
    return F;
}

/// `newton` for a routine that takes the unknowns and returns the residuals (or the balances), so that both can be
/// named in place.
template <std::size_t N, class Fun>
Iteration solve(Vector<N>& X, const Fun& fun, const NewtonOptions& options) {
    const auto residuals = [&](std::span<const real> trial, std::span<real> F) {
        Vector<N> unknowns;
        std::ranges::copy(trial, unknowns.begin());
        std::ranges::copy(residuals_of(fun(unknowns)), F.begin());
    };
    return newton(X, residuals, options);
}

// ---- Judging a root ----
//
// Newton's method can settle where no water flows, or where the equations are far from met: a depth that
// collapses towards 0 makes the terms of the fronts vanish with it, and a poor guess or a large change can leave
// corrections that fall below the tolerance while a residual stays of the size of its terms. Each equation is
// measured against its own terms: continuity against the discharges, momentum against the momentum functions,
// energy against the heads, a profile against its depths.

/// The sum of the terms, added from the first, and the sum of their magnitudes.
inline Balance<real> sum_of(std::initializer_list<real> terms) {
    Balance<real> equation{*terms.begin(), std::abs(*terms.begin())};
    for (const real* term = terms.begin() + 1; term != terms.end(); ++term) {
        equation.residual += *term;
        equation.size += std::abs(*term);
    }
    return equation;
}

/// `front_continuity`, against the discharges through the front.
inline Balance<real> continuity_of(const Flow& one, const Flow& other, real w) {
    return {front_continuity(one, other, w),
            std::abs(one.discharge_through(w)) + std::abs(other.discharge_through(w))};
}

/// `front_momentum`, against the momentum functions seen from the front.
inline Balance<real> momentum_of(const Flow& one, const Flow& other, real w, real g) {
    return {front_momentum(one, other, w, g), one.momentum_through(w, g) + other.momentum_through(w, g)};
}

/// A depth Y that a profile must reach with the depth Y_profile.
inline Balance<real> depth_of(real Y, real Y_profile) { return sum_of({Y, -Y_profile}); }

/// The equations also have roots that no water follows: a front that runs the wrong way, a flow backward through a
/// gate. Refuses to go on from one. An iteration that has found no root at all has already warned.
template <class... Parts>
void require_true_root(const Iteration& outcome, bool is_true, const Parts&... complaint) {
    require(is_true || !outcome.settled, complaint...);
}

/// Momentum for a front of speed w that the flow `ahead` runs into from upstream: V - w - U = 0. Unlike the
/// difference of the momentum functions, this has no root for a front that faces the other way, or has no height.
inline real facing_front(const Trapezoid& section, const Flow& ahead, const Flow& behind, real w, real g) {
    return ahead.V - w - surge_celerity(section, ahead.water.Y, behind.water.Y, g);
}

/// The same against the speeds, that of the water relative to the front and that of the front relative to it.
inline Balance<real> facing_front_of(const Trapezoid& section, const Flow& ahead, const Flow& behind, real w,
                                     real g) {
    return {facing_front(section, ahead, behind, w, g),
            std::abs(ahead.V - w) + surge_celerity(section, ahead.water.Y, behind.water.Y, g)};
}

/// The specific energy that a flow loses as it passes under a gate into the flow area `jet`. Free flow loses none.
inline real gate_loss(const Flow& approach, const FlowArea& jet, real g) {
    return approach.specific_energy(g) - jet.specific_energy(approach.discharge(), g);
}

/// The same against the two heads.
inline Balance<real> gate_loss_of(const Flow& approach, const FlowArea& jet, real g) {
    return {gate_loss(approach, jet, g),
            std::abs(approach.specific_energy(g)) + std::abs(jet.specific_energy(approach.discharge(), g))};
}

/// Whether a gate controls the flow: subcritical before it, supercritical in its jet.
inline bool gate_controls(const FlowArea& approach, const FlowArea& jet, real Q, real g) {
    return approach.Y > 0 && jet.Y > 0 && approach.froude_squared(Q, g) < 1 && jet.froude_squared(Q, g) > 1;
}

/// Where a solve has settled, warns if no flow has its root: an unknown that must lie above 0 does not, or an
/// equation misses by more than 5 % of the size of its terms. The run then goes on, and ends with exit code 1.
template <std::size_t N>
void judge_settled(const Iteration& outcome, std::initializer_list<FlowingUnknown<real>> unknowns,
                   const Balances<N>& equations, std::string_view advice) {
    if (outcome.settled)
        judge_root<real>(std::span(unknowns.begin(), unknowns.size()), equations,
                         {.tolerance = far_from_root, .advice = advice});
}

/// The same for equations that integrate a profile, which at_root() evaluates. The solve evaluated them only near
/// its root, and an integrator may give up at the root itself where it went through a correction away: such a
/// root is not judged.
template <class Equations>
requires std::invocable<const Equations&>
void judge_settled(const Iteration& outcome, std::initializer_list<FlowingUnknown<real>> unknowns,
                   const Equations& at_root, std::string_view advice) {
    if (!outcome.settled)
        return;
    std::optional<std::invoke_result_t<const Equations&>> equations;
    if (evaluates([&] { equations = at_root(); }))
        judge_settled(outcome, unknowns, *equations, advice);
}

/// For a system that was solved from what the user typed as `estimates` (or guesses): the surge, of speed v, must
/// run upstream, and the water behind it must go on under the gate.
inline void require_surge_above_gate(const Iteration& outcome, const Flow& behind, const FlowArea& jet, real v,
                                     std::string_view estimates) {
    require_true_root(outcome, v > 0 && behind.V > 0 && behind.water.Y > 1.001F * jet.Y, "the ", estimates,
                      " lead to no surge that runs upstream from the gate: try others");
}

/// A closing gate feeds the surge above it. One that seems to fall from Y_old to Y, over water of depth Ya, is a
/// false root, reached from a step so long that the characteristics cross within it.
inline bool surge_is_fed(real Ya, real Y_old, real Y) { return Y_old < Ya || Y > 0.999F * Y_old; }

/// Ends the run at the time t when the discharge of a closing gate, at first Qo, is down to its rounding error.
inline void require_open_gate(real Q, real Qo, real t) {
    require(Q / Qo > 1.0E-6F, "the gate is shut by t = ", t, ": its discharge would reach 0 or change its sign");
}

/// The time steps of a run.
struct Clock {
    real Dt = 0;
    int steps = 0;

    void check(std::string_view Dt_name) const {
        if (steps > 0)
            require_positive(Dt_name, Dt);
    }

    real time(int K) const { return static_cast<real>(K) * Dt; }
};

} // namespace thalweg
