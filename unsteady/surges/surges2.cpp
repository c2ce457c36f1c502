// SURGES2: the fronts above and below a gate in a trapezoidal channel, just after it has dropped.
#include "hydraulics/channel_checks.hpp"
#include "unsteady/surges/dropped_gate.hpp"

namespace thalweg {

// Y2 is given, not solved for: the seven unknowns are the other depths, the velocities and the
// speeds of the two fronts.
void surges2_main() {
    int IOUT{};
    real g{}, Yo1{}, Vo1{}, Yo2{}, Vo2{}, Y2{};
    Trapezoid section;
    ask(" Give: g,b,m,Yo1,Vo1,Yo2,Vo2,Y2,IOUT", g, section.b, section.m, Yo1, Vo1, Yo2, Vo2, Y2, IOUT);
    require_positive("g", g);
    require_section("b", "m", section);
    require_depth("Yo1", section.at(Yo1));
    // Yo2 also sets the step of the table below, which is positive only if Yo2 exceeds 0.01.
    require_tabulated("Yo2", Yo2);
    require_depth("Y2", section.at(Y2));

    Vector<7> X{};
    ask(" Give guesses for: Y1, V1, V2, Y3, V3, Wu, Wd", X);
    require_guessed_depths(X[0], X[3]);
    // 199 steps of dY cover the range from 0.01 to Yo2: for Yo2 = 4.01, dY is about 0.0201.
    const DroppedGate gate{.section = section,
                           .g = g,
                           .table = StageTable(section, g, {.dY = (Yo2 - 0.01F) / 199}),
                           .upstream = {section.at(Yo1), Vo1},
                           .downstream = {section.at(Yo2), Vo2},
                           .Y2 = Y2};
    gate.solve_drop(X);

    // Two characters for each unknown, in the order of X.
    constexpr std::string_view names = "Y1V1V2Y3V3WuWd";
    if (IOUT != screen)
        write_named(IOUT, names, X);
    write_named(screen, names, X);
}

} // namespace thalweg
