// CULVPROF: the discharge and the profile of a circular culvert that is controlled by its outlet.
#include "hydraulics/full_pipe.hpp"
#include "hydraulics/root_checks.hpp"
#include "steady/culverts/barrel.hpp"

#include <algorithm>
#include <array>

namespace thalweg {
namespace {

constexpr real angle_tolerance = 1.0E-5F;

/// Y1 is the depth at the entrance. X3, the critical depth at the outlet, is unknown only if a free fall is
/// foreseen.
enum Unknown { Q, Y1, X3 };

struct Culvert {
    int IOUT = 0;
    bool asks_estimates = false;
    real TOL = 0; ///< accuracy of the integrator
    real ERR = 0; ///< tolerance of the Newton iteration
    Barrel barrel;
    real H1 = 0; ///< headwater above the invert at the entrance
    real H2 = 0; ///< tailwater above the invert at the outlet
    real DX = 0; ///< output step
    FullPipe pipe;

    /// Sff, by Manning's formula if no roughness height is given.
    real full_friction_slope(real discharge) {
        return pipe.e < 1.0E-12F ? barrel.full_friction_slope(discharge)
                                 : pipe.friction_slope(discharge, barrel.g());
    }
};

/// How the barrel ends at a given discharge, and so where its free surface starts.
struct Outlet {
    enum class Kind { free_fall, open, drowned, full_throughout };
    Kind kind;
    real XT = 0;  ///< station at which the profile starts
    real Y = 0;   ///< its depth there
    real Yc = 0;  ///< critical depth at a free fall
    real Sff = 0; ///< friction slope of a full part
};
using enum Outlet::Kind;

// ---- The data and the start values ----

Culvert ask_data() {
    Culvert c;
    Barrel& barrel = c.barrel;
    real g{}, e{};
    ask(" GIVE:IOUT,TOL,ERR,D,H1,H2,Ke,L,n,So,g,DX,e", //
        c.IOUT, c.TOL, c.ERR, barrel.circle.D, c.H1, c.H2, barrel.Ke, barrel.L, barrel.bed.n, barrel.bed.So, g,
        c.DX, e);
    barrel.bed.units = unit_system(g >= 30, g);
    barrel.check();
    require_positive("TOL", c.TOL);
    require_positive("H1", c.H1);
    require_positive("n", barrel.bed.n);
    require_not_negative("So", barrel.bed.So);
    require_positive("DX", c.DX);
    require_not_negative("e", e);

    c.asks_estimates = c.IOUT < 0;
    c.IOUT = std::abs(c.IOUT);
    c.pipe = {.D = barrel.D(), .e = e, .nu = barrel.bed.units.english ? 1.317E-5F : 1.31E-6F, .F = 7.5F};
    return c;
}

void stop_if_flow_reverses(const Culvert& c) {
    const real difference = c.H2 - (c.H1 + c.barrel.bed.So * c.barrel.L);
    if (difference <= 0)
        return;
    write(screen,
          "' Downstream head',F8.2,' has a water surface elev. above upstream head',F8.2/"
          "' This difference of',F8.3,' Will cause reverse flow.'",
          c.H2, c.H1, difference);
    stop_after_failure();
}

real uniform_discharge(const Barrel& barrel, const FlowArea& water) {
    return water.uniform_discharge(barrel.bed.n, barrel.bed.So, barrel.bed.units.CM);
}

/// The uniform flow that the headwater would drive into a long barrel.
FlowArea uniform_flow(const Culvert& c, real estimate) {
    const Barrel& barrel = c.barrel;
    const auto spare_head = [&](const FlowArea& water) {
        return c.H1 - water.reservoir_level(uniform_discharge(barrel, water), barrel.g(), barrel.Ke);
    };
    if (spare_head(barrel.circle.full()) >= 0)
        return barrel.circle.full();
    const SecantOptions options{.what = "the uniform depth", .tolerance = angle_tolerance};
    return barrel.circle.at_angle(barrel.search(std::min(estimate, 0.8F * barrel.D()), spare_head, options).alpha);
}

std::vector<real> start_values(const Culvert& c) {
    const Barrel& barrel = c.barrel;
    real Yn = 0.92F * c.H1;
    real Ycg{};
    if (c.asks_estimates) {
        ask(" Give est. for uniform & critical depths", Yn, Ycg);
        require(Yn > 0 && Ycg > 0, "the estimates of the uniform and critical depths must be above 0");
    }
    const FlowArea uniform = uniform_flow(c, Yn);
    const real Qn = uniform_discharge(barrel, uniform);
    Yn = uniform.Y;
    write(c.IOUT, "' Uniform Q =',F9.2,' Y =',F8.3,' Area =',F8.2", Qn, Yn, uniform.A);
    const real Yc = barrel.critical_depth(Qn, c.asks_estimates ? Ycg : 0.6F * Yn, angle_tolerance);
    write(c.IOUT, "' Corresponding Critical Depth, Yc =',F8.3", Yc);

    std::vector<real> X{Qn, Yn};
    if (c.asks_estimates) {
        ask(" Give guess of Q and Y at entrance", X);
        require(X[Q] > 0 && X[Y1] > 0, "the guesses of Q and Y must be above 0");
    } else if (Qn == 0) { // a level barrel has no uniform flow
        X[Q] = barrel.at(Yn / 3).critical_discharge(barrel.g());
    } else if (barrel.bed.So * barrel.L + Yn <= c.H2) {
        X = {0.6F * Qn, 1.01F * Yn};
    }
    if (c.H2 <= Yc && Yc > 0)
        X.push_back(Yc);
    return X;
}

// ---- The equations ----

Outlet outlet_for(Culvert& c, std::span<const real> X) {
    const Barrel& barrel = c.barrel;
    const auto falling_at = [&](real Yc) { return Outlet{free_fall, barrel.L, 1.05F * Yc, Yc}; };
    if (X.size() > X3)
        return falling_at(X[X3]);

    if (c.H2 < barrel.D()) {
        if (c.H2 > 0 && barrel.at(c.H2).critical_residual(X[Q], barrel.g()) < 0)
            return {open, barrel.L, c.H2};
        const real estimate = barrel.critical_depth_estimate(X[Q]);
        return falling_at(barrel.critical_depth(X[Q], estimate, angle_tolerance, Role::trial));
    }

    const real Sff = c.full_friction_slope(X[Q]);
    const real under_crown = 0.975F * barrel.D();
    const real XT = barrel.L - (c.H2 - under_crown) / (barrel.bed.So - Sff);
    return {
        .kind = Sff >= barrel.bed.So || XT < 0 ? full_throughout : drowned, .XT = XT, .Y = under_crown, .Sff = Sff};
}

void write_submerged(const Culvert& c, std::span<const real> X) {
    const real entrance_drop = (1 + c.barrel.Ke) * c.barrel.circle.full().velocity_head(X[Q], c.barrel.g());
    write(c.IOUT, "' Submerged to entrance, HGL at beg. =',F8.2,' H1=',F8.2", X[Y1], X[Y1] + entrance_drop);
}

OdeSettings integrator_for(const Culvert& c, const Outlet& outlet, real hmin) {
    return {.err = c.TOL, .h1 = outlet.kind == free_fall ? -0.05F : -1, .hmin = hmin};
}

/// A barrel full throughout records its hydraulic grade line at each call, unless `records` is false.
void residuals(Culvert& c, std::span<const real> X, std::span<real> F, bool records = true) {
    const Barrel& barrel = c.barrel;
    const Outlet outlet = outlet_for(c, X);
    F[0] = c.H1 - barrel.at(X[Y1], -0.98F).reservoir_level(X[Q], barrel.g(), barrel.Ke);
    if (outlet.kind == full_throughout) {
        F[1] = X[Y1] - (outlet.Sff - barrel.bed.So) * barrel.L - c.H2;
        if (records)
            write_submerged(c, X);
    } else {
        const OdeSettings integrator = integrator_for(c, outlet, 1.0E-5F);
        F[1] = X[Y1] - profile_depth(barrel, barrel.bed, X[Q], outlet.Y, {outlet.XT, 0}, integrator);
    }
    if (X.size() > X3)
        F[2] = barrel.at(X[X3]).critical_residual(X[Q], barrel.g());
}

/// Keeps the unknowns positive, and Q from leaping to a discharge that the barrel cannot carry: on a flat slope the
/// uniform flow that it starts from may be a small part of the answer.
void restrain(std::span<const real> X, std::span<real> d) {
    const real damping = -d[Q] > 0.5F * X[Q] ? -0.5F * X[Q] / d[Q] : 1;
    for (std::size_t j = 0; j < d.size(); ++j) {
        d[j] *= damping;
        if (d[j] > 0.8F * X[j])
            d[j] = 0.5F * X[j];
    }
}

/// The cut of large corrections can halve Q at every pass until they fall below ERR, with Q all but 0, where one
/// equation then misses by about H1 itself. Each equation must hold within 5 % of H1, the critical condition within
/// 5 % of A³.
void judge_solution(Culvert& c, std::span<const real> X) {
    std::array<real, 3> F{};
    residuals(c, X, std::span(F).first(X.size()), false);
    const bool falls = X.size() > X3;
    const real Yc = falls ? X[X3] : c.H1;
    judge_root<real>({{"Q", X[Q]}, {"the upstream depth", X[Y1]}, {"the critical depth", Yc}},
                     {{F[0], c.H1}, {F[1], c.H1}, {F[2], falls ? cube(c.barrel.at(Yc).A) : 1}},
                     {.tolerance = far_from_root,
                      .advice = c.asks_estimates ? "Try other guesses."
                                                 : "Give IOUT below 0, and guess a Q nearer the uniform Q."});
}

void solve(Culvert& c, std::span<real> X) {
    const auto fun = [&](std::span<const real> at, std::span<real> F) { residuals(c, at, F); };
    const auto adjust = [&](std::span<real> d) { restrain(X, d); };
    const std::string_view explanation =
        c.asks_estimates
            ? "the guesses lead nowhere: the profile from the outlet most likely turns critical in the "
              "barrel. Try a Q nearer the uniform Q"
            : "the start values lead nowhere: the profile from the outlet most likely turns critical in "
              "the barrel. Give IOUT below 0, and guess a Q nearer the uniform Q";
    const Iteration outcome = newton(X, fun,
                                     {.what = "the flow in the culvert",
                                      .tolerance = c.ERR,
                                      .limit = 40,
                                      .on_failure = explanation,
                                      .adjust = adjust});
    if (outcome.settled)
        judge_solution(c, X);
}

// ---- The results ----

void write_profile(const Culvert& c, const Outlet& outlet, real discharge) {
    const Steps steps(outlet.XT, -c.DX, whole_steps(outlet.XT, c.DX, "DX", 0.95F), "DX");
    const OdeSettings integrator = integrator_for(c, outlet, 1.0E-6F);
    const auto advance = [&](real x1, real x2, real Y) {
        return profile_depth(c.barrel, c.barrel.bed, discharge, Y, {x1, std::max(x2, 0.0F)}, integrator);
    };
    write(c.IOUT, "' Solution to GVF'/'      x         Y'/1X,A", std::string(19, '-'));
    march(steps, outlet.Y, advance, [&](real x, real Y) { write(c.IOUT, "F10.2,F10.3", std::max(x, 0.0F), Y); });
}

void write_results(Culvert& c, std::span<const real> X) {
    const Barrel& barrel = c.barrel;
    const Outlet outlet = outlet_for(c, X);
    if (outlet.kind == full_throughout)
        write_submerged(c, X); // the record before this one belongs to a trial
    if (outlet.kind == drowned) {
        write(c.IOUT, "' Slope HGL for submerged culvert=',E10.4,' Intersection with top at x=',F8.2", outlet.Sff,
              barrel.L - (c.H2 - barrel.D()) / (barrel.bed.So - outlet.Sff));
    }
    write(c.IOUT, "' Flowrate =',F10.2,', Upstream Depth =',F10.3", X[Q], X[Y1]);
    if (outlet.kind == free_fall)
        write(c.IOUT, "' Critical Depth at Downstream End =',F10.3", outlet.Yc);
    if (outlet.kind != full_throughout)
        write_profile(c, outlet, X[Q]);
}

} // namespace

void culvprof_main() {
    Culvert c = ask_data();
    write(c.IOUT, "' D=',F7.2,' H1=',F7.2,' H2=',F7.2,' Ke=',F7.3,' L=',F8.1/' n=',F7.4,' So=',F9.6,' e=',F8.5", //
          c.barrel.D(), c.H1, c.H2, c.barrel.Ke, c.barrel.L, c.barrel.bed.n, c.barrel.bed.So, c.pipe.e);
    stop_if_flow_reverses(c);

    std::vector<real> X = start_values(c);
    solve(c, X);
    write_results(c, X);
}

} // namespace thalweg
