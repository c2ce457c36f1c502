// SIDEFLOW: profile with lateral inflow, by one Runge-Kutta step from row to row.
#include "hydraulics/profile_depth.hpp"
#include "steady/lateral/inflow_table.hpp"

namespace thalweg {

void sideflow_main() {
    const InflowTable table = InflowTable::from_keyboard();
    // One step from row to row, with no control of its error, can go anywhere from the critical depth.
    const FlowStation& start = table.profile.start();
    warn_of_critical_start("Ybeg", start.water, start.Q, table.g);
    table.write_by([&](real x1, real x2, real Y) {
        rk4_step_scalar(x1, x2 - x1, Y, table.profile);
        return Y;
    });
}

} // namespace thalweg
