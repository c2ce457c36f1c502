// SIDECHBC: how the inflow of a side channel divides, where its first end drains through a reach with a control.
#include "hydraulics/root_checks.hpp"
#include "steady/gutters/side_channel.hpp"

namespace thalweg {
namespace {

/// What holds at the far end of the outlet reach, where the depth is Yu.
struct Control {
    static constexpr int critical = 1;
    static constexpr int level = 2;
    static constexpr int channel = 3;

    int BC = 0;
    real WS = 0; ///< the given depth
    real S1 = 0; ///< the slope of the channel that follows

    void ask_for_details() {
        require_within("BC", BC, critical, channel);
        if (BC == level) {
            ask(" Give upstream ws-elevation", WS);
            require_positive("the ws-elevation", WS);
        } else if (BC == channel) {
            ask(" Give slope of upstream channel", S1);
            require_positive("the slope of the upstream channel", S1);
        }
    }

    /// The size of the terms of that residual.
    real size(const SideChannel& side, real Q1, real Yu) const {
        switch (BC) {
        case critical: return side.g * cube(side.section.at(Yu).A);
        case level: return WS;
        default: return side.uniform_size(Q1, Yu);
        }
    }

    real residual(const SideChannel& side, real Q1, real Yu) const {
        switch (BC) {
        case critical: return side.g * side.section.at(Yu).critical_residual(Q1, side.g);
        case level: return WS - Yu;
        default: return side.uniform_residual(Q1, Yu, S1);
        }
    }

    /// A profile cannot start at the critical depth itself.
    real starting_depth(real Yu) const { return BC == critical ? 1.1F * Yu : Yu; }
};

} // namespace

void sidechbc_main() {
    SideChannel side;
    Control control;
    real L1{};
    ask(" GIVE:IOUT,TOL,ERR,FN,SO,B,FM,L,L1,g,qs,Uq,Angle,BC(1= Yc,2=WS or 3=Channel)", //
        side.IOUT, side.TOL, side.ERR, side.FN, side.SO, side.section.b, side.section.m, side.L, L1, side.g,
        side.qs, side.Uq, side.Angle, control.BC);
    side.check();
    require_not_negative("L1", L1);
    control.ask_for_details();

    std::array<real, 5> X{};
    const real &Q1 = X[0], &Q2 = X[1], &Y1 = X[2], &Y2 = X[3], &Yu = X[4];
    ask(" GIVE guess for: Q1,Q2,Y1,Y2,Yu", X);
    require_depth("Y1", side.section.at(Y1));
    require_depth("Y2", side.section.at(Y2));
    require_depth("Yu", side.section.at(Yu));

    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        F[0] = Q1 + Q2 - side.qs * side.L;
        F[1] = control.residual(side, Q1, Yu);
        F[2] = side.uniform_residual(Q2, Y2, side.SO);
        F[3] = Y1 - side.depth_above_outlet(L1, Q1, control.starting_depth(Yu));
        F[4] = Y2 - side.far_depth(Q1, Y1);
    };
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT=',I2,' DIF=',E12.5,/,2F10.2,3F10.3", pass.count, pass.correction, X);
    };
    const Iteration outcome = newton(
        X, fun,
        {.what = "the flow in the side channel",
         .tolerance = side.ERR,
         .on_failure = "the guesses Q1,Q2,Y1,Y2,Yu lead nowhere: from them the iteration reaches a profile that "
                       "turns critical before the end of its reach. Try larger depths, or another share of qs L "
                       "for Q1 and Q2",
         .after = trace});
    // Either discharge may come out negative, water that enters at that end; each equation must hold within 5 %
    // of the size of its terms.
    if (outcome.settled) {
        std::array<real, 5> F{};
        fun(X, F);
        judge_root<real>({{"Y1", Y1}, {"Y2", Y2}, {"Yu", Yu}},
                         {{F[0], side.qs * side.L},
                          {F[1], control.size(side, Q1, Yu)},
                          {F[2], side.uniform_size(Q2, Y2)},
                          {F[3], Y1},
                          {F[4], Y2}},
                         {.tolerance = far_from_root});
    }

    write(side.IOUT, "' Q1 =',F10.2,' Q2 =',F10.2,' Y1 =',F10.2,' Y2 =',F10.2,' Yu =',F10.2", X);
}

} // namespace thalweg
