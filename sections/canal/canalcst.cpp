// CANALCST: the lined canal of least cost, in metres or feet.
#include "platform/console.hpp"
#include "sections/canal/dialogue.hpp"

namespace thalweg {

void canalcst_main() {
    const double p = ask_profile_coefficient();
    int units = 0;
    ask(" Give 1 for SI units, or 2 for ES units", units);
    require(units >= 1, "the units must be 1 (SI) or 2 or more (ES), but are ", units);
    design_one_canal(p, units == 1 ? SI : ES);
}

} // namespace thalweg
