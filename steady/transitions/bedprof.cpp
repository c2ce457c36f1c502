// BEDPROF: profile in a prismatic trapezoid whose bed is given by a table of elevations.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/march.hpp"
#include "hydraulics/profile_depth.hpp"
#include "hydraulics/varied_flow.hpp"
#include "numlib/interpolation.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

constexpr int most_points = 30;

/// The bed runs straight from point to point, and straight on beyond the ends of the table.
struct BedTable {
    std::vector<real> x;
    std::vector<real> z;

    real elevation(real station) const { return interpolate(x, z, station); }

    real slope(real station) const {
        const std::size_t i = interval_of(x, station);
        return (z[i] - z[i + 1]) / (x[i + 1] - x[i]);
    }
};

BedTable ask_for_bed() {
    say("Give: No. of bottom elevation, & this many pairs x z");
    ListReader list(keyboard);
    int NB = 0;
    list.take(NB);
    require_within("the No. of bottom elevations", NB, 2, most_points);

    BedTable table{std::vector<real>(NB), std::vector<real>(NB)};
    for (int i = 0; i < NB; ++i)
        list.take(table.x[i], table.z[i]);
    require_increasing("the stations x of the bed", table.x);
    return table;
}

} // namespace

void bedprof_main() {
    int IOUT{};
    real TOL{}, DELX{}, YB{}, Q{}, FN{}, XBEG{}, XEND{}, g{};
    Trapezoid section;
    ask("Give: IOUT,TOL,DELX,YB,Q,FN,B,FM,XBEG,XEND,G", //
        IOUT, TOL, DELX, YB, Q, FN, section.b, section.m, XBEG, XEND, g);
    require_positive("G", g);
    require_positive("TOL", TOL);
    require_not_negative("FN", FN);
    require_section("B", "FM", section);
    require_depth("YB", section.at(YB));
    const Steps steps({XBEG, XEND, DELX});
    const BedTable table = ask_for_bed();

    // The integrator would stride over a break of the bed, so it is given one straight piece at a time.
    const Regime regime(section.at(YB), Q, g);
    warn_of_critical_start("YB", section.at(YB), Q, g);
    const auto advance = [&](real from, real to, real Y) {
        split_step({from, to}, table.x, [&](real x1, real x2) {
            const Bed bed{FN, table.slope((x1 + x2) / 2), units_from_gravity(g)};
            const auto slope = [&](real /*x*/, real depth) { return regime.slope(section.at(depth), bed, Q); };
            Y = odesol(Y, x1, x2, {.err = TOL, .h1 = 10, .hmin = 1.0E-4F, .nfirst = true}, slope);
        });
        return Y;
    };
    const auto row = [&](real x, real Y) {
        const FlowArea water = section.at(Y);
        regime.confirm(x, water, Q);
        const real zb = table.elevation(x);
        const real E = water.specific_energy(Q, g);
        write(IOUT, "1X,F7.0,5F10.3", x, zb, Y, E + zb, E, water.momentum(Q, g));
    };
    march(steps, YB, advance, row);
    stop();
}

} // namespace thalweg
