/*
 * Finds the flow right after a gate drops, then follows it in time steps while the discharge
 * through the gate goes on changing. Both stages are small systems solved by Newton's method,
 * built from the conditions at the two fronts, the energy and discharge at the gate, and the wave
 * invariants V + w and V - w. The solution for the drop is the first state of the march. Each
 * later step takes the state before it both as its guess and as the place from which the fronts
 * move on, so the steps must run in order.
 */
#include "unsteady/surges/dropped_gate.hpp"

#include "hydraulics/simple_wave.hpp"

namespace thalweg {
namespace {

// Without a table the stage comes from the formula for a rectangle, so a gate in a section of
// another shape must carry a table.
real stage(const DroppedGate& gate, const Flow& flow) {
    return gate.table ? (*gate.table)(flow.water.Y) : rectangle_stage(flow.water.Y, gate.g);
}

/// V + w, which is constant between the upstream surge and the gate.
real upstream_invariant(const DroppedGate& gate, const Flow& flow) { return flow.V + stage(gate, flow); }

/// V - w, which is constant on either side of the downstream front.
real downstream_invariant(const DroppedGate& gate, const Flow& flow) { return flow.V - stage(gate, flow); }

/// invariant(one) - invariant(other), against the velocities and stages of both.
Balance<real> same_invariant(const DroppedGate& gate, real (*invariant)(const DroppedGate&, const Flow&),
                             const Flow& one, const Flow& other) {
    // The size adds magnitudes, so it serves both invariants alike. For V - w with V = 2, w = 20
    // on one side and V = 1, w = 19 on the other, the residual is -18 + 18 = 0 and the size 42.
    return {invariant(gate, one) - invariant(gate, other),
            std::abs(one.V) + stage(gate, one) + std::abs(other.V) + stage(gate, other)};
}

/// Solves a system of these programs, all of which have one tolerance, limit and trace.
template <std::size_t N, class Fun>
Iteration solve_traced(std::string_view what, Vector<N>& X, const Fun& fun, std::string_view on_failure = {},
                       const std::function<void()>& before = {}) {
    // X is captured by reference, so the line shows the unknowns as the pass has left them. The
    // format has room for the eleven of the closing gate.
    const auto trace_line = [&](const Iteration& pass) {
        write(screen, "' NCT=',I3,', SUM=',E12.5,/,11F9.3", pass.count, pass.correction, X);
    };
    return solve(X, fun,
                 {.what = what,
                  .tolerance = 1.0E-5F,
                  .limit = 30,
                  .on_failure = on_failure,
                  .before = before,
                  .after = trace_line});
}

/// The system just after the drop, from the user's guesses.
template <std::size_t N, class Fun>
Iteration solve_from_guesses(Vector<N>& X, const Fun& fun) {
    return solve_traced(
        "the flow after the drop", X, fun,
        "the guesses lead to no flow after the drop: try others, with Y1 above Yo1, Y3 above Y2, and "
        "Wu and Wd above 0");
}

// ---- Just after the drop ----

Balances<7> fun_drop(const DroppedGate& gate, const AfterDrop& s) {
    // In order: energy and discharge at the gate, the upstream surge, the downstream front, and
    // the simple wave beyond it. Wu counts positive upstream but the equations take speeds
    // positive downstream, hence the minus sign: with Wu = 3, water at V = 2 meets the surge at 2
    // + 3 = 5. The system of six unknowns picks these equations by index, so their order must not
    // change.
    return {sum_of({s.above.specific_energy(gate.g), -s.jet.specific_energy(gate.g)}),
            sum_of({s.above.discharge(), -s.jet.discharge()}),
            facing_front_of(gate.section, gate.upstream, s.above, -s.Wu, gate.g),
            continuity_of(gate.upstream, s.above, -s.Wu),
            facing_front_of(gate.section, s.jet, s.beyond, s.Wd, gate.g),
            continuity_of(s.beyond, s.jet, s.Wd),
            same_invariant(gate, downstream_invariant, s.beyond, gate.downstream)};
}

// Refuses a settled root whose surge does not run upstream, and only then measures the equations
// against their terms, which can warn but lets the run go on.
template <std::size_t N>
AfterDrop confirmed(const DroppedGate& gate, const Iteration& outcome, const AfterDrop& s,
                    const Balances<N>& equations) {
    require_surge_above_gate(outcome, s.above, s.jet.water, s.Wu, "guesses");
    judge_settled(outcome, {{"Y1", s.above.water.Y}, {"Y3", s.beyond.water.Y}}, equations, "Try other guesses.");
    if (gate.table)
        require_tabulated("Y3", s.beyond.water.Y);
    return s;
}

// ---- While the gate closes ----

Vector<11> unknowns_of(const WhileClosing& s) {
    // The order must match the names that state_of unpacks. Yod is left out because it follows
    // from the discharge and Vod.
    return {s.u2.water.Y, s.u2.V, s.wu,         s.ou.water.Y, s.ou.V, s.od.V,
            s.d2.water.Y, s.d2.V, s.d3.water.Y, s.d3.V,       s.wd};
}

/// The state that the unknowns stand for at the time t, when the gate passes Q.
WhileClosing state_of(const Trapezoid& section, real t, real Q, const Vector<11>& X) {
    const auto [Yu2, Vu2, wu, You, Vou, Vod, Yd2, Vd2, Y3d, V3d, wd] = X;
    // The depth below the gate is the one whose area passes Q at Vod: Q = 10 and Vod = 5 need an
    // area of 2. The jet therefore carries Q by construction, and only the flow above the gate
    // needs an equation for it. Xsu and Xsd stay 0 here and are set by take_step.
    return {.t = t,
            .u2 = {section.at(Yu2), Vu2},
            .ou = {section.at(You), Vou},
            .od = {section.at(section.depth_of_area(Q / Vod)), Vod},
            .d2 = {section.at(Yd2), Vd2},
            .d3 = {section.at(Y3d), V3d},
            .wu = wu,
            .wd = wd};
}

Balances<11> fun_closing(const DroppedGate& gate, const Closure& closure, const WhileClosing& s, real Xsu,
                         real Xsd) {
    // This turns Closure::discharge round to give a time: with Qo = 100 and dQdt = 2, a flow of 90
    // left the gate at t = 5. It divides by dQdt, which is why ask_closure refuses a rate of 0
    // when there are steps to take.
    const real g = gate.g;
    // The flow that reaches a front now left the gate at the time when the gate passed its discharge.
    const auto departure = [&](const Flow& flow) { return (closure.Qo - flow.discharge()) / closure.dQdt; };
    // The first five equations lead from the undisturbed flow through the upstream surge to the
    // gate, the next four from the jet through the downstream front to the old flow. The last two
    // time the waves from the gate: t is the travel time plus the departure. With Xsd = 60 and V +
    // c = 20 the travel takes 3, so at t = 8 the front receives the flow that left at t = 5.
    return {continuity_of(gate.upstream, s.u2, -s.wu),
            facing_front_of(gate.section, gate.upstream, s.u2, -s.wu, g),
            same_invariant(gate, upstream_invariant, s.u2, s.ou),
            sum_of({s.ou.discharge(), -closure.discharge(s.t)}),
            sum_of({s.ou.specific_energy(g), -s.od.specific_energy(g)}),
            same_invariant(gate, downstream_invariant, s.d2, s.od),
            continuity_of(s.d2, s.d3, s.wd),
            facing_front_of(gate.section, s.d2, s.d3, s.wd, g),
            same_invariant(gate, downstream_invariant, s.d3, gate.downstream),
            sum_of({s.t, -(Xsd / (s.d2.V + s.d2.water.celerity(g))), -departure(s.d2)}),
            sum_of({s.t, -(Xsu / (s.u2.water.celerity(g) - s.u2.V)), -departure(s.u2)})};
}

WhileClosing take_step(const DroppedGate& gate, const Closure& closure, const WhileClosing& old, real t) {
    const real Q = closure.discharge(t);
    // Checked before the solve, since the depth of the jet is found from Q and the equations need
    // water passing the gate.
    require_open_gate(Q, closure.Qo, t);

    // The positions follow the speeds from pass to pass, and stand still while the Jacobian is formed.
    Vector<11> X = unknowns_of(old);
    // Gives the residuals front positions to read; the hook below replaces them on its first call.
    WhileClosing now = old;
    const auto advance = [&] {
        now = state_of(gate.section, t, Q, X);
        // Measured from the old position, not the last trial, so that repeated passes do not add
        // up. The speed is that at the end of the step: from Xsu = 30 with wu = 4 and Dt = 2 the
        // surge reaches 38.
        now.Xsu = old.Xsu + now.wu * closure.clock.Dt;
        now.Xsd = old.Xsd + now.wd * closure.clock.Dt;
    };
    const auto fun = [&](const Vector<11>& trial) {
        return fun_closing(gate, closure, state_of(gate.section, t, Q, trial), now.Xsu, now.Xsd);
    };
    const Iteration outcome = solve_traced("the flow at the closing gate", X, fun, {}, advance);
    // The last pass has corrected X since the hook last ran, so the state and positions are
    // brought up to date with the root before they are judged and returned.
    advance();

    // A negative rate means a growing discharge, for which the surge may fall, so the test is
    // waived. Otherwise, over water of depth 5, a surge that was 6 deep may not drop to 5.99, as
    // the limit is 0.999 * 6 = 5.994.
    const bool fed = closure.dQdt < 0 || surge_is_fed(gate.upstream.water.Y, old.u2.water.Y, now.u2.water.Y);
    require_true_root(outcome, fed && now.wu > 0 && gate_controls(now.ou.water, now.od.water, Q, gate.g),
                      "at t = ", t, " no flow was found that the gate controls: try a shorter Delt");
    judge_settled(outcome,
                  {{"Yu2", now.u2.water.Y},
                   {"You", now.ou.water.Y},
                   {"Yod", now.od.water.Y},
                   {"Yd2", now.d2.water.Y},
                   {"Y3d", now.d3.water.Y}},
                  fun_closing(gate, closure, now, now.Xsu, now.Xsd),
                  sentence({"At t = ", t, ", try a shorter Delt."}));
    if (gate.table)
        require_tabulated("Yod", now.od.water.Y);
    return now;
}

} // namespace

// Here V2 is an unknown of its own, so all seven equations are used. X ends up holding the
// solution.
AfterDrop DroppedGate::solve_drop(Vector<7>& X) const {
    const auto state = [&](const Vector<7>& unknowns) -> AfterDrop {
        const auto [Y1, V1, V2, Y3, V3, Wu, Wd] = unknowns;
        return {{section.at(Y1), V1}, {section.at(Y2), V2}, {section.at(Y3), V3}, Wu, Wd};
    };
    const auto fun = [&](const Vector<7>& trial) { return fun_drop(*this, state(trial)); };
    const Iteration outcome = solve_from_guesses(X, fun);
    return confirmed(*this, outcome, state(X), fun(X));
}

// V2 follows from the discharge above the gate: in a channel of unit width, Y1 = 6, V1 = 1 and Y2
// = 1.5 give V2 = 4.
AfterDrop DroppedGate::solve_drop(Vector<6>& X) const {
    const auto state = [&](const Vector<6>& unknowns) -> AfterDrop {
        const auto [Y1, V1, Y3, V3, Wu, Wd] = unknowns;
        const Flow above{section.at(Y1), V1};
        return {above, Flow::of_discharge(section.at(Y2), above.discharge()), {section.at(Y3), V3}, Wu, Wd};
    };
    const auto fun = [&](const Vector<6>& trial) -> Balances<6> {
        const Balances<7> F = fun_drop(*this, state(trial));
        return {F[0], F[2], F[3], F[4], F[5], F[6]}; // F[1], the discharge through the gate, holds by itself
    };
    const Iteration outcome = solve_from_guesses(X, fun);
    return confirmed(*this, outcome, state(X), fun(X));
}

void DroppedGate::follow(const AfterDrop& start, const Closure& closure,
                         Callback<void(const WhileClosing&)> row) const {
    // At t = 0 both fronts are still at the gate, so the two states on each side of it coincide
    // and the distances are 0. The values stand in the order of the fields of WhileClosing.
    WhileClosing now{0, start.above, start.above, start.jet, start.jet, start.beyond, start.Wu, start.Wd};
    row(now);
    for (int K = 1; K <= closure.clock.steps; ++K) {
        now = take_step(*this, closure, now, closure.clock.time(K));
        require(now.Xsd >= 0, "by t = ", now.t, " the downstream jump has moved up to the gate and drowns it");
        row(now);
    }
}

void require_guessed_depths(real Y1, real Y3) {
    require_positive("Y1", Y1);
    require_positive("Y3", Y3);
}

void require_tabulated(std::string_view name, real Y) {
    constexpr real least = StageDepths{}.first;
    // The comparison is strict: a depth equal to the first one in the table is refused too.
    require(Y > least, name, " = ", Y, " lies below the stage table, which starts at ", least);
}

Closure ask_closure(std::string_view rate_name, const AfterDrop& start) {
    // Qo comes from the solved flow after the drop, which is what the gate passes when the closing
    // starts.
    Closure closure{.Qo = start.above.discharge()};
    ask(sentence({" Give: ", rate_name, ", Delt & Number of steps"}), closure.dQdt, closure.clock.Dt,
        closure.clock.steps);
    closure.clock.check("Delt");
    // With no steps the rate is never divided by, so 0 is accepted then.
    if (closure.clock.steps > 0)
        require_nonzero(rate_name, closure.dQdt);
    return closure;
}

void write_named(int unit, std::string_view names, std::span<const real> values) {
    // Value i takes the letters 2i and 2i + 1, so i = 2 in "Y1V1Y3" is labelled Y3. `names` must
    // hold a pair for every value, in the same order.
    for (std::size_t i = 0; i < values.size(); ++i)
        write(unit, "A3,' = ',F10.3", names.substr(2 * i, 2), values[i]);
}

void record_drop(int IOUT, std::string_view names, std::span<const real> values) {
    if (IOUT == screen)
        return;
    write(IOUT, "' Solution to conditions immediately after dropping gate'");
    write_named(IOUT, names, values);
}

void write_closing_heading(int unit) {
    write(unit, "118('-'),/,'  t     Yu2     Vu2      wu     You     Vou     Yod     Vod     Yd2     Vd2',"
                "'     Y3d     V3d      wd      Xsu     Xsd',/,118('-')");
}

void write_closing_row(int unit, const WhileClosing& now) {
    // The time goes into an integer column as its whole part: 2.5 is printed as 2. The order
    // follows the heading above.
    write(unit, "I4,12F8.3,2F9.1", whole_part(now.t), now.u2.water.Y, now.u2.V, now.wu, now.ou.water.Y, now.ou.V,
          now.od.water.Y, now.od.V, now.d2.water.Y, now.d2.V, now.d3.water.Y, now.d3.V, now.wd, now.Xsu, now.Xsd);
}

} // namespace thalweg
