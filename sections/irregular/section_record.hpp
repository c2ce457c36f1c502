// The record that describes one irregular section: N, the unit for its table and LIN; then the N pairs x, z.
#pragma once

#include "hydraulics/level_table.hpp"

namespace thalweg {

/// Reads the next record, and writes its table, under the heading if there is one, to the unit that it names.
LevelTable build_section_table(std::string_view heading = {});

} // namespace thalweg
