// GRATEFLO: a gutter flow that reaches a grate at its critical depth, followed until it is used up.
#include "hydraulics/lateral_flow.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

/// The table ends with the first depth that is not above this, in feet or metres.
constexpr real shallow = 0.1F;

struct GrateFlow {
    int IOUT = 0;
    real b = 0; ///< width of the grate
    Gutter gutter{};
    Bed bed{};
    real DX = 0; ///< step from row to row
    real Qb = 0; ///< discharge that arrives
    Outlet grate{};

    void write_row(const FlowStation& at, real q) const {
        write(IOUT, "F10.2,5F10.3", at.x, at.water.Y, at.Q, at.water.specific_energy(at.Q, bed.units.g), q,
              at.water.froude(at.Q, bed.units.g));
    }
};

GrateFlow ask_for_flow() {
    GrateFlow flow;
    auto& [IOUT, b, gutter, bed, DX, Qb, grate] = flow;
    real g{}, Cd{}, open_fraction{};
    ask("Give:IOUT,b,m,n,So,DX,g,Qb,Cd,Fac A", IOUT, b, gutter.m, bed.n, bed.So, DX, g, Qb, Cd, open_fraction);
    require_positive("b", b);
    require_positive("m", gutter.m);
    require_not_negative("n", bed.n);
    require_positive("DX", DX);
    require_positive("g", g);
    require_positive("Qb", Qb);
    require_positive("Cd", Cd);
    require_positive("Fac A", open_fraction);
    bed.units = units_from_gravity(g);
    grate = bottom_grate(Cd, open_fraction, b, g);
    return flow;
}

void write_profile(const GrateFlow& flow, const Steps& steps, real Yc) {
    const real g = flow.bed.units.g;
    const real Yd = 0.05F * Yc; // as good as dry: about 0.5 % of the flow is left
    OutflowTally tally(flow.grate, 0, flow.gutter.at(Yc), flow.Qb);
    flow.write_row(tally.last(), tally.last().q);

    const real Y0 = 0.95F * Yc;
    const Regime regime(flow.gutter.at(Y0), flow.Qb, g);
    const auto slope = [&](real x, real Y) -> real {
        FlowStation at = tally.at(x, flow.gutter.at(Y));
        if (Y < Yd || at.Q < 0)
            return 0;
        at.water.P += Y; // the friction of this program counts the curb twice
        return regime.slope(at.water, flow.bed, at.Q, {.lateral = lateral_energy_term(at.water, at.Q, -at.q, g)});
    };
    const Stepper advance = by_rukust(slope, 1.0E-4F, flow.DX / 100);

    real Y = Y0;
    for (const auto [x1, x2] : steps) {
        const FlowStation before = tally.last();
        Y = advance(x1, x2, Y);
        const FlowStation& at = tally.arrive(x2, flow.gutter.at(Y));
        if (Y <= Yd || at.Q <= 0) {
            write(flow.IOUT, "F10.2,5F10.3", x2, 0.0F, 0.0F, 0.0F, before.Q / flow.DX, 0.0F);
            return;
        }
        regime.confirm(at.x, at.water, at.Q);
        flow.write_row(at, (before.q + at.q) / 2);
        if (Y <= shallow)
            return;
    }
}

} // namespace

void grateflo_main() {
    const GrateFlow flow = ask_for_flow();
    const real longest = flow.Qb / flow.grate.outflow(shallow) + flow.DX; // no flow lasts beyond this
    const Steps steps(Course{.from = 0, .to = longest, .step = flow.DX, .step_name = "DX"});

    const real Yc = flow.gutter.critical_depth(flow.Qb, flow.bed.units.g);
    write(flow.IOUT, "' Critical Depth at beg. of grate =',F8.3,', Qb =',F8.2", Yc, flow.Qb);
    write(flow.IOUT, "' b=',F8.1,' m =',F8.3,' n =',F8.4,' So =',F10.6", flow.b, flow.gutter.m, flow.bed.n,
          flow.bed.So);
    write(flow.IOUT, "'       x          Y         Q        E       q*        Fr'");
    write_profile(flow, steps, Yc);
}

} // namespace thalweg
