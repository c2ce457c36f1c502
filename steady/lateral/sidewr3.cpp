// SIDEWR3: how a side weir in a tapering reach divides a discharge, with uniform flow downstream of it.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/lateral_flow.hpp"
#include "hydraulics/root_checks.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

struct WeirReach {
    int IOUT = 0;
    real TOL = 0; ///< accuracy of the integrator
    real ERR = 0; ///< tolerance of the Newton iteration
    real Qu = 0;  ///< discharge that arrives
    Bed bed{};
    Trapezoid upstream{};
    Trapezoid downstream{};
    real L = 0;   ///< length of the weir
    real W = 0;   ///< height of its crest
    real Cd = 0;  ///< its coefficient, the factor 2/3 included
    int PRNT = 0; ///< steps from row to row

    /// The weir is marched upstream in steps of one foot or metre.
    Steps steps() const {
        return Course{.from = L, .to = 0, .step = -1, .last = LastStep::shortened, .step_name = "the step along L"};
    }

    /// Returns the flow at the head of the weir, given the depth and the discharge at its end.
    FlowStation trace(real Yo2, real Qd, Callback<void(const FlowStation&)> row) const {
        const Outlet weir{Outlet::Kind::weir, Cd * std::sqrt(2 * bed.units.g), W};
        OutflowProfile profile({{Taper::between(upstream, downstream, L), bed}, weir}, L, Yo2, Qd);
        const auto slope = [&](real x, real Y) { return profile(x, std::max(Y, 0.01F)); };
        return profile.trace(steps(), by_odesol(slope, {.err = TOL, .h1 = -0.05F, .hmin = 1.0E-5F}, where_critical),
                             row);
    }
};

WeirReach ask_for_reach() {
    WeirReach reach;
    auto& [IOUT, TOL, ERR, Qu, bed, upstream, downstream, L, W, Cd, PRNT] = reach;
    real g{};
    ask(" GIVE:IOUT,TOL,ERR,Qu,FN,SO,B1,FM1,B2,FM2,L,W,Cd,g,PRNT", //
        IOUT, TOL, ERR, Qu, bed.n, bed.So, upstream.b, upstream.m, downstream.b, downstream.m, L, W, Cd, g, PRNT);
    bed.units = units_from_gravity(g);
    require_positive("g", g);
    require_positive("TOL", TOL);
    require_positive("Qu", Qu);
    require_positive("FN", bed.n);
    require_positive("SO", bed.So);
    require_section("B1", "FM1", upstream);
    require_section("B2", "FM2", downstream);
    require_positive("L", L);
    require_not_negative("W", W);
    require_not_negative("Cd", Cd);
    require_at_least("PRNT", PRNT, 1);
    return reach;
}

void write_profile(const WeirReach& reach, real Yo2, real Qd) {
    write(reach.IOUT, "'     x       Y    acc. q*  av. q*           X1        X2',/,1X,57('-')");
    long count = 0;
    FlowStation above; // the station of the row above
    reach.trace(Yo2, Qd, [&](const FlowStation& at) {
        const bool first = count == 0;
        if (count++ % reach.PRNT != 0 && at.x != 0)
            return;
        if (!first)
            write(reach.IOUT, "F8.2,3F8.3,'  betw.',F8.2,' &',F8.2", at.x, at.water.Y, std::abs(at.lost),
                  std::abs((at.lost - above.lost) / (at.x - above.x)), above.x, at.x);
        above = at;
    });
}

} // namespace

void sidewr3_main() {
    const WeirReach reach = ask_for_reach();
    std::array<real, 3> X{};
    const real &Qd = X[0], &Y1 = X[1], &Yo2 = X[2];
    ask(" GIVE guess for: Qd,Y1,Yo2", X);
    require_positive("Qd", Qd);
    require_depth("Y1", reach.upstream.at(Y1));
    require_depth("Yo2", reach.downstream.at(Yo2));

    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        const FlowStation head = reach.trace(Yo2, Qd, no_row);
        F[0] = reach.downstream.at(Yo2).uniform_residual(Qd, reach.bed.n, reach.bed.So, reach.bed.units.CM);
        F[1] = Y1 - head.water.Y;
        F[2] = reach.Qu - Qd + head.lost;
    };
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT=',I3,' SUM=',E12.5,3F10.3", pass.count, pass.correction, X);
    };
    const Iteration outcome =
        newton(X, fun,
               {.what = "the flow along the weir",
                .tolerance = reach.ERR,
                .on_failure = "the guesses lead nowhere: the profile along the weir from Yo2 most likely turns "
                              "critical. Try a Yo2 nearer the normal depth of Qd",
                .solver = eliminate,
                .after = trace});
    if (outcome.settled) { // each equation within 5 % of the size of its terms
        std::array<real, 3> F{};
        fun(X, F);
        const real uniform_size = reach.bed.n * Qd * two_thirds_power(reach.downstream.at(Yo2).P);
        judge_root<real>({{"Qd", Qd}, {"Y1", Y1}, {"Yo2", Yo2}},
                         {{F[0], uniform_size}, {F[1], Y1}, {F[2], reach.Qu}}, {.tolerance = far_from_root});
    }

    write_profile(reach, Yo2, Qd);
    write(reach.IOUT, "' Qd =',F10.2,' Y1 =',F10.3,' Yo2 =',F10.3", Qd, Y1, Yo2);
}

} // namespace thalweg
