// GATESURG: the surge that a sluice gate sends up a channel to its reservoir, with the position advanced
// explicitly.
#include "unsteady/surges/gated_channel.hpp"

namespace thalweg {

void gatesurg_main() {
    const GatedChannel reach(GatedChannel::Trace::hidden);
    const Channel& channel = reach.channel();
    const Clock& clock = reach.clock();

    real x = reach.length();
    const real Y_steady = reach.ahead(x).water.Y;
    // The guess takes deeper water behind the surge: a steady depth of 5 at the gate gives Y2 =
    // 5.7 and Ye = 6.
    Vector<4> X{1.2F * channel.at(1.2F * Y_steady).celerity(channel.g()), 1.14F * Y_steady, 1.2F * Y_steady,
                reach.guessed_discharge()};
    // These refer into X, so they show each new solution, which is also the next step's guess.
    const auto& [v, Y2, Ye, Q] = X;
    write(results_unit, "/,'   Time    x        v       Y2      Ye     Q        Y1      V1',/,1X,62('-')");

    for (int K = 0; K < clock.steps; ++K) {
        // At first the surge is at the gate, and the flow ahead is taken 0.1 upstream of it.
        const Flow ahead = reach.ahead(K == 0 ? x - 0.1F : x);
        const auto fun_step = [&](const Vector<4>& trial) { return reach.fun_step(trial, ahead, x); };
        const Iteration outcome = solve(X, fun_step, GatedChannel::step_options());
        reach.confirm(
            outcome, v, Y2, Ye, Q, [&] { return fun_step(X); }, clock.time(K));

        write(results_unit, "I7,F8.1,3F8.3,F8.2,2F8.3", whole_part(clock.time(K)), x, v, Y2, Ye, Q, ahead.water.Y,
              ahead.V);
        if (K > 0)
            reach.write_profile(clock.time(K), Ye, Q, x);
        // The speed just solved holds for the whole step: from x = 1000, v = 8 and Dt = 10 lead to
        // 920.
        x -= v * clock.Dt;
        if (x < 0)
            stop();
    }
}

} // namespace thalweg
