// The dialogue and the iteration of the entrance programs in which the user chooses any two unknowns.
#pragma once

#include "hydraulics/variable_table.hpp"
#include "numlib/callback.hpp"

#include <functional>
#include <span>
#include <string>

namespace thalweg {

struct Entrance {
    std::string symbols{}; ///< those of a trapezoid. Up to Y they can be chosen; a C after it is always unknown
    real g = 0;
    real Ke = 0;   ///< the loss coefficient
    int shape = 0; ///< 0 for a trapezoid, 1 for a circle
    real start_C = 0;
};

/// Writes the residuals of the flow in the channel: one, or two where there is a C. The same type writes the size
/// of the terms of each, beside which a root must leave it small.
using ChannelEquations = Callback<void(const VariableTable&, std::span<real>)>;

/// Tells, before the search, whether the data of a problem leave its equations no solution that any guesses could
/// reach; if so, it has said why.
using HopelessData = std::function<bool(const VariableTable&, std::span<const int> unknowns)>;

/// Solves one problem after another: these equations together with H = Y + (1 + Ke) V²/(2g).
void solve_entrance_problems(Entrance entrance, ChannelEquations channel, ChannelEquations sizes,
                             const HopelessData& hopeless = {});

} // namespace thalweg
