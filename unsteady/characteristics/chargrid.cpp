// CHARGRID: unsteady flow in a rectangular channel, at the points where its characteristics cross.
#include "unsteady/characteristics/grid.hpp"

namespace thalweg {

void chargrid_main() { solve_grid(newton_solve_5, Columns::with_w); }

} // namespace thalweg
