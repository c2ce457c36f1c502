#include "sections/entrance/entrance_depth.hpp"

#include "hydraulics/channel_checks.hpp"

#include <algorithm>

namespace thalweg {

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
    // In a pipe the increment takes at most half of the room below the crown.
    const auto below_crown = [&](real depth) {
        return section.circular ? std::min(depth, (Y + section.b) / 2) : depth;
    };
    // The first pass proves nothing where `after` has yet to correct a start value of the channel's own, such as C.
    int passes = 0;
    const auto converged = [&](real /*Y*/, real d) { return ++passes > 1 && std::abs(d) <= 1.0E-5F; };
    secant(Y, F,
           {.what = "the depth at the entrance",
            .limit = 30,
            .increment = {.absolute = 0.05},
            .admit = below_crown,
            .converged = converged,
            .after = after});
}

} // namespace thalweg
