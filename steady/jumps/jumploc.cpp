// JUMPLOC: the position x of a hydraulic jump and its two depths, by Newton's method on both profiles at once.
#include "hydraulics/profile_depth.hpp"
#include "hydraulics/root_checks.hpp"
#include "numlib/integrators.hpp"
#include "numlib/iteration.hpp"
#include "steady/jumps/jump_channel.hpp"

#include <array>

namespace thalweg {
namespace {

/// The depth at x of the profile that has the depth Y at the station `from`. The slope takes |y|, so that a trial
/// of the iteration beyond the channel may carry a profile on through the point where it runs dry; out there the
/// steps are not tested against dx/dy, which has its pole at that point: no row is printed from such a trial.
real depth_at(const JumpChannel& channel, real x, real from, real Y) {
    const auto slope = [&](real /*x*/, real y) {
        return depth_slope(channel.section.at(std::abs(y)), channel.bed, channel.Q);
    };
    const bool beyond_the_channel = x < 0 || x > channel.L;
    return odesol(Y, from, x,
                  {.err = 1.0E-6F, .h1 = 1, .hmin = 1.0E-4F, .nfirst = true, .pole_free = beyond_the_channel},
                  slope);
}

} // namespace

void jumploc_main() {
    int IOUT{};
    JumpChannel channel;
    std::array<real, 3> unknowns{}; // x, Y1, Y2
    channel.ask_for("Give:IOUT,Q,b,m,So,n,L,WS,Yb,g, Est x,Y1 & Y2", IOUT, channel.bed.units.g, unknowns);
    require_positive("Y1", unknowns[1]);
    require_positive("Y2", unknowns[2]);
    channel.settle_end_depths(IOUT);
    // The subcritical profile starts from WS, which may have been typed as the critical depth itself.
    warn_of_critical_start("WS", channel.section.at(channel.WS), channel.Q, channel.bed.units.g);

    const auto fun = [&](std::span<const real> X, std::span<real> F) {
        const real x = X[0], Y1 = X[1], Y2 = X[2];
        F[0] = channel.momentum(Y1) - channel.momentum(Y2);
        F[1] = Y1 - depth_at(channel, x, 0, channel.Yb);
        F[2] = Y2 - depth_at(channel, x, channel.L, channel.WS);
    };
    const auto trace = [&](const Iteration& pass) { say(pass.count, pass.correction, unknowns); };
    const Iteration outcome =
        newton(unknowns, fun,
               {.what = "the position of the jump",
                .tolerance = 0.002F,
                .on_failure = "the estimates lead nowhere: try an x nearer the entrance on a mild slope, "
                              "nearer the end on a steep one, or the position that TWOPROF finds",
                .after = trace});

    const auto [x, Y1, Y2] = unknowns;
    write(IOUT, "' x =',F10.2,' Y1 =',F10.2,' Y2 =',F10.2", x, Y1, Y2);
    if (!outcome.settled)
        return;
    // The momentum must balance within 5 % of its terms, each profile meet its depth within 5 % of Y2.
    std::array<real, 3> F{};
    fun(unknowns, F);
    judge_root<real>({{"Y1", Y1}, {"Y2", Y2}}, {{F[0], channel.momentum(Y2)}, {F[1], Y2}, {F[2], Y2}},
                     {.tolerance = far_from_root, .advice = "Try other estimates."});
    channel.confirm_jump(Y1, Y2);
}

} // namespace thalweg
