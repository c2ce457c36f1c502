// SPILLOUT: profile of a channel whose discharge falls linearly to 0, with the denominator 1 - 3 Fr².
#include "platform/run.hpp"
#include "steady/lateral/linear_withdrawal.hpp"

namespace thalweg {

void spillout_main() {
    solve_linear_withdrawal({.froude_factor = 3,
                             .hmin = 1.0E-8F,
                             .singular_depth = "the depth at which 1 - 3 Fr² vanishes",
                             .singular_point = "where 1 - 3 Fr² vanishes"});
    stop();
}

} // namespace thalweg
