// LINQFLOW and SPILLOUT: a channel whose discharge is withdrawn evenly, down to 0, over the length FL.
#pragma once

#include "platform/real.hpp"

#include <string_view>

namespace thalweg {

/// What tells the two programs apart.
struct WithdrawalForm {
    real froude_factor;              ///< k in the denominator 1 - k Fr²
    real hmin;                       ///< the smallest step of the integrator
    std::string_view singular_depth; ///< the depth at which the denominator vanishes, as a warning names it
    std::string_view singular_point; ///< where the denominator vanishes, for the message of the integrator
};

/// Asks for the data and writes the table.
void solve_linear_withdrawal(const WithdrawalForm& form);

} // namespace thalweg
