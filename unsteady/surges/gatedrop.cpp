// GATEDROP: a gate drops in a trapezoidal channel and then goes on closing; the fronts above and below it.
#include "hydraulics/channel_checks.hpp"
#include "unsteady/surges/dropped_gate.hpp"

namespace thalweg {
namespace {

/// The supercritical flow with the same discharge and specific energy.
Flow alternate_flow(const Trapezoid& section, const Flow& flow, real g) {
    const real Q = flow.discharge();
    const real E = flow.specific_energy(g);
    // F is also zero at the upstream depth, since that flow has the same Q and E. The starting
    // depth decides which of the two roots is found.
    const auto F = [&](real Y) { return E - section.at(Y).specific_energy(Q, g); };

    // With all of E as velocity head, the depth lies a little below the root and well below the critical one.
    real Y = section.depth_of_area(Q / std::sqrt(2 * g * E));
    // In a rectangular channel of width 1 with g = 32.2, a depth of 4 and a velocity of 2 give Q =
    // 8 and E = 4.062. The start is then 8 / 16.17 = 0.495, close to the root at 0.530 and far
    // from the one at 4.
    alternating_secant(Y, F, {.what = "the downstream depth", .limit = 30, .increment = {.absolute = 0.01}});
    return Flow::of_discharge(section.at(Y), Q);
}

void write_uniform_flows(int IOUT, const Flow& up, const Flow& down) {
    write(IOUT,
          "' Uniform upstream and downstream conditions',/,' Yo1=',F7.3,' Vo1=',F7.3,' Ao1=',F7.2,' Qunif=',F8.2,"
          "' Yo2=',F7.3,' Vo2=',F7.3,' Ao2=',F8.2",
          up.water.Y, up.V, up.water.A, up.discharge(), down.water.Y, down.V, down.water.A);
    write(screen, "' Qunif=',F9.2,' Yo2=',F8.3,' Vo2=',F8.3", up.discharge(), down.water.Y, down.V);
}

void write_tables(int IOUT, const DroppedGate& gate, const AfterDrop& start, const Closure& closure) {
    write_closing_heading(IOUT);
    write(IOUT + 1,
          "84('-'),/,"
          "'  t    Au2     Qu2     Aou     Qou     Aod      Qod     Ad2     Qd2      A3d     Q3d',/,84('-')");
    gate.follow(start, closure, [&](const WhileClosing& now) {
        write_closing_row(IOUT, now);
        Values pairs;
        for (const Flow& flow : {now.u2, now.ou, now.od, now.d2, now.d3})
            pairs.insert(pairs.end(), {flow.water.A, flow.discharge()});
        // Five flows give ten numbers, in the order of the heading on this second unit. The unit
        // after IOUT is therefore taken as well.
        write(IOUT + 1, "I4,10F8.2", whole_part(now.t), pairs);
    });
}

} // namespace

void gatedrop_main() {
    int IOUT{};
    real g{}, Yo1{}, Vo1{};
    Trapezoid section;
    ask(" Give: g,b,m,Yo1,Vo1,IOUT", g, section.b, section.m, Yo1, Vo1, IOUT);
    require_positive("g", g);
    require_section("b", "m", section);
    require_depth("Yo1", section.at(Yo1));
    require_tabulated("Yo1", Yo1);
    require_positive("Vo1", Vo1);
    // The alternate depth is sought below the critical one, so the approach flow must lie above
    // it.
    require(Vo1 < section.at(Yo1).celerity(g), "Vo1 must be subcritical: below ", section.at(Yo1).celerity(g));

    DroppedGate gate{.section = section, .g = g, .upstream = {section.at(Yo1), Vo1}};
    gate.downstream = alternate_flow(section, gate.upstream, g);
    write_uniform_flows(IOUT, gate.upstream, gate.downstream);
    require_tabulated("Yo2", gate.downstream.water.Y);

    // The order is that of the prompt, which puts the two depths Y1 and Y3 at X[0] and X[3].
    Vector<7> X{};
    ask(" Give Y2 & guesses for: Y1, V1, V2, Y3, V3, Wu, Wd", gate.Y2, X);
    require_tabulated("Y2", gate.Y2);
    require_guessed_depths(X[0], X[3]);
    // The spacing grows with the upstream depth: Yo1 = 4 gives 3.99 / 133 = 0.03. `table` refers
    // to the object inside gate.table, so it holds only until that is replaced.
    const StageTable& table = gate.table.emplace(section, g, StageDepths{.dY = (Yo1 - 0.01F) / 133});
    for (const int unit : {IOUT, screen})
        write(unit, "' Largest depth for stage variable look-up table=',F9.2", table.depth(table.last()));

    const AfterDrop start = gate.solve_drop(X);
    // Each name takes two characters, in the order of X.
    constexpr std::string_view names = "Y1V1V2Y3V3WuWd";
    record_drop(IOUT, names, X);
    write_named(screen, names, X);
    write(IOUT, "' The flow rate past gate after instant drop, Qo=',F9.3", start.above.discharge());

    // The closure is asked for while the arguments are evaluated, so its prompt comes before any
    // table heading is written.
    write_tables(IOUT, gate, start, ask_closure("dQ/dt", start));
}

} // namespace thalweg
