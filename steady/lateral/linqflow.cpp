// LINQFLOW: profile of a channel whose discharge falls linearly to 0, with the denominator 1 - Fr².
#include "hydraulics/march.hpp"
#include "platform/run.hpp"
#include "steady/lateral/linear_withdrawal.hpp"

namespace thalweg {

void linqflow_main() {
    solve_linear_withdrawal(
        {.froude_factor = 1, .hmin = 0, .singular_depth = "the critical depth", .singular_point = where_critical});
    stop();
}

} // namespace thalweg
