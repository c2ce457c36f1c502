#include "sections/entrance/entrance_depth.hpp"

#include "hydraulics/channel_checks.hpp"
#include "platform/run.hpp"

#include <algorithm>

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
    // In a pipe the start lies below the crown, and neither the increment nor a step takes more than half of the
    // room below it; no step takes more than half of the depth above the bed.
    if (section.circular)
        Y = std::min(Y, fullest_start * section.b);
    const auto below_crown = [&](real depth) {
        return section.circular ? std::min(depth, (Y + section.b) / 2) : depth;
    };
    const auto inside = [&](real depth, real d) {
        const real next = depth - d;
        if (next <= 0)
            return depth / 2;
        return section.circular && next >= section.b ? (depth + section.b) / 2 : next;
    };
    // The first pass proves nothing where `after` has yet to correct a start value of the channel's own, such as C.
    int passes = 0;
    const auto converged = [&](real /*Y*/, real d) { return ++passes > 1 && std::abs(d) <= 1.0E-5F; };
    // A reservoir above the crown of a pipe may fill it: then no depth below the crown carries the flow, and the
    // search only presses against the crown.
    const bool may_run_full = may_fill_pipe && section.circular && H > section.b;
    const Iteration outcome = secant(Y, F,
                                     {.what = "the depth at the entrance",
                                      .limit = 30,
                                      .role = may_run_full ? Role::trial : Role::result,
                                      .increment = {.absolute = 0.05},
                                      .admit = below_crown,
                                      .update = inside,
                                      .converged = converged,
                                      .after = after});
    if (may_run_full && (!outcome.settled || std::abs(F(Y)) > 1.0E-3F * H))
        refuse("the entrance runs full: no depth below the crown carries this flow, since H = ", H,
               " lies higher above the crown than the velocity head at any depth can reach");
}

} // namespace thalweg
