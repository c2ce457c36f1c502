#include "sections/entrance/entrance_depth.hpp"

#include "hydraulics/channel_checks.hpp"
#include "platform/run.hpp"

#include <algorithm>
#include <limits>

namespace thalweg {
namespace {

constexpr real fullest_start = 0.9F; // a part of a pipe's diameter

} // namespace

void Inlet::check() const {
    if (section.circular)
        require_positive("D", section.b);
    else
        require_section("b", "m", Trapezoid{section.b, section.m});
    require_positive("H", H);
    require(Ke > -1, "Ke must be above -1, but is ", Ke);
}

void Inlet::find_depth(real& Y, Callback<real(const FlowArea&)> discharge,
                       Callback<void(const Iteration&)> after) const {
    const auto F = [&](real depth) {
        const FlowArea water = section.at(depth);
        return H - water.reservoir_level(discharge(water), g, Ke);
    };
    // F(0) = H > 0, so a depth at which F < 0 has a root below it. Once one is found, the search keeps between the
    // deepest depth known to be too shallow and the shallowest known to be too deep: in a pipe F falls to a least
    // value near the crown and rises again, and from a start above that low point the step would climb to a second
    // root, or to none. F changes with the C of RESFRIC from pass to pass, so the bounds are tested anew in each.
    const real top = section.circular ? section.b : std::numeric_limits<real>::infinity();
    real shallow = 0, deep = top;
    bool bracketed = false;
    const auto bound = [&](real depth) {
        if (bracketed && F(deep) >= 0) {
            shallow = 0, deep = top;
            bracketed = false;
        }
        if (shallow > 0 && F(shallow) <= 0)
            shallow = 0;
        const real here = F(depth);
        if (here < 0) {
            deep = depth;
            bracketed = true;
        } else if (bracketed) {
            shallow = depth;
        }
        return here;
    };
    // In a pipe the start lies below the crown, and neither the increment nor a step takes more than half of the
    // room below it, or below a depth known to be too deep. Once the root is bracketed, each step goes towards it,
    // by the secant's correction but by no more than half of the room to the bound on that side; until then no
    // step goes below the bed.
    if (section.circular)
        Y = std::min(Y, fullest_start * section.b);
    const auto below_bound = [&](real depth) { return section.circular ? std::min(depth, (Y + deep) / 2) : depth; };
    const auto inside = [&](real depth, real d) {
        const real here = bound(depth);
        if (here < 0)
            return depth - std::min(std::abs(d), (depth - shallow) / 2);
        if (bracketed)
            return depth + std::min(std::abs(d), (deep - depth) / 2);
        const real next = depth - d;
        if (next <= 0)
            return depth / 2;
        return next >= deep ? (depth + deep) / 2 : next;
    };
    // The first pass proves nothing where `after` has yet to correct a start value of the channel's own, such as C.
    int passes = 0;
    const auto converged = [&](real /*Y*/, real d) { return ++passes > 1 && std::abs(d) <= 1.0E-5F; };
    // A reservoir above the crown of a pipe may fill it: then no depth below the crown carries the flow, and the
    // search only presses against the crown. Where it has found a depth too deep, a root lies below.
    const bool may_run_full = may_fill_pipe && section.circular && H > section.b;
    const Iteration outcome = secant(Y, F,
                                     {.what = "the depth at the entrance",
                                      .limit = 30,
                                      .role = may_run_full ? Role::trial : Role::result,
                                      .increment = {.absolute = 0.05},
                                      .admit = below_bound,
                                      .update = inside,
                                      .converged = converged,
                                      .after = after});
    if (!may_run_full)
        return;
    if (!bracketed && (!outcome.settled || std::abs(F(Y)) > 1.0E-3F * H))
        refuse("the entrance runs full: no depth below the crown carries this flow, since H = ", H,
               " lies higher above the crown than the velocity head at any depth can reach");
    if (!outcome.settled)
        warn("the depth at the entrance has not settled: its last correction was ", outcome.correction,
             ". Do not rely on the figures.");
}

} // namespace thalweg
