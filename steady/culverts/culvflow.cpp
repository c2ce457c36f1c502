// CULVFLOW: the discharge from a reservoir through a canal that ends at a box culvert under inlet control.
#include "steady/culverts/throat.hpp"

namespace thalweg {
namespace {

real entrance_depth(const ThroatProblem& problem, real Q, real Y2) {
    // The profile starts a little high, and more so where hardly any contraction keeps Y2 from the critical depth.
    const bool hardly_contracts = problem.section.m < 0.001F && 0.85F * problem.section.b < problem.B2;
    const real yfac = hardly_contracts ? 1.05F : 1.01F;

    const OdeSettings integrator{.err = problem.TOL, .h1 = -0.01F, .hmin = 1.0E-5F};
    const real near_entrance = problem.L / 20;
    const real y =
        profile_depth(problem.section, problem.bed, Q, yfac * Y2, {problem.L, near_entrance}, integrator);
    return profile_depth(problem.section, problem.bed, Q, y, {near_entrance, 0}, integrator);
}

} // namespace

void culvflow_main() {
    using enum ThroatProblem::Unknown;
    ThroatProblem problem = ThroatProblem::from_dialogue();
    const auto& X = problem.X;

    const auto profile = [&](real discharge, real depth) { return entrance_depth(problem, discharge, depth); };
    const auto trace = [&](const Iteration& pass) {
        say(" NCT=", pass.count, " SUM=", pass.correction, X[Y1], X[Y2], X[Q]);
    };
    problem.solve(profile, {.solver = eliminate<real>, .after = trace});
    write(problem.IOUT, "' Q =',F10.2,' Y1 =',F10.3,' Y2 =',F10.3,' Yc =',F10.3", X, problem.critical_depth(X[Q]));
}

} // namespace thalweg
