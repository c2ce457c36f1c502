// LATINFLO: profile with lateral inflow, by Runge-Kutta steps of controlled size.
#include "steady/lateral/inflow_table.hpp"

namespace thalweg {

void latinflo_main() {
    const InflowTable table = InflowTable::from_keyboard();
    table.write_by(by_rukust(table.profile, 1.0E-6F, 1));
}

} // namespace thalweg
