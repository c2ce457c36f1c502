// DSTEPTRP: direct steps in a trapezoidal channel, from the depth Y2 at x = 0 to the depth Y1.
#include "platform/console.hpp"
#include "steady/direct/direct_step.hpp"

namespace thalweg {

void dsteptrp_main() {
    DirectSteps steps;
    auto& [section, bed, Q, Y2, Y1, x2] = steps;
    real g{};
    int N{};
    ask(" Give:Q,b,m,n,So,Y1,Y2,N,g", Q, section.b, section.m, bed.n, bed.So, Y1, Y2, N, g);
    steps.complete(g, "Y2", "Y1");
    require_at_least("N", N, 1);
    const std::vector<DepthStation> stations = steps.stations(N);

    write(results_unit, "5X,'Y',7X,'E','     delE',6X,'Sf','   So-Sf','   del x',7X,'x',/,1X,56('-')");
    for (const DepthStation& at : stations) {
        if (&at != &stations.front())
            write(results_unit, "16X,F8.3,8X,F8.6,F8.1", at.dE, bed.So - at.Sfav, at.dx);
        write(results_unit, "2F8.3,8X,F8.6,16X,F9.0", at.Y, at.E, at.Sf, at.x);
    }
    stop();
}

} // namespace thalweg
