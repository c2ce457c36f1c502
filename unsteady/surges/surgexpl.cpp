// SURGEXPL: the surge below a gate after a sudden change of its discharge, with the position advanced explicitly.
#include "unsteady/surges/release.hpp"

namespace thalweg {

// Each step fixes the position first and then solves for w, Y2 and Q2 there, so three equations
// suffice.
void surgexpl_main() {
    Release release(" Celerity =");
    const Clock& clock = release.clock();
    real x = 0;
    const auto row = [&](real t, const Vector<3>& surge) {
        write(results_unit, "I5,F8.1,2F8.3,F8.2,2F8.3", whole_part(t), x, surge, release.froude_numbers(surge));
    };
    write(results_unit, "/,' Time  Pos. x Wave V.    Y2     Q2     Fr1     Fr2',/,1X,53('-')");
    Vector<3> X = release.at_gate();
    row(0, X);

    const real& w = X[0];
    const auto fun = [&](const Vector<3>& trial) { return release.fun(trial, x); };
    const auto trace_line = [&](const Iteration& pass) { say(" NCT=", pass.count, pass.correction, X); };
    for (int K = 1; K <= clock.steps; ++K) {
        // w refers to X[0], so this uses the speed from the step before, or from the gate when K =
        // 1. It must precede the solve: fun sees x by reference, and the profile cannot be formed
        // at x = 0.
        x += w * clock.Dt;
        const Iteration outcome =
            solve(X, fun, {.what = "the surge", .tolerance = 1.0E-4F, .limit = 20, .after = trace_line});
        release.judge(outcome, K, X, [&] { return fun(X); });
        row(clock.time(K), X);
        release.ask_to_go_on(K, X);
    }
}

} // namespace thalweg
