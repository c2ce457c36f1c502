// SURGE3: the surge above a gate whose opening has changed, in a rectangular channel, in feet.
#include "unsteady/surges/bore.hpp"

namespace thalweg {

void surge3_main() {
    real V1{}, Y1{}, Y3{};
    Bore estimate;
    ask(" GIVE: V1,Y1,Y3,Y2,V2,V", V1, Y1, Y3, estimate.Y2, estimate.V2, estimate.vw);
    require_positive("Y1", Y1);
    require_positive("Y3", Y3);

    const Bore bore = find_bore(unit_width, {unit_width.at(Y1), V1}, unit_width.at(Y3), estimate, "V", 15);
    say(" SOL IS", bore.Y2, bore.V2, bore.vw);
}

} // namespace thalweg
