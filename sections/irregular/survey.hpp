// Reading the points of a surveyed section. The river profiles of steady/natural read theirs in the same way.
#pragma once

#include "hydraulics/level_table.hpp"

namespace thalweg {

/// The unit from which the programs read their surveys.
inline constexpr int survey_unit = 3;

/// Stops the run if a survey announces more than 20 points, and refuses fewer than 2.
void check_point_count(std::string_view name, int count);

/// One read of `count` pairs x, z.
std::vector<SurveyPoint> read_survey(int count);

} // namespace thalweg
