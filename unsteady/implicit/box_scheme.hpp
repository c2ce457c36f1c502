// The box scheme of BOXSOLVE and BOXSOLV2.
//
// Each reach between two nodes gives an equation of momentum and one of continuity, written with the means of its
// two ends, with the weight THETA at the new time level and 1 - THETA at the old. Newton's method solves them
// together with the equation of the entrance and the condition at the outlet.
#pragma once

#include "unsteady/implicit/unsteady_record.hpp"

namespace thalweg {

inline constexpr int most_box_nodes = 50;

/// table(record, K) writes the flow of time step K.
using TableWriter = void (*)(const UnsteadyRecord&, int);

/// Marches through all time steps. `Real` is the precision in which the linear systems are solved.
template <class Real>
void boxsteps(UnsteadyRecord& record, TableWriter table);

} // namespace thalweg
