// DSTEPCIR: direct steps in a circular conduit that flows partly full.
#include "platform/console.hpp"
#include "steady/direct/direct_step.hpp"

namespace thalweg {

void dstepcir_main() {
    DirectSteps steps{.section = {.circular = true}};
    // The names refer to the members of steps in their order of declaration, so ask fills steps
    // directly, and D is another name for section.b.
    auto& [section, bed, Q, YB, YE, XB] = steps;
    real& D = section.b;
    real g{};
    int No{}, IOUT{};
    ask(" YB,YE,Q,D,n,So,XB,g,No,IOUT", YB, YE, Q, D, bed.n, bed.So, XB, g, No, IOUT);
    // circular is already set, so complete tests D and lets YB and YE reach it.
    steps.complete(g, "YB", "YE");
    const std::vector<DepthStation> stations = counted_stations(steps, No);

    write(IOUT, "' Q =',F8.2,'  D =',F8.2,' n =',F7.4,'  So =',F10.6", Q, D, bed.n, bed.So);
    write_step_table(IOUT, "   Y         E     Del E      Sf      Sfav         Del x      x", stations);
}

} // namespace thalweg
