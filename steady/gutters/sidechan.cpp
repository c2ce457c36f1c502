// SIDECHAN: how the inflow of a side channel divides between its two ends, with normal depth at both.
#include "hydraulics/root_checks.hpp"
#include "steady/gutters/side_channel.hpp"

namespace thalweg {
namespace {

/// Solves for the corrections, and shows each row of the Jacobian with its residual, and then the corrections.
void solve_in_view(Matrix J, std::span<real> F) {
    for (int i = 0; i < J.n; ++i)
        write(screen, "1X,5F10.3", J(i, 0), J(i, 1), J(i, 2), J(i, 3), F[i]);
    by_solveq(J, F);
    write(screen, "1X,5F10.3", F);
}

} // namespace

void sidechan_main() {
    SideChannel side;
    ask(" GIVE:IOUT,TOL,ERR,FN,SO,B,FM,L,g,qs,Uq,Angle", //
        side.IOUT, side.TOL, side.ERR, side.FN, side.SO, side.section.b, side.section.m, side.L, side.g, side.qs,
        side.Uq, side.Angle);
    side.check();
    require_positive("qs", side.qs);

    std::array<real, 4> X{};
    const real &Q1 = X[0], &Q2 = X[1], &Y1 = X[2], &Y2 = X[3];
    ask(" GIVE guess for: Q1,Q2,Y1,Y2", X);
    require_depth("Y1", side.section.at(Y1));
    require_depth("Y2", side.section.at(Y2));

    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        F[0] = Q1 + Q2 - side.qs * side.L;
        F[1] = side.uniform_residual(Q1, Y1, side.SO);
        F[2] = side.uniform_residual(Q2, Y2, side.SO);
        F[3] = Y2 - side.far_depth(Q1, Y1);
    };
    const auto trace = [&](const Iteration& pass) { write(screen, "1X,5F10.3", X, pass.correction); };
    const Iteration outcome = newton(
        X, fun,
        {.what = "the flow in the side channel",
         .tolerance = side.ERR,
         .on_failure = "the guesses Q1,Q2,Y1,Y2 lead nowhere: from them the iteration reaches a profile that "
                       "turns critical before x = L. Try larger depths, or another share of qs L for Q1 and Q2",
         .solver = solve_in_view,
         .after = trace});
    // Each equation must hold within 5 % of the size of its terms; the sign of a discharge is the equations' own.
    if (outcome.settled) {
        std::array<real, 4> F{};
        fun(X, F);
        judge_root<real>({{"Y1", Y1}, {"Y2", Y2}},
                         {{F[0], side.qs * side.L},
                          {F[1], side.uniform_size(Q1, Y1)},
                          {F[2], side.uniform_size(Q2, Y2)},
                          {F[3], Y2}},
                         {.tolerance = far_from_root});
    }

    write(side.IOUT, "' Q1 =',F10.2,' Q2 =',F10.2,' Y1 =',F10.2,' Y2 =',F10.2", X);
}

} // namespace thalweg
