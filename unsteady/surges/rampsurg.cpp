// RAMPSURG: the surge above a gate in a rectangular channel, while the gate's discharge falls at a constant rate.
// x runs upstream from the gate: the surge's speed v is positive, and the flow towards the gate is negative.
#include "hydraulics/simple_wave.hpp"
#include "unsteady/surges/equations.hpp"

namespace thalweg {
namespace {

/// The items of the prompt.
struct Data {
    real Yo = 0, Vo = 0; ///< the undisturbed flow, typed with either sign
    real Yd = 0;         ///< depth below the gate at t = 0
    int IOUT = 0;
    Clock clock;
    real dqdt = 0;
    real g = 0;

    /// Continuity and momentum of a surge of speed v, with the flow (Y2, V2) behind it.
    Balances<2> surge(real Y2, real V2, real v) const {
        const Flow ahead{unit_width.at(Yo), -std::abs(Vo)};
        const real ratio = Y2 / Yo;
        const real relative_speed = v - ahead.V;
        // (Y2/Yo + 1)(Y2/Yo)/2 against (|Vo| + v)²/(g Yo)
        return {continuity_of(ahead, {unit_width.at(Y2), -std::abs(V2)}, v),
                {rectangle_front_residual(Yo, Y2, relative_speed, g),
                 (ratio + 1) * ratio / 2 + relative_speed * relative_speed / (g * Yo)}};
    }
};

/// The flow at one time.
struct State {
    Vector<6> X; ///< Y2, V2 and v; the depth and velocity just above the gate; Yd
    real x;      ///< how far the surge has come
    real qd;     ///< the discharge through the gate
};

State steady_surge(const Data& data) {
    const FlowArea jet = unit_width.at(data.Yd);
    const auto fun = [&](const Vector<3>& trial) -> Balances<3> {
        const auto [Y2, V2, v] = trial;
        const auto [continuity, momentum] = data.surge(Y2, V2, v);
        return {continuity, momentum, gate_loss_of({unit_width.at(Y2), V2}, jet, data.g)};
    };
    Vector<3> X{1.2F * data.Yo, 0.55F * std::abs(data.Vo), unit_width.at(data.Yo).celerity(data.g)};
    const Iteration outcome = solve(X, fun, {.what = "the steady surge", .tolerance = 1.0E-5F, .limit = 20});

    const auto [Y2, speed, v] = X;
    const real V2 = -std::abs(speed);
    require_true_root(outcome, v > 0 && gate_controls(unit_width.at(Y2), jet, Y2 * V2, data.g),
                      "no surge was found that runs upstream from a gate in control: Yd may be too large");
    judge_settled(outcome, {{"Y2", Y2}}, fun(X), "Try another Yd.");
    return {.X = {Y2, V2, v, Y2, V2, data.Yd}, .x = 0, .qd = Y2 * V2};
}

State take_step(const Data& data, const State& steady, const State& old, real t) {
    const real g = data.g;
    const real rate = std::abs(data.dqdt);
    const SimpleWave wave(steady.X[0], steady.X[1], g);
    State now{.X = old.X, .x = old.x, .qd = steady.qd + rate * t};
    require_open_gate(now.qd, steady.qd, t);

    const auto fun = [&](const Vector<6>& trial) -> Balances<6> {
        const auto [Y2, V2, v, Yg, Vg, Yd] = trial;
        const auto [continuity, momentum] = data.surge(Y2, V2, v);
        const Flow approach{unit_width.at(Yg), Vg};
        const real c2 = rectangle_stage(Y2, g), cg = rectangle_stage(Yg, g);
        return {continuity,
                momentum,
                {(V2 - c2) - (Vg - cg), std::abs(V2) + c2 + std::abs(Vg) + cg},
                sum_of({t, -(now.x / wave.speed(unit_width.at(Y2).celerity(g))), -((Y2 * V2 - steady.qd) / rate)}),
                sum_of({approach.discharge(), -now.qd}),
                sum_of({approach.specific_energy(g), -unit_width.at(Yd).specific_energy(now.qd, g)})};
    };
    // The position follows v from pass to pass, and stands still while the Jacobian is formed.
    const auto advance = [&] { now.x = old.x + now.X[2] * data.clock.Dt; };
    const auto trace_line = [](const Iteration& pass) { say(" NCT", pass.count, pass.correction); };

    // The jet thins with its discharge. From its old depth the search could reach the subcritical root.
    auto& [Y2, V2, v, Yg, Vg, Yd] = now.X;
    Yd *= now.qd / old.qd;
    const Iteration outcome =
        solve(now.X, fun,
              {.what = "the surge", .tolerance = 1.0E-5F, .limit = 20, .before = advance, .after = trace_line});
    advance();
    const bool fed = surge_is_fed(data.Yo, old.X[0], Y2);
    require_true_root(outcome, fed && V2 < 0 && gate_controls(unit_width.at(Yg), unit_width.at(Yd), now.qd, g),
                      "at t = ", t, " no flow was found that the gate controls: try a shorter DELT");
    // A surge that has come no way from the gate has passed through it.
    judge_settled(outcome, {{"Y2", Y2}, {"Yo", Yg}, {"Yd", Yd}, {"x", now.x}}, fun(now.X),
                  sentence({"At t = ", t, ", try a shorter DELT."}));
    return now;
}

} // namespace

void rampsurg_main() {
    Data data;
    ask(" Give: Yo,Vo,Yd,IOUT,NT,DELT,dqdt,g", //
        data.Yo, data.Vo, data.Yd, data.IOUT, data.clock.steps, data.clock.Dt, data.dqdt, data.g);
    require_positive("g", data.g);
    require_positive("Yo", data.Yo);
    require_nonzero("Vo", data.Vo);
    require_positive("Yd", data.Yd);
    data.clock.check("DELT");
    if (data.clock.steps > 0)
        require_nonzero("dqdt", data.dqdt);

    const State steady = steady_surge(data);
    write(data.IOUT,
          "' Steady Solution: Y2=',F8.3,' V2=',F8.3,' v=',F8.3,/,' Yo=',F8.3,' Vo=',F8.3,' Yd=',F8.3,' qd=',F9.3",
          std::span(steady.X).first(3), data.Yo, data.Vo, data.Yd, steady.qd);
    write(data.IOUT,
          "1X,76('-'),/,' Time     Y2       V2       v        Yo       Vo        Yd       x      qd',/,1X,76('-')");

    State now = steady;
    for (int K = 0; K <= std::max(data.clock.steps, 0); ++K) {
        const real t = data.clock.time(K);
        if (K > 0)
            now = take_step(data, steady, now, t);
        write(data.IOUT, "F5.1,6F9.3,F9.1,F9.3", t, now.X, now.x, now.qd);
    }
}

} // namespace thalweg
