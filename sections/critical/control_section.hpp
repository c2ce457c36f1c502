// The control of a channel that collects a lateral inflow. There the flow is critical, so the denominator of dY/dx
// vanishes, and the numerator must vanish with it.
#pragma once

#include "hydraulics/lateral_flow.hpp"
#include "hydraulics/root_checks.hpp"
#include "platform/run.hpp"

#include <array>
#include <vector>

namespace thalweg {

struct CollectingChannel {
    real n = 0;  ///< Manning's n
    real So = 0; ///< bed slope
    real q = 0;  ///< inflow for each unit of length
    real U = 0;  ///< its velocity along the channel
    real CM = 0; ///< the factor of Manning's formula
    real g = 0;

    /// The residuals of Manning's formula, of the numerator and of critical flow, at the distance x from the start
    /// of the inflow and with the friction slope Sf. dAdx is the change of area at a constant depth.
    std::array<real, 3> residuals(const FlowArea& water, real x, real Sf, real dAdx) const {
        const real Q = q * x;
        const real widening = Q * Q * dAdx / (g * cube(water.A));
        const real lateral = LateralTerm{.q = q, .U = U}(water, Q, dAdx, g);
        return {water.uniform_residual(Q, n, std::abs(Sf), CM), So - Sf + widening + lateral,
                water.froude_squared(Q, g) - 1};
    }

    /// The sizes of the terms of those residuals, beside which a root leaves them small.
    std::array<real, 3> sizes(const FlowArea& water, real x, real Sf) const {
        return {n * std::abs(q * x) * two_thirds_power(water.P), std::abs(So) + std::abs(Sf), 1};
    }

    /// Warns where no flow has a settled root: where its depth or its discharge q* x is not above 0, or where one
    /// of the residuals F, the first of those above, misses by 5 % of `sizes`.
    static void judge_root(real Y, real x, std::span<const real> F, std::span<const real> sizes) {
        std::vector<Balance<real>> equations;
        for (std::size_t i = 0; i < F.size(); ++i)
            equations.push_back({F[i], sizes[i]});
        const std::array<FlowingUnknown<real>, 2> unknowns{{{"the depth", Y}, {"the discharge q* x", x}}};
        thalweg::judge_root<real>(unknowns, equations, {.tolerance = far_from_root});
    }

    /// What to say where the search from the user's estimates ends on "Singular matrix." or on a value that is not
    /// finite; Y and x are the numbers of the depth and the distance among the unknowns X. With the equation of
    /// critical flow among those solved, the control has the critical depth of its discharge.
    static std::string poor_estimates(bool with_critical_flow, int Y, int x) {
        const std::string cause =
            sentence({"the estimates lead nowhere: the search from them most likely takes the "
                      "depth X(",
                      Y, ") below 0. "});
        if (!with_critical_flow)
            return cause + "Try estimates nearer the answer";
        return sentence({cause, "Estimate the distance X(", x,
                         ") nearer the answer, and the depth as the critical "
                         "depth of the discharge q* x there"});
    }

    /// Manning's formula is given |Sf|, so the equations also have a root at which friction drives the flow.
    void warn_of_false_root(real Sf) const {
        if (Sf < 0 && n > 0)
            warn("no flow has this root of the equations: Sf is negative. Try other guesses.");
    }
};

} // namespace thalweg
