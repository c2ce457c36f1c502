// CHARPTS: the characteristic grid of CHARGRID, with the depth of an inner point taken from its celerity.
#include "unsteady/characteristics/grid.hpp"

#include <array>

namespace thalweg {
namespace {

/// The unknowns are x, t, c and V, with Y = c²/g.
GridPoint newton_solve_4(const GridChannel& channel, int j, const GridPoint& A, const GridPoint& B) {
    const auto head = [&](std::span<const real> U) {
        return channel.point(U[0], U[1], square(U[2]) / channel.bed.units.g, U[3], U[2]);
    };
    const auto residuals_4 = [&](std::span<const real> U, std::span<real> F) {
        crossing_residuals(channel, A, B, head(U), F);
    };
    const GridPoint guess = crossing_guess(channel, A, B);
    std::array unknowns{guess.x, guess.t, guess.wave.c, guess.wave.V};
    if (solve_point(j, unknowns, residuals_4)) {
        std::array<real, 4> F{};
        residuals_4(unknowns, F);
        judge_point(A.t < B.t ? A : B, head(unknowns), F);
    }
    return head(unknowns);
}

} // namespace

void charpts_main() { solve_grid(newton_solve_4, Columns::without_w); }

} // namespace thalweg
