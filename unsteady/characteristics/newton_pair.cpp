/*
 * Builds the equations of one new grid point and solves them by Newton's method. segment_residuals
 * gives the path and the compatibility along one characteristic; a point at an end adds one
 * equation to such a pair, and an inner point joins two pairs and ties the celerity to the depth.
 * The solvers keep their unknowns in a plain array and rebuild a whole GridPoint from it at each
 * evaluation, so that friction slope follows the trial values. Only when solve_point reports a
 * settled search are the residuals evaluated once more at the root and passed to judge_point.
 */
#include "unsteady/characteristics/newton_pair.hpp"

#include "platform/value.hpp"

#include <array>
#include <vector>

namespace thalweg {
namespace {

/// F(0), F(1) := the residuals of the path and of the compatibility from `foot` to `head`.
void segment_residuals(const GridChannel& channel, Characteristic family, const GridPoint& foot,
                       const GridPoint& head, std::span<real> F) {
    const real dt = head.t - foot.t;
    F[0] = head.x - foot.x - family.speed(foot.wave, head.wave) * dt;
    F[1] = family.compatibility(foot.wave, head.wave, channel.bed, dt);
}

void residuals_5(const GridChannel& channel, const GridPoint& A, const GridPoint& B, const GridPoint& head,
                 std::span<real> F) {
    crossing_residuals(channel, A, B, head, F);
    // Four equations for five unknowns need this fifth: c² = gY in a rectangular section. With g =
    // 9.81 and c = 3.132 it asks for Y = 1.
    F[4] = head.Y - square(head.wave.c) / channel.bed.units.g;
}

/// At the reservoir.
void residuals_3a(const GridChannel& channel, const GridPoint& foot, const GridPoint& head, std::span<real> F) {
    segment_residuals(channel, C_minus, foot, head, F);
    const FlowArea water = channel.section.at(head.Y);
    F[2] = channel.H - water.entrance_level(water.A * head.wave.V, channel.bed.units.g, channel.KE);
}

/// At the outlet.
void residuals_3b(const GridChannel& channel, const GridPoint& foot, const GridPoint& head, std::span<real> F) {
    segment_residuals(channel, C_plus, foot, head, F);
    // The time of arrival is itself unknown, so the given value is interpolated afresh at each
    // trial head.t.
    F[2] = channel.outlet.residual(channel.section.at(head.Y), head.wave.V, channel.outlet.at(head.t));
}

} // namespace

GridPoint GridChannel::point(real x, real t, real Y, real V, real c) const {
    const FlowArea water = section.at(Y);
    // The friction slope comes from Y and the celerity from the caller, so the two may disagree
    // until a search has settled.
    return {x, t, Y, {V, c, 2 * c, water.signed_friction_slope(water.A * V, bed.n, bed.units.CM)}};
}

GridPoint GridChannel::point(real x, real t, real Y, real V) const {
    return point(x, t, Y, V, section.at(Y).celerity(bed.units.g));
}

void crossing_residuals(const GridChannel& channel, const GridPoint& A, const GridPoint& B, const GridPoint& head,
                        std::span<real> F) {
    segment_residuals(channel, C_plus, B, head, F);
    // The second pair goes to F[2] and F[3]; judge_point relies on this order of path, then
    // compatibility.
    segment_residuals(channel, C_minus, A, head, F.subspan(2));
}

GridPoint crossing_guess(const GridChannel& channel, const GridPoint& A, const GridPoint& B) {
    // Adding dt1 puts the guess after the mean time. With times 10 and 12 and dt1 = 3 it starts at
    // t = 14.
    return channel.point((A.x + B.x) / 2, (A.t + B.t) / 2 + channel.dt1, (A.Y + B.Y) / 2, (A.wave.V + B.wave.V) / 2,
                         (A.wave.c + B.wave.c) / 2);
}

// Rows must be exchanged: in uniform flow, and in still water, the compatibility does not depend on t.
bool solve_point(int j, std::span<real> U, Residuals<real> residuals) {
    // The floor keeps the increment from vanishing with an unknown that is 0, such as V in still
    // water.
    return newton(U, residuals,
                  {.what = sentence({"the search for point ", j}),
                   .tolerance = 1.0E-5F,
                   .limit = 20,
                   .increment = {.relative = 0.001, .floor = 0.001},
                   .solver = eliminate_with_exchanges})
        .settled;
}

void judge_point(const GridPoint& foot, const GridPoint& head, std::span<const real> F,
                 std::span<const Balance<real>> further) {
    const real speed = std::abs(head.wave.V) + head.wave.c;
    // For a step of 50 in x and 10 in t with V = 1 and c = 4, the run is 50 + 5 * 10 = 100, so a
    // path may miss by 5.
    const real run = std::abs(head.x - foot.x) + speed * std::abs(head.t - foot.t);
    std::vector<Balance<real>> equations;
    for (std::size_t k = 0; k + 1 < F.size(); k += 2)
        equations.insert(equations.end(), {{F[k], run}, {F[k + 1], speed}});
    equations.insert(equations.end(), further.begin(), further.end());
    const std::array<FlowingUnknown<real>, 2> unknowns{{{"the depth", head.Y}, {"the celerity", head.wave.c}}};
    judge_root<real>(unknowns, equations, {.tolerance = far_from_root, .advice = "Try a shorter time step."});
}

GridPoint newton_solve_5(const GridChannel& channel, int j, const GridPoint& A, const GridPoint& B) {
    const GridPoint guess = crossing_guess(channel, A, B);
    std::array unknowns{guess.x, guess.t, guess.wave.c, guess.wave.V, guess.Y};
    // The array holds x, t, c, V, Y, but point takes Y, V, c last; hence the indices 4, 3, 2.
    const auto head = [&](std::span<const real> U) { return channel.point(U[0], U[1], U[4], U[3], U[2]); };
    if (solve_point(j, unknowns,
                    [&](std::span<const real> U, std::span<real> F) { residuals_5(channel, A, B, head(U), F); })) {
        std::array<real, 5> F{};
        residuals_5(channel, A, B, head(unknowns), F);
        const std::array<Balance<real>, 1> critical{{{F[4], head(unknowns).Y}}};
        // The earlier foot has the longer time to the head, and both paths are measured against
        // its run.
        judge_point(A.t < B.t ? A : B, head(unknowns), std::span(F).first(4), critical);
    }
    return head(unknowns);
}

GridPoint newton_solve_3(const GridChannel& channel, int j, End end, const GridPoint& foot) {
    const real x = end == End::upstream ? 0 : channel.L;
    const auto residuals = end == End::upstream ? residuals_3a : residuals_3b;
    // x is fixed at the end and the celerity follows from the depth, which leaves three unknowns,
    // started from the foot's own flow.
    std::array unknowns{foot.t + channel.dt1, foot.wave.V, foot.Y};
    const auto head = [&](std::span<const real> U) { return channel.point(x, U[0], U[2], U[1]); };
    if (solve_point(j, unknowns,
                    [&](std::span<const real> U, std::span<real> F) { residuals(channel, foot, head(U), F); })) {
        std::array<real, 3> F{};
        residuals(channel, foot, head(unknowns), F);
        // The reservoir's equation holds within 5 % of H; the outlet's is left to its own condition.
        const std::array<Balance<real>, 1> level{{{F[2], channel.H}}};
        judge_point(foot, head(unknowns), std::span(F).first(2),
                    end == End::upstream ? std::span<const Balance<real>>(level)
                                         : std::span<const Balance<real>>{});
    }
    return head(unknowns);
}

} // namespace thalweg
