#include "steady/gutters/guesses.hpp"

#include "platform/run.hpp"

namespace thalweg {

void solve_near_guesses(Matrix J, std::span<real> F) {
    // solveq finds the matrix singular only where a whole row is 0: one residual that no unknown moves.
    const FailureExplanation note("the equations have no solution near the guesses: one of them no longer changes "
                                  "with any unknown, most likely because a length, slope or other item lies far "
                                  "out of range. Check the data");
    by_solveq(J, F);
}

} // namespace thalweg
