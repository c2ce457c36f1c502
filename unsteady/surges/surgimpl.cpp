// SURGIMPL: the surge below a gate after a sudden change of its discharge, with the position solved implicitly.
#include "unsteady/surges/release.hpp"

namespace thalweg {

// The position is a fourth unknown beside w, Y2 and Q2, so the surge's new speed helps to fix how
// far it has come.
void surgimpl_main() {
    Release release(" Celerity=");
    const Clock& clock = release.clock();
    const auto row = [&](real t, const Vector<3>& surge, real x) {
        write(results_unit, "I5,2F8.3,F8.2,F8.1,2F8.3", whole_part(t), surge, x, release.froude_numbers(surge));
    };
    write(results_unit, "/,' Time Wave V.    Y2     Q2       x      Fr1     Fr2',/,1X,53('-')");
    Vector<3> surge = release.at_gate();
    row(0, surge, 0);

    real x_prev = 0;
    for (int K = 1; K <= clock.steps; ++K) {
        const auto [w_prev, Y2_prev, Q2_prev] = surge;
        const auto fun = [&, w_prev = w_prev](const Vector<4>& trial) -> Balances<4> {
            const auto [w, Y2, Q2, x] = trial;
            const auto [continuity, momentum, profile] = release.fun({w, Y2, Q2}, x);
            // The surge moves with the mean of its old and new speeds: from x_prev = 100 with
            // w_prev = 12, w = 10 and Dt = 2 it reaches 122.
            return {continuity, momentum, profile, sum_of({(w + w_prev) * clock.Dt / 2, -x, x_prev})};
        };
        // The old speed gives the first position, which also takes the surge off x = 0 in the
        // first step.
        Vector<4> X{w_prev, Y2_prev, Q2_prev, x_prev + w_prev * clock.Dt};
        const auto trace_line = [&](const Iteration& pass) { say(" NCT=", pass.count, pass.correction, X); };
        const Iteration outcome =
            solve(X, fun, {.what = "the surge", .tolerance = 5.0E-4F, .limit = 20, .after = trace_line});

        const auto [w, Y2, Q2, x] = X;
        surge = {w, Y2, Q2};
        release.judge(outcome, K, surge, [&] { return fun(X); });
        // Must come after judge, because fun holds x_prev by reference and is evaluated there
        // again.
        x_prev = x;
        row(clock.time(K), surge, x);
        release.ask_to_go_on(K, surge);
    }
}

} // namespace thalweg
