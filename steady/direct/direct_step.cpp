/*
 * Checks the data of a direct-step problem, marches from the depth YB to YE in equal steps of
 * depth, and prints the resulting stations. complete has to run before stations, because it sets
 * the units from which the energy and the friction slope are computed. Each station adds its
 * interval to the position of the one before.
 */
#include "steady/direct/direct_step.hpp"

#include "hydraulics/channel_checks.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

/// The method needs no top width, so a pipe may run just full.
void check_depth(std::string_view name, const Section& section, real Y) {
    if (section.circular)
        require(Y > 0 && Y <= section.b, name, " must be above 0 and at most D, but is ", Y);
    else
        require_depth(name, section.at(Y));
}

} // namespace

void DirectSteps::complete(real g, std::string_view first_depth, std::string_view last_depth) {
    require_positive("g", g);
    bed.units = units_from_gravity(g);
    require_not_negative("n", bed.n);
    if (section.circular) {
        require_positive("D", section.b);
    } else {
        require_not_negative("m", section.m); // the steps know no walls that lean inward
        require_section("b", "m", Trapezoid{section.b, section.m});
    }
    check_depth(first_depth, section, YB);
    check_depth(last_depth, section, YE);
}

std::vector<DepthStation> DirectSteps::stations(int intervals) const {
    const auto at = [&](real Y) -> DepthStation {
        const FlowArea water = section.at(Y);
        return {Y, water.specific_energy(Q, bed.units.g), water.friction_slope(Q, bed.n, bed.units.CM), XB};
    };
    // No interval leads to the first station, so its dE, Sfav and dx stay 0.
    std::vector<DepthStation> list{at(YB)};
    for (int i = 1; i <= intervals; ++i) {
        const DepthStation before = list.back();
        // Each depth is interpolated from the two ends, so rounding does not build up. From 2 to 1
        // in 4 intervals the depths are 1.75, 1.5, 1.25 and 1.
        DepthStation next = at(std::lerp(YB, YE, static_cast<real>(i) / static_cast<real>(intervals)));
        next.dE = next.E - before.E;
        next.Sfav = (before.Sf + next.Sf) / 2;
        // With dE = -0.2, So = 0.001 and Sfav = 0.003, dx is 100; a negative dx leads upstream.
        next.dx = next.dE / (bed.So - next.Sfav);
        next.x = before.x + next.dx;
        list.push_back(next);
    }
    return list;
}

std::vector<DepthStation> counted_stations(const DirectSteps& steps, int No) {
    // No counts stations, one more than the intervals: 11 stations make 10 intervals.
    require_within("No", No, 2, 50);
    return steps.stations(No - 1);
}

void write_step_table(int IOUT, std::string_view columns, const std::vector<DepthStation>& stations) {
    write(IOUT, "64('-'),/,A,/,64('-')", columns);
    for (const DepthStation& at : stations) {
        if (&at != &stations.front())
            write(IOUT, "17X,F8.3,10X,F10.6,F10.3", at.dE, at.Sfav, at.dx);
        write(IOUT, "1X,2F8.3,8X,F10.6,20X,F10.3", at.Y, at.E, at.Sf, at.x);
    }
}

} // namespace thalweg
