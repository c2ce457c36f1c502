// What the section calculator shows of a solved problem, on the screen and in the user's files.
#pragma once

#include "sections/calculator/settings.hpp"
#include "sections/calculator/solution.hpp"

namespace thalweg {

void show_solution(const SectionProblem& p, const std::optional<SecondDepth>& second, const Settings& settings);

void begin_table(const SectionProblem& p, Settings& settings);
void show_table_row(const SectionProblem& p, const Settings& settings);
void end_table(Settings& settings);

} // namespace thalweg
