/*
 * Gives the flow area of the circular barrel at a depth or head, and solves for the half angle at
 * which a condition on that area holds. Above the crown at() keeps a sliver of free surface, while
 * under_head() fills the circle and adds pressure. critical_depth() passes its condition to
 * search(), as outside callers can.
 */
#include "steady/culverts/barrel.hpp"

#include <algorithm>

namespace thalweg {

void Barrel::check() const {
    require_positive("D", D());
    require_positive("L", L);
    require_not_negative("Ke", Ke);
    require_positive("g", g());
}

FlowArea Barrel::at(real Y, real cosine_above_crown) const {
    FlowArea water = Y > D() ? circle.at_angle(std::acos(cosine_above_crown)) : circle.at(Y);
    // The area stops growing above the crown, but Y still carries the full head.
    water.Y = Y;
    return water;
}

FlowArea Barrel::under_head(real Y) const {
    if (Y < D())
        return circle.at(Y);
    FlowArea water = circle.full();
    water.Y = Y;
    // Head above the crown presses evenly on the whole section: 2 above it, with A = 3, adds 6.
    water.Mp += water.A * (Y - D());
    return water;
}

real Barrel::critical_depth_estimate(real Q) const {
    return D() * std::pow(square(Q / square(D())) / (g() * D()), 0.254F);
}

real Barrel::critical_depth(real Q, real estimate, real tolerance, Role role) const {
    // Without flow the logarithm below has no finite value.
    if (Q == 0)
        return 0;
    // Q² T/g - A³ has a false root at the invert, to which a low estimate leads. ln Fr² falls all the way up.
    const auto log_froude = [&](const FlowArea& water) { return std::log(water.froude_squared(Q, g())); };
    const SecantOptions options{.what = "the critical depth", .tolerance = tolerance, .role = role};
    return circle.at_angle(search(estimate, log_froude, options).alpha).Y;
}

Barrel::Search Barrel::search(real estimate, Callback<real(const FlowArea&)> F, SecantOptions options) const {
    constexpr real crown = std::numbers::pi_v<real>;
    // Limit, increment and update replace whatever the caller set.
    options.limit = 30;
    options.increment = {.relative = -0.01}; // backward, so that it cannot pass the crown
    // A step goes at most halfway to the invert or crown, so alpha stays between 0 and pi: from
    // 2.0, a step to 5.0 ends at 2.57.
    options.update = [=](real alpha, real d) { return std::clamp(alpha - d, alpha / 2, (alpha + crown) / 2); };

    real alpha = circle.half_angle(std::min(estimate, 0.99F * D()));
    const auto residual = [&](real angle) { return F(circle.at_angle(angle)); };
    const Iteration outcome = alternating_secant(alpha, residual, options);
    return {alpha, outcome};
}

} // namespace thalweg
