// SIDECTRL: a half-triangular trough that collects an inflow and spills it over a free overfall at each end.
#include "hydraulics/root_checks.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"
#include "steady/gutters/street.hpp"

namespace thalweg {
namespace {

struct Trough {
    int IOUT = 0;
    real ERR = 0; ///< tolerance of the Newton iteration
    Street street{.hmin = 0.001F, .limits_Fr2 = true};
    real L = 0;
    real DX = 0; ///< step of the profiles
    real q = 0;  ///< inflow for each unit of length, q*

    /// The profiles from the ends, with their critical depths Yc, to the divide Xs. They start a little above Yc.
    Profile left(real Yc, real Xs) const { return street.along_gutter(dividing_at(Xs, q), 1.1F * Yc, 0, Xs, DX); }
    Profile right(real Yc, real Xs) const { return street.along_gutter(dividing_at(Xs, q), 1.1F * Yc, L, Xs, -DX); }
};

Trough ask_for_trough() {
    Trough trough;
    auto& [IOUT, ERR, street, L, DX, q] = trough;
    real g{};
    ask(" GIVE:IOUT,TOL,ERR,n,So,m,L,g,DX,q*", IOUT, street.TOL, ERR, street.n, street.So, street.m, L, g, DX, q);
    street.units = units_from_gravity(g);
    street.check();
    require_positive("L", L);
    require_positive("DX", DX);
    require_positive("q*", q);
    return trough;
}

void write_table(const Trough& trough, Profile profile, real Yc) {
    profile.front().water = trough.street.at(Yc);
    write(trough.IOUT, "'       x          Y         Q        E        A        Fr',/,1X,57('-')");
    trough.street.write_rows(trough.IOUT, without_direction(std::move(profile)));
}

} // namespace

void sidectrl_main() {
    const Trough trough = ask_for_trough();
    const Gutter section{trough.street.m};
    const real g = trough.street.units.g;

    std::array<real, 4> X{};
    real &Yc1 = X[0], &Yc2 = X[1], &Y0 = X[2], &Xs = X[3]; // depths at x = 0, at L and at the divide Xs
    ask(" GIVE guess for Position Xs", Xs);
    require(Xs != 0 && Xs != trough.L, "Xs must not be 0 or L: no flow would leave that end");
    Yc1 = section.critical_depth(Xs * trough.q, g);
    Yc2 = section.critical_depth((trough.L - Xs) * trough.q, g);
    Y0 = Yc1 + Yc2;
    say(" Guesses for x", X);

    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        F[0] = g * section.at(Yc1).critical_residual(Xs * trough.q, g);
        F[1] = g * section.at(Yc2).critical_residual((trough.L - Xs) * trough.q, g);
        F[2] = Y0 - end_depth(trough.left(Yc1, Xs));
        F[3] = Y0 - end_depth(trough.right(Yc2, Xs));
    };
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT=',I3,' SUM=',E12.6,/,4F10.3", pass.count, pass.correction, X);
    };
    const Iteration outcome = newton(
        X, fun,
        {.what = "the flow in the trough",
         .tolerance = trough.ERR,
         .on_failure = "the guess for Xs leads nowhere: from it the iteration reaches a profile that turns "
                       "critical or runs dry before the divide. Try L/2 on a level bed, and the less the steeper "
                       "it falls",
         .on_residuals = show_residuals,
         .after = trace});
    if (outcome.settled) { // each equation within 5 % of the size of its terms
        std::array<real, 4> F{};
        fun(X, F);
        judge_root<real>(
            {{"Yc1", Yc1}, {"Yc2", Yc2}, {"the depth at Q = 0", Y0}},
            {{F[0], g * cube(section.at(Yc1).A)}, {F[1], g * cube(section.at(Yc2).A)}, {F[2], Y0}, {F[3], Y0}},
            {.tolerance = far_from_root, .advice = "Try another guess for Xs."});
    }
    if (Xs < 0 || Xs > trough.L)
        warn("the divide lies outside the trough. Do not rely on the figures.");

    write(results_unit, "' Yc1=',F8.3,', Yc2=',F8.3,', Depth at Q=0',F8.3,' Xs=',F8.1", Yc1, Yc2, Y0, Xs);
    write_table(trough, trough.left(Yc1, Xs), Yc1);
    write_table(trough, trough.right(Yc2, Xs), Yc2);
}

} // namespace thalweg
