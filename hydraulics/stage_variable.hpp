// The stage variable of a trapezoid at any depth, from one dimensionless table.
#pragma once

#include "hydraulics/stage_table.hpp"

#include <optional>

namespace thalweg {

/// w = sqrt(g b/m) W(z), with the relative depth z = m Y/b and dW/dz = sqrt((2z + 1)/(z² + z)).
/// W is tabulated from z = 0.01 to 2 and follows its series outside. In a rectangle w = 2 sqrt(g Y).
class StageVariable {
public:
    /// The section has b > 0 and m >= 0.
    StageVariable(const Trapezoid& section, real g);

    real operator()(real Y) const;

private:
    real W(real z) const;

    Trapezoid section_;
    real g_;
    std::optional<StageTable> table_; ///< none for a rectangle
};

} // namespace thalweg
