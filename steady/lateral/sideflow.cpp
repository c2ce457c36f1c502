// SIDEFLOW: profile with lateral inflow, by one Runge-Kutta step from row to row.
#include "steady/lateral/inflow_table.hpp"

namespace thalweg {

void sideflow_main() {
    const InflowTable table = InflowTable::from_keyboard();
    table.write_by([&](real x1, real x2, real Y) {
        rk4_step_scalar(x1, x2 - x1, Y, table.profile);
        return Y;
    });
}

} // namespace thalweg
