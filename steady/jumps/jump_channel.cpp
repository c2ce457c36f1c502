#include "steady/jumps/jump_channel.hpp"

#include "numlib/iteration.hpp"

namespace thalweg {

void JumpChannel::check() const {
    require_positive("Q", Q);
    require_positive("b", section.b);
    require_not_negative("m", section.m);
    require_not_negative("n", bed.n);
    require_positive("L", L);
    require_positive("Yb", Yb);
    require_positive("g", bed.units.g);
}

real JumpChannel::critical_depth() const {
    const auto [b, m] = section;
    if (m < 1.0E-5F)
        return rectangle_critical_depth(Q / b, bed.units.g);

    // With r = m Y/b every trapezoid becomes the one with b = m = 1, which is critical where A³/T = K.
    const real K = square(Q / b) / bed.units.g * cube(m / b);
    const auto F = [K](real r) {
        const FlowArea water = Trapezoid{1, 1}.at(r);
        return cube(water.A) / water.T - K;
    };
    // In a nearly rectangular channel r is tiny, and the tolerance must shrink with it.
    const auto converged = [](real r, real d) { return std::abs(d) <= 1.0E-5F * std::min(r, 1.0F); };
    real r = 0.925F * std::pow(K / 2, 0.284F);
    secant(r, F, {.what = "the critical depth", .increment{.relative = 0.01}, .converged = converged});
    return b * r / m;
}

void JumpChannel::settle_end_depths(int unit) {
    Yc = critical_depth();
    write_free(unit, " Critical Depth =", Yc);
    if (WS < Yc) {
        write_free(unit, " Depth at end of channel is critical");
        WS = 1.03F * Yc;
    }
    require(Yb < Yc, "Yb = ", Yb, " must be below the critical depth: only supercritical flow can jump");
}

void JumpChannel::confirm_jump(real Y1, real Y2) const {
    if (!(Y1 > 0 && Y1 < Yc && Y2 > Yc))
        warn("this is no jump: Y1 must lie below the critical depth and Y2 above it. Do not rely on the figures.");
}

} // namespace thalweg
