// BARSCRN: how much a bar screen in the bed of a mild channel takes out, with uniform flow downstream of it.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/lateral_flow.hpp"
#include "hydraulics/root_checks.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

/// The codes of ITYPE.
constexpr int rectangle = 1;
constexpr int trapezoid = 2;
constexpr int half_triangle = 3;

struct BarScreen {
    int IOUT = 0;
    real Q1 = 0; ///< discharge that arrives
    real L = 0;  ///< length of the screen
    real DX = 0; ///< step from row to row
    OutflowReach reach{};

    /// Improves Yn to the normal depth of Q2 at the end of the screen.
    void find_normal_depth(real& Yn, real Q2, Role role) const {
        require(Q2 > 0, "the iteration has led to Q2 = ", Q2,
                ": the screen may take all the flow, or try other guesses");
        const Bed& bed = reach.channel.bed;
        const auto f = [&](real Y) {
            return reach.channel.at(L, Y).uniform_residual(Q2, bed.n, bed.So, bed.units.CM);
        };
        // Far below its root f still rises, and the secant points to a negative depth.
        const auto stay_wet = [](real Y, real dY) { return dY < Y ? Y - dY : 2 * Y; };
        alternating_secant(Yn, f,
                           {.what = "the normal depth",
                            .limit = 30,
                            .role = role,
                            .increment = {.relative = 0.01},
                            .update = stay_wet});
    }

    /// Marches upstream from the depth Yn and the discharge Q2, and returns the flow at the head of the screen.
    FlowStation trace(real Yn, real Q2, Callback<void(const FlowStation&)> row) const {
        OutflowProfile profile(reach, L, Yn, Q2);
        const Course course{L, 0, -std::abs(DX), LastStep::shortened, "DX"};
        return profile.trace(course, by_rukust(std::cref(profile), 1.0E-4F, -0.1F), row);
    }
};

/// Asks how much the section changes over the length L.
Taper ask_for_taper(int ITYPE, const Trapezoid& head, real L) {
    Trapezoid change;
    switch (ITYPE) {
    case rectangle: ask(" Give change in b    ", change.b); break;
    case trapezoid: ask(" Give change in b & m", change.b, change.m); break;
    default: ask(" Give change in m    ", change.m);
    }
    require_section("b at the end", "m at the end", Trapezoid{head.b + change.b, head.m + change.m});
    return {head, change.b / L, change.m / L};
}

/// X receives the guesses for Y1 and Q2.
BarScreen ask_for_screen(std::span<real> X) {
    int IPRIS{}, ITYPE{};
    ask(" Give: 1=Prismatic C., or 0=not; and Type 1=rect, 2=trap, 3=1/2 triag.", IPRIS, ITYPE);
    require_within("Prismatic", IPRIS, 0, 1);
    require_within("Type", ITYPE, rectangle, half_triangle);

    int IOUT{};
    real Q1{}, L{}, b{}, m{}, n{}, So{}, DX{}, g{}, Cd{}, open_fraction{};
    const auto ask_with = [&](std::string_view prompt, auto&... dimensions) {
        ask(prompt, IOUT, Q1, L, dimensions..., n, So, DX, g, Cd, open_fraction, X);
    };
    switch (ITYPE) {
    case rectangle: ask_with(" Give:IOUT,Q1,L,b,n,So,DX,g,Cd,fac A,guess for Y1 & Q2  ", b); break;
    case trapezoid: ask_with(" Give:IOUT,Q1,L,b,m,n,So,DX,g,Cd,fac A,guess for Y1 & Q2", b, m); break;
    default: ask_with(" Give:IOUT,Q1,L,m,n,So,DX,g,Cd,fac A,guess for Y1 & Q2  ", m); require_positive("m", m);
    }
    require_positive("Q1", Q1);
    require_positive("L", L);
    if (ITYPE != half_triangle)
        require_positive("b", b);
    require_positive("n", n);
    require_positive("So", So);
    require_nonzero("DX", DX);
    require_positive("g", g);
    require_not_negative("Cd", Cd);
    require_not_negative("fac A", open_fraction);
    require_positive("Y1", X[0]);
    require_positive("Q2", X[1]);
    if (ITYPE == half_triangle) {
        ask(" Give width of grate", b);
        require_positive("the width of grate", b);
    }

    const bool is_gutter = ITYPE == half_triangle;
    const Trapezoid head{is_gutter ? 0 : b, m};
    const Taper taper = IPRIS == 1 ? Taper{head} : ask_for_taper(ITYPE, head, L);
    const TaperedChannel channel{taper, {n, So, units_from_gravity(g)}, is_gutter};
    return {IOUT, Q1, L, DX, {channel, bottom_grate(Cd, open_fraction, b, g)}};
}

} // namespace

void barscrn_main() {
    std::array<real, 2> X{};
    const real &Y1 = X[0], &Q2 = X[1]; // depth at the head of the screen, discharge that passes it
    const BarScreen bars = ask_for_screen(X);

    real Yn = 1.2F * Y1;
    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        bars.find_normal_depth(Yn, Q2, Role::trial);
        const FlowStation head = bars.trace(Yn, Q2, no_row);
        F[0] = Y1 - head.water.Y;
        F[1] = bars.Q1 - head.Q;
    };
    int NCT = 0;
    const auto update = [&](std::span<const real> d) {
        std::ranges::transform(X, d, X.begin(), std::minus());
        write(screen, "' NCT,Z1,Z2,X=',I3,4E12.5", ++NCT, d, X);
    };
    const Iteration outcome = newton(
        X, fun,
        {.what = "the flow over the screen",
         .tolerance = 1.0E-5F,
         .on_failure = "the guesses Y1 & Q2 lead nowhere: from them the iteration reaches a profile that turns "
                       "critical on the screen, or a screen that takes all the flow. Try a Q2 nearer Q1",
         .solver = eliminate,
         .update = update});
    if (outcome.settled) { // the depth within 5 % of Y1, the discharge within 5 % of Q1
        std::array<real, 2> F{};
        fun(X, F);
        judge_root<real>({{"Y1", Y1}, {"Q2", Q2}}, {{F[0], Y1}, {F[1], bars.Q1}}, {.tolerance = far_from_root});
    }

    bars.find_normal_depth(Yn, Q2, Role::result);
    write(bars.IOUT, "' Depth at Beg.=',F8.3,', Remain. Q=',F9.2,', Outflow=',F8.3", Y1, Q2, bars.Q1 - Q2);
    write(bars.IOUT, "'     x       Y       P       A       E       Q      q*       Fr',/,1X,63('-')");
    const real g = bars.reach.channel.bed.units.g;
    bars.trace(Yn, Q2, [&](const FlowStation& at) {
        write(bars.IOUT, "F8.2,F8.3,2F8.2,F8.3,F8.2,2F8.3", at.x, at.water.Y, at.water.P, at.water.A,
              at.water.specific_energy(at.Q, g), at.Q, at.q, at.water.froude(at.Q, g));
    });
}

} // namespace thalweg
