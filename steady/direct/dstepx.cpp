// DSTEPX: direct steps in a trapezoidal channel, from a given station.
#include "platform/console.hpp"
#include "steady/direct/direct_step.hpp"

namespace thalweg {

void dstepx_main() {
    DirectSteps steps;
    // These are references to the members of steps, bound by position; reordering the members of
    // DirectSteps would silently swap the inputs.
    auto& [section, bed, Q, YB, YE, XB] = steps;
    real g{};
    int No{}, IOUT{};
    ask(" YB,YE,Q,b,m,n,So,XB,g,No,IOUT", YB, YE, Q, section.b, section.m, bed.n, bed.So, XB, g, No, IOUT);
    // g has no member of its own in steps, so complete receives it and derives the units.
    steps.complete(g, "YB", "YE");
    const std::vector<DepthStation> stations = counted_stations(steps, No);

    write(IOUT, "' Q =',F8.2,'  b =',F8.2,'  m =',F6.2,' n =',F7.4,'  So =',F10.6", //
          Q, section.b, section.m, bed.n, bed.So);
    write_step_table(IOUT, "   Y         E     Del E      Sf      Sfav    Del x      x", stations);
}

} // namespace thalweg
