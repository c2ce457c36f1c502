// SWLENGTH: the length of side weir that lowers the discharge from QSTART to QB, in a tapering channel.
#include "hydraulics/profile_depth.hpp"
#include "numlib/iteration.hpp"
#include "steady/lateral/weir_data.hpp"

namespace thalweg {
namespace {

struct WeirDesign {
    WeirData data{};
    real QSTART = 0;        ///< discharge that arrives at the weir
    Trapezoid upstream{};   ///< section at x = 0
    Trapezoid downstream{}; ///< section at the end of the weir, where YB and QB hold

    /// Marches up a weir of length L, and returns the flow at its head.
    FlowStation trace(real L, Callback<void(const FlowStation&)> row) const {
        const Course course{.from = L, .to = 0, .step = data.DELX, .last = LastStep::shortened};
        return data.trace(Taper::between(upstream, downstream, L), OutflowReach::Rate::local, course, row);
    }
};

real find_length(const WeirDesign& design, real L, int MAX, real ERR) {
    const auto weir_length_residual = [&](real length) { return design.QSTART - design.trace(length, no_row).Q; };
    const auto unless_level = [](real length, real dL) {
        require(std::isfinite(dL), "no length is found: beyond ", length, " a longer weir spills no more");
        return dL;
    };
    const Iteration outcome =
        secant(L, weir_length_residual,
               {.what = "the length of the weir",
                .tolerance = ERR,
                .limit = MAX,
                .on_failure = "the estimate Est.L leads nowhere: from it the search reaches a "
                              "weir along which the flow turns critical, or one that spills no "
                              "more as it grows. Try a shorter Est.L",
                .increment = {.absolute = 1},
                .adjust = unless_level});
    if (!outcome.settled)
        say(" Did not converge");
    require(L > 0, "no length is found: the search ends at ", L);
    return L;
}

} // namespace

void swlength_main() {
    WeirDesign design;
    auto& [data, QSTART, upstream, downstream] = design;
    real estimate{}, ERR{};
    int MAX{};
    ask("GIVE IOUT,TOL,DELX,YB,QB,QSTART,FN,SO,BO,FMO,B2,FM2,Est.L,Hw,Cd,g,MPRT,MAX,ERR", //
        data.IOUT, data.TOL, data.DELX, data.YB, data.QB, QSTART, data.FN, data.SO, upstream.b, upstream.m,
        downstream.b, downstream.m, estimate, data.Hw, data.Cd, data.g, data.MPRT, MAX, ERR);
    data.check();
    require(data.DELX < 0, "DELX must be below 0, for the march runs upstream, but is ", data.DELX);
    require(QSTART > data.QB, "QSTART must be above QB, but is ", QSTART);
    require_section("BO", "FMO", upstream);
    require_section("B2", "FM2", downstream);
    require_depth("YB", downstream.at(data.YB));
    // Every trial length marches up from YB, at the end of the weir.
    warn_of_critical_start("YB", downstream.at(data.YB), data.QB, data.g);
    require_positive("Est.L", estimate);
    require_at_least("MAX", MAX, 1);

    const real L = find_length(design, estimate, MAX, ERR);
    for (const int unit : {data.IOUT, screen})
        write(unit, "' Length of side weir needed=',F8.2", L);
    design.trace(L, [&](const FlowStation& at) {
        write(design.data.IOUT, "1X,F8.1,F10.3,F10.2,F10.4,F10.3", at.x, at.water.Y, at.Q, at.q,
              std::abs(at.water.froude(at.Q, design.data.g)));
    });
}

} // namespace thalweg
