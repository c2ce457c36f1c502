// The two menus of the section calculator.
#pragma once

#include "sections/calculator/settings.hpp"

namespace thalweg {

/// Sets the channel type, and the number of decimals if the user asks to.
void chanmenu(Settings& settings);

/// Gives the problem type, or ends the run. On the way the user may change any setting.
ProblemType probmenu(Settings& settings);

} // namespace thalweg
