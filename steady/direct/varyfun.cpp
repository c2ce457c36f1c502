// VARYFUN: a profile in a trapezoidal channel by the varied-flow function.
//
// Within an interval of depth, Sf/So = (Yn/Y)^Nh and Fr² = (Yc/Y)^Mh are taken to hold with constant hydraulic
// exponents. With u = Y/Yn, J = Nh/(Nh - Mh + 1) and v = u^(Nh/J), the interval then has the length
//     Δx = (Yn/So) (Δu - ∫du/(1 - u^Nh) + (Yc/Yn)^Mh (J/Nh) ∫dv/(1 - v^J)).
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/varied_flow.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

struct Channel {
    Trapezoid section{};
    Bed bed{};
    real Q = 0;
};

/// A residual and its derivative with respect to the depth.
struct Tangent {
    real F;
    real dFdY;
};

/// Newton's method for a residual that may rise with the depth at first, and then falls through its root.
real falling_root(std::string_view what, real Y, Callback<Tangent(real)> tangent) {
    iterate({.what = what, .limit = 200}, [&](int) -> Pass {
        const auto [F, dFdY] = tangent(Y);
        const real correction = dFdY >= 0 ? -Y : F / dFdY; // where it still rises, double the depth
        Y -= correction;
        return {correction, Y, dFdY < 0 && std::abs(correction) <= 1.0E-6F};
    });
    return Y;
}

// Both searches start from the depth in a wide rectangle of the width 1.5 b.

real normal_depth(const Channel& channel) {
    const Trapezoid& section = channel.section;
    const Bed& bed = channel.bed;
    const real nQ = bed.n * channel.Q;
    const real c = bed.units.CM * std::sqrt(bed.So);
    const real start = section.b > 0 ? std::pow(nQ / (1.5F * section.b * c), 0.6F) : 1;
    return falling_root("the normal depth", start, [&](real Y) -> Tangent {
        const FlowArea water = section.at(Y);
        return {
            water.uniform_residual(channel.Q, bed.n, bed.So, bed.units.CM),
            (4 * nQ * section.side_length() / std::cbrt(water.P) - 5 * c * water.T * two_thirds_power(water.A)) /
                3};
    });
}

real critical_depth(const Channel& channel) {
    const Trapezoid& section = channel.section;
    const real Q = channel.Q;
    const real g = channel.bed.units.g;
    const real start = section.b > 0 ? rectangle_critical_depth(Q / (1.5F * section.b), g) : 1;
    return falling_root("the critical depth", start, [&](real Y) -> Tangent {
        const FlowArea water = section.at(Y);
        return {water.critical_residual(Q, g), 2 * section.m * Q * Q / g - 3 * water.T * square(water.A)};
    });
}

/// The mean of 1/(1 - u^Nh) from ua to ub, by Simpson's rule on 20 strips.
real mean_varied_flow_integrand(real ua, real ub, real Nh) {
    constexpr int strips = 20;
    const auto f = [&](real strip) { return 1 / (1 - std::pow(ua + strip * (ub - ua) / strips, Nh)); };
    real sum = 0;
    for (real k = 0; k < strips; ++k)
        sum += f(k) + 4 * f(k + 0.5F) + f(k + 1);
    return sum / (6 * strips);
}

/// The distance from the depth Ya to the depth Yb.
real interval_length(const Channel& channel, real Yn, real Yc, real Ya, real Yb) {
    const auto& [section, bed, Q] = channel;
    const real Ym = (Ya + Yb) / 2;
    const real Nh = std::log(section.at(Ym).friction_slope(Q, bed.n, bed.units.CM) / bed.So) / std::log(Yn / Ym);
    const real Yf = std::abs(Ym / Yc - 1) > 0.001F ? Ym : 1.001F * Yc; // at Yc itself, Mh is 0/0
    const real Mh = std::log(section.at(Yf).froude_squared(Q, bed.units.g)) / std::log(Yc / Yf);
    const real J = Nh / (Nh - Mh + 1);

    // v^J is u^Nh, so both integrals have the same integrand, and its mean over u serves for that over v.
    const real ua = Ya / Yn;
    const real ub = Yb / Yn;
    const real mean = mean_varied_flow_integrand(ua, ub, Nh);
    const real Fu = mean * (ub - ua);
    const real Fv = mean * (std::pow(ub, Nh / J) - std::pow(ua, Nh / J));
    return Yn / bed.So * (ub - ua - Fu + std::pow(Yc / Yn, Mh) * J / Nh * Fv);
}

} // namespace

void varyfun_main() {
    int IOUT{}, N{};
    real Y1{}, Y2{}, Q{}, g{};
    Trapezoid section;
    Bed bed;
    ask(" IOUT,N,Y1,Y2,n,So,b,m,Q,g", IOUT, N, Y1, Y2, bed.n, bed.So, section.b, section.m, Q, g);
    require_at_least("N", N, 1);
    require_positive("n", bed.n);
    require_positive("So", bed.So);
    require_positive("Q", Q);
    require_positive("g", g);
    require_not_negative("m", section.m); // the hydraulic exponents know no walls that lean inward
    require_section("b", "m", section);
    require_depth("Y1", section.at(Y1));
    require_depth("Y2", section.at(Y2));
    bed.units = unit_system(g >= 30, g);

    const Channel channel{section, bed, Q};
    const real Yn = normal_depth(channel);
    const real Yc = critical_depth(channel);
    write(IOUT, "' Yo=',F10.3,'  Yc=',F10.3", Yn, Yc);
    write(IOUT, "1X,48('-'),/,5X,'Depth,Y  Position,x S. Energy,E  Momentum,M',/,1X,48('-')");

    const auto depth = [&](int i) { return std::lerp(Y1, Y2, static_cast<real>(i) / static_cast<real>(N)); };
    const auto row = [&](const FlowArea& water, real x) {
        write(IOUT, "F12.3,F12.1,2F12.3", water.Y, x, water.specific_energy(Q, g), water.momentum(Q, g));
    };
    real x = 0;
    row(section.at(Y1), x);
    for (int i = 1; i <= N; ++i) {
        require((Y1 - Yn) * (depth(i) - Yn) > 0, "the profile does not reach the depth ", depth(i),
                ": it cannot pass the normal depth ", Yn);
        x += interval_length(channel, Yn, Yc, depth(i - 1), depth(i));
        row(section.at(depth(i)), x);
    }
}

} // namespace thalweg
