// DROPSURG: a gate drops in a rectangular channel and then goes on closing; the fronts above and below it.
#include "unsteady/surges/dropped_gate.hpp"

namespace thalweg {

void dropsurg_main() {
    int IOUT{};
    real Yo1{}, Vo1{}, Yo2{};
    // Unit width makes areas equal to depths and discharges those per unit width. No table is set,
    // so the stage is that of a rectangle.
    DroppedGate gate{.section = unit_width};
    ask(" Give: g,Yo1,Vo1,Yo2,Y2,IOUT", gate.g, Yo1, Vo1, Yo2, gate.Y2, IOUT);
    require_positive("g", gate.g);
    require_positive("Yo1", Yo1);
    require_not_negative("Vo1", Vo1);
    require_positive("Yo2", Yo2);
    require_positive("Y2", gate.Y2);
    gate.upstream = {unit_width.at(Yo1), Vo1};
    // The old flow is steady, so both sides carry one discharge: Yo1 = 5, Vo1 = 2 and Yo2 = 4 give
    // Vo2 = 2.5.
    gate.downstream = Flow::of_discharge(unit_width.at(Yo2), gate.upstream.discharge());

    Vector<6> X{};
    write(screen, "' Give guesses for (initial condition):',/,' Y1, V1, Y3, V3, Wu, Wd'");
    read(keyboard, X);
    require_guessed_depths(X[0], X[2]);
    const AfterDrop start = gate.solve_drop(X);
    // solve_drop has replaced the guesses in X by the solution.
    const auto [Y1, V1, Y3, V3, Wu, Wd] = X;
    constexpr std::string_view names = "Y1V1Y3V3WuWdY2V2";
    // Same order as the pairs in `names`; V2 is not among the unknowns and comes from the solved
    // jet.
    const std::array values{Y1, V1, Y3, V3, Wu, Wd, gate.Y2, start.jet.V};
    write_named(screen, names, values);
    record_drop(IOUT, names, values);

    const Closure closure = ask_closure("dq/dt", start);
    write_closing_heading(IOUT);
    gate.follow(start, closure, [&](const WhileClosing& now) { write_closing_row(IOUT, now); });
}

} // namespace thalweg
