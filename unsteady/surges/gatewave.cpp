// GATEWAVE: the surge that a sluice gate sends up a channel to its reservoir, with the position solved implicitly.
#include "unsteady/surges/gated_channel.hpp"

namespace thalweg {
namespace {

void write_row(const GatedChannel& reach, real t, const Vector<5>& X) {
    const auto [v, Y2, Ye, Q, x] = X;
    const Flow ahead = reach.ahead(x);
    write(results_unit, "I7,3F8.3,F8.2,F8.1,3F8.3", whole_part(t), v, Y2, Ye, Q, x, Q / reach.channel().at(Y2).A,
          ahead.water.Y, ahead.V);
}

/// The surge as it leaves the gate, as the unknowns of a time step.
Vector<5> surge_at_gate(const GatedChannel& reach) {
    const Channel& channel = reach.channel();
    const Flow ahead = reach.ahead(reach.length());
    const auto fun_gate = [&](const Vector<3>& trial) {
        const auto [v, Y2, V2] = trial;
        // At the gate the surge has no profile behind it yet, so Y2 serves as Ye too, and three
        // unknowns are enough.
        return reach.front_and_gate(ahead, {channel.at(Y2), V2}, v, Y2);
    };

    const FlowArea guess = channel.at(1.1F * ahead.water.Y);
    Vector<3> X{ahead.water.celerity(channel.g()), guess.Y, reach.guessed_discharge() / guess.A};
    const auto trace_line = [&](const Iteration& pass) { say(" 2ND NCT=", pass.count, pass.correction, X); };
    const Iteration outcome = solve(
        X, fun_gate, {.what = "the surge at the gate", .tolerance = 5.0E-5F, .limit = 20, .after = trace_line});

    const auto [v, Y2, V2] = X;
    const real Q = channel.at(Y2).A * V2;
    // The time 0 makes a warning suggest another opening instead of a shorter Dt.
    reach.confirm(outcome, v, Y2, Y2, Q, fun_gate(X), 0);
    write(results_unit, "' Wave at gate, v=',F9.3,', Y2=',F8.3,',  V2=',F8.3", v, Y2, V2);
    return {v, Y2, Y2, Q, reach.length()};
}

} // namespace

void gatewave_main() {
    const GatedChannel reach(GatedChannel::Trace::shown);
    const Clock& clock = reach.clock();

    Vector<5> X = surge_at_gate(reach);
    write(results_unit, "/,'   Time    v       Y2      Ye     Q        x       V2      Y1      V1',/,1X,70('-')");
    write_row(reach, 0, X);

    real v_prev{}, x_prev{};
    const auto fun_step = [&](const Vector<5>& trial) -> Balances<5> {
        const auto [v, Y2, Ye, Q, x] = trial;
        // The steady flow ahead is looked up at the trial x, so it shifts with the surge during
        // the iteration.
        const Balances<4> F = reach.fun_step({v, Y2, Ye, Q}, reach.ahead(x), x);
        // The surge moves at the mean of its old and new speeds. From x_prev = 1000 with speeds 8
        // and 7.8 and Dt = 10, the residual vanishes at x = 921.
        return {F[0], F[1], F[2], F[3], sum_of({x_prev, -(v + v_prev) * clock.Dt / 2, -x})};
    };

    auto& [v, Y2, Ye, Q, x] = X;
    for (int K = 1; K <= clock.steps; ++K) {
        // fun_step holds references to v_prev and x_prev, so both must be saved before x is moved
        // and the solve overwrites v.
        v_prev = v;
        x_prev = x;
        // The old speed gives the first guess of the new place, 920 in that example. If this
        // already lies past the reservoir, the run stops before the solve.
        x -= v * clock.Dt;
        if (x < 0)
            stop();
        const Iteration outcome = solve(X, fun_step, GatedChannel::step_options());
        reach.confirm(
            outcome, v, Y2, Ye, Q, [&] { return fun_step(X); }, clock.time(K));
        write_row(reach, clock.time(K), X);
        if (K > 1)
            reach.write_profile(clock.time(K), Ye, Q, x);
    }
    if (x - v * clock.Dt < 0)
        stop();
}

} // namespace thalweg
