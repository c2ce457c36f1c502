// The drawing of the section calculator.
#pragma once

#include "sections/calculator/equations.hpp"

#include <string>

namespace thalweg {

/// Draws section 1 with the values of all variables, and waits for two lines. Gives the note that names the
/// drawing's file.
std::string drawsect(const SectionProblem& p);

} // namespace thalweg
