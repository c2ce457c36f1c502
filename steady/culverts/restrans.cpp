// RESTRANS: the discharge from a reservoir through a canal that ends in a rectangular throat.
#include "steady/culverts/throat.hpp"

namespace thalweg {

void restrans_main() {
    ThroatProblem problem = ThroatProblem::from_dialogue();
    problem.solve([&](real Q, real Y2) {
        const auto slope = slope_of_profile(problem.section, problem.bed, Q, Y2);
        const Stepper advance = by_verner(slope, problem.TOL, [](int /*ind*/) { end_run(1); });
        return advance(problem.L, 0, Y2);
    });
    write(problem.IOUT, "' Q =',F10.2,' Y1 =',F10.2,' Y2 =',F10.2", problem.X);
}

} // namespace thalweg
