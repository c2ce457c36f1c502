// What the Newton solves of these programs say when the guesses they start from lead nowhere.
#pragma once

#include "numlib/linear.hpp"

namespace thalweg {

/// `solveq` for a Newton correction. A singular matrix ends the run, as always, but also says that the equations
/// have no solution near the guesses, and why that most likely is.
void solve_near_guesses(Matrix J, std::span<real> F);

} // namespace thalweg
