// What the user of the section calculator has chosen in its menus.
#pragma once

#include "sections/calculator/equations.hpp"

#include <optional>

namespace thalweg {

// The solution file stays open while tables come and go, so each has a unit of its own.
inline constexpr int solution_unit = 3;
inline constexpr int table_unit = 4;

/// The answers to the questions about a table.
struct TablePlan {
    int varying = 0; ///< the number of the variable that is stepped
    double final_value = 0;
    int entries = 0;
};

struct Settings {
    bool english = true;
    int digits = 3;       ///< decimals of the results
    bool solFile = false; ///< solutions are copied to the solution file

    // Going back to the beginning resets the rest.
    std::optional<ChannelType> chan{};
    bool guessShown = false; ///< the menu shows the guess as ON
    bool guessAsk = false;   ///< the start value is asked for, as it also is for a table
    bool tableMode = false;  ///< the next solution is a table
    bool tableFile = false;  ///< which is copied to the table file
    bool headerDone = false; ///< that table has been begun
    TablePlan plan{};        ///< that of the last table

    int width() const { return digits + 8; }
};

} // namespace thalweg
