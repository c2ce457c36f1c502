// The dialogue of LINEDCAN and CANALCST, which design one canal.
#pragma once

#include "hydraulics/unit_system.hpp"

namespace thalweg {

/// Asks for the type of profile, and returns its coefficient p.
double ask_profile_coefficient();

/// Asks for the data and the side slope, and writes the cheapest canal.
void design_one_canal(double p, const UnitSystem& units);

} // namespace thalweg
