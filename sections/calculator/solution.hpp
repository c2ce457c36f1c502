// How the section calculator finds its unknown: start values, the search for a sign change, and Newton's method.
#pragma once

#include "sections/calculator/equations.hpp"

#include <optional>

namespace thalweg {

/// Gives the unknown a start value of the program's own. There is none for a force balance (MOM2).
void choose_start(SectionProblem& p);

/// Starts from the user's value; where Y is a second unknown, the program still chooses its start.
void start_from(SectionProblem& p, double guess);

/// Where a step of a table has left the last solution above the crown of a pipe, brings it back inside.
void restart_inside(SectionProblem& p);

/// Solves by the closed formula, or from the present values. False if Newton's method does not converge.
bool solve(SectionProblem& p);

/// The other depth with the same specific energy or momentum function.
struct SecondDepth {
    bool subcritical;
    Water water;
};

/// None if the problem is of another kind, or if that depth lies above the crown of the pipe.
std::optional<SecondDepth> second_depth(SectionProblem p);

} // namespace thalweg
