// PIPEINFL: the longest collector pipe that carries a uniform inflow without filling at its closed end.
#include "hydraulics/lateral_flow.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

/// The codes of icrit. With any other the outlet is a free overfall.
constexpr int outlet_depth_given = 0;
constexpr int length_and_depth_given = 2;

/// x runs from the closed end to the outlet.
struct Collector {
    Circle pipe{};
    Bed bed{};
    real q = 0;   ///< inflow for each unit of length, q*
    real TOL = 0; ///< accuracy of the integrator

    /// Where the pipe runs full, Y is the height of the pressure line, and the section is all but closed.
    FlowArea at(real Y) const {
        return Y == pipe.D ? pipe.full() : pipe.at(Y > pipe.D ? pipe.D - 0.0001F : std::max(Y, 0.001F));
    }

    real slope(real x, real Y) const {
        const LateralTerm lateral{.q = q, .weight = 1.5F};
        return depth_slope(at(Y), bed, q * x, {.lateral = lateral(at(Y), q * x, 0, bed.units.g)});
    }

    OdeSettings settings() const { return {.err = TOL, .h1 = 0.05F, .hmin = 1.0E-5F, .nfirst = true}; }

    /// The depth at the closed end of a trial length L, given Y at its outlet. The critical depth is not heeded:
    /// the search may overshoot to a length far too great for the pipe, and still find its way back.
    real closed_end_depth(real L, real Y) const {
        return odesol(Y, L, 0, settings(), [&](real x, real depth) { return slope(x, depth); });
    }

    /// Marches from the depth Y at the outlet, and keeps to its side of the critical depth.
    void trace(const Steps& steps, real Y, Callback<void(real, real)> row) const {
        const Regime regime(at(Y), q * steps.station(0), bed.units.g);
        const auto within_regime = [&](real x, real depth) {
            return regime.admits(at(depth), q * x) ? slope(x, depth) : undefined;
        };
        const Stepper advance = by_odesol(within_regime, settings());
        for (const auto [x1, x2] : steps) {
            Y = advance(x1, x2, Y);
            regime.confirm(x2, at(Y), q * x2);
            row(x2, Y);
        }
    }

    /// Improves Yc to the critical depth at the outlet of a pipe of length L.
    Iteration find_critical_depth(real& Yc, real L, Role role) const {
        const auto f = [&](real Y) { return at(Y).critical_residual(q * L, bed.units.g); };
        const auto within_pipe = [&](real Y) { return Y > 0 && Y <= pipe.D ? Y : 0.95F * pipe.D; };
        return alternating_secant(Yc, f,
                                  {.what = "the critical depth",
                                   .limit = 40,
                                   .role = role,
                                   .increment = {.relative = 0.05},
                                   .admit = within_pipe});
    }
};

/// Improves L to the length at which the closed end is 93 % full. At a free outfall Yc follows the length.
void find_length(const Collector& collector, bool free_outfall, real& L, real& Yc) {
    const auto pipe_length_residual = [&](real length) {
        if (free_outfall)
            collector.find_critical_depth(Yc, length, Role::trial);
        const real Y0 = free_outfall ? 1.1F * Yc : Yc;
        return 0.93F * collector.pipe.D - collector.closed_end_depth(length, Y0);
    };
    const auto unless_level = [](real length, real dL) {
        require(std::isfinite(dL), "no length is found: near ", length, " it has no effect on the depth");
        require(length - dL > 0, "no length is found: the search leads from ", length, " to L = ", length - dL,
                ". The closed end may never fill to 0.93 Dia, or try another guess for L");
        return dL;
    };
    const auto trace = [&](const Iteration& pass) { say(" NCT=", pass.count, pass.correction, L); };
    secant(L, pipe_length_residual,
           {.what = "the length of the pipe",
            .tolerance = 0.05F,
            .limit = 30,
            .on_failure = free_outfall
                              ? "the guess for L leads nowhere: the search finds no profile that fills the closed "
                                "end. Try another L, on a steep pipe a longer one"
                              : "the guess for L leads nowhere: the profile from Yc at the outlet turns critical, "
                                "for Yc must lie above the critical depth of q* L. Try a larger Yc or a shorter L",
            .increment = {.absolute = 1},
            .adjust = unless_level,
            .after = trace});
    require(L > 0, "no length is found: the search ends at ", L);
    if (free_outfall && !collector.find_critical_depth(Yc, L, Role::result).settled)
        say(" Failed with critical");
}

void write_profile(const Collector& collector, real L, real Yc) {
    const real g = collector.bed.units.g;
    const auto row = [&](real x, real Y) {
        const FlowArea water = collector.at(Y);
        const real Q = collector.q * x;
        write(results_unit, "F8.1,5F8.3", x, Y, Q, Y + water.velocity_head(Q, g), water.A, water.froude(Q, g));
    };
    write(results_unit, "/,'     X     Depth     Q       E        A      Fr',/,2X,47('-')");
    row(L, Yc);
    collector.trace(Course{L, 0, -L / 20, LastStep::shortened, "L"}, 1.01F * Yc, row);
}

} // namespace

void pipeinfl_main() {
    Collector collector;
    auto& [pipe, bed, q, TOL] = collector;
    int icrit{};
    real g{}, L{}, Yc{};
    ask(" Give: Dia,n,So,q*,g,TOL,icrit,(guess for) L,Yc(Yend)", pipe.D, bed.n, bed.So, q, g, TOL, icrit, L, Yc);
    bed.units = unit_system(g >= 30, g);
    const bool free_outfall = icrit != outlet_depth_given && icrit != length_and_depth_given;
    require_positive("Dia", pipe.D);
    require_not_negative("n", bed.n);
    require_positive("q*", q);
    require_positive("g", g);
    require_positive("TOL", TOL);
    require_positive("L", L);
    if (!free_outfall)
        require_positive("Yc", Yc);

    if (icrit != length_and_depth_given) {
        find_length(collector, free_outfall, L, Yc);
        write(results_unit, "' Length =',F9.1,' Flowrate =',F10.5", L, q * L);
    }
    write_profile(collector, L, Yc);
}

} // namespace thalweg
