/*
 * Reads and checks the data of a canal that ends in a throat, then finds Q, Y1 and Y2 together by
 * Newton's method. The caller passes the integration of the profile in as entrance_depth, so solve
 * itself states only the energy balances at both ends and the match of the depths. X holds the
 * guesses before solve and its result afterwards.
 */
#include "steady/culverts/throat.hpp"

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/root_checks.hpp"

namespace thalweg {

ThroatProblem ThroatProblem::from_dialogue() {
    ThroatProblem p;
    real g{};
    ask(" GIVE:IOUT,TOL,ERR,FN,SO,B1,FM1,B2,H,L,g,KL,KE", //
        p.IOUT, p.TOL, p.ERR, p.bed.n, p.bed.So, p.section.b, p.section.m, p.B2, p.H, p.L, g, p.KL, p.KE);
    require_positive("TOL", p.TOL);
    require_not_negative("FN", p.bed.n);
    require_section("B1", "FM1", p.section);
    require_positive("B2", p.B2);
    require_positive("H", p.H);
    require_not_negative("L", p.L);
    require_positive("g", g);
    // solve takes g from the bed, so the units must be set before it runs.
    p.bed.units = units_from_gravity(g);

    ask(" GIVE guess for: Q,Y1,Y2", p.X);
    require_positive("Q", p.X[Q]);
    require_depth("Y1", p.section.at(p.X[Y1]));
    require_depth("Y2", p.section.at(p.X[Y2]));
    return p;
}

void ThroatProblem::solve(Callback<real(real, real)> entrance_depth, NewtonOptions options) {
    const real g = bed.units.g;
    // Each residual is a length. With KL = 0.2 the throat demands a specific energy of 1.6 Yc at
    // the end of the canal.
    const auto fun = [&](std::span<const real> at, std::span<real> F) {
        // In the throat the specific energy is 1.5 Yc and the velocity head 0.5 Yc.
        F[0] = section.at(at[Y2]).specific_energy(at[Q], g) - (1.5F + 0.5F * KL) * critical_depth(at[Q]);
        F[1] = H - section.at(at[Y1]).reservoir_level(at[Q], g, KE);
        F[2] = at[Y1] - entrance_depth(at[Q], at[Y2]);
    };
    options.what = "the flow in the canal";
    options.tolerance = ERR;
    options.on_failure =
        "the guesses lead nowhere: the profile from Y2 most likely turns critical in the canal. Try a Q "
        "nearer the answer or a larger Y2; a steep canal has no such flow, for it turns critical at "
        "its entrance";
    if (!newton(X, fun, options).settled)
        return;
    // The residuals are taken afresh at the final X, because judge_root weighs each of them
    // against H.
    std::array<real, 3> F{};
    fun(X, F);
    // A negative discharge has its own warning.
    if (X[Q] < 0 || judge_root<real>({{"Q", X[Q]}, {"Y1", X[Y1]}, {"Y2", X[Y2]}}, {{F[0], H}, {F[1], H}, {F[2], H}},
                                     {.tolerance = far_from_root}))
        warn_of_false_root("the canal", section.at(X[Y1]), X[Q], g);
}

} // namespace thalweg
