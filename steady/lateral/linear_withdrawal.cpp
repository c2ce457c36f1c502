#include "steady/lateral/linear_withdrawal.hpp"

#include "hydraulics/lateral_flow.hpp"
#include "hydraulics/profile_depth.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

/// The last column of the table is the one before it less this.
constexpr real offset = 0.18828F;

/// The section is a rectangle twice as wide as it is deep. The profile is that of its width, Y.
FlowArea half_square(real Y) { return Trapezoid{.b = Y}.at(Y / 2); }

/// A march towards smaller x is taken in a single step.
Steps steps_of(real XBEG, real XEND, real DELX) {
    require_nonzero("DELX", DELX);
    require(DELX > 0 || XEND <= XBEG, "DELX = ", DELX, " does not lead from XBEG to XEND");
    return Course{.from = XBEG, .to = XEND, .step = XEND < XBEG ? XEND - XBEG : DELX, .last = LastStep::shortened};
}

} // namespace

void solve_linear_withdrawal(const WithdrawalForm& form) {
    int IOUT{};
    real TOL{}, FL{}, DELX{}, BO{}, QO{}, FN{}, SO{}, XBEG{}, XEND{}, g{};
    ask("GIVE IOUT,TOL,FL,DELX,BO,QO,FN,SO,XBEG,XEND,g", IOUT, TOL, FL, DELX, BO, QO, FN, SO, XBEG, XEND, g);
    require_positive("g", g);
    require_positive("TOL", TOL);
    require_nonzero("FL", FL);
    require_positive("BO", BO);
    require_not_negative("FN", FN);

    const Bed bed{FN, SO, units_from_gravity(g)};
    const auto discharge = [&](real x) { return QO * (1 - x / FL); };
    const real reduced_g = g / form.froude_factor; // k Fr² is the Fr² of this gravity
    const Regime regime(half_square(BO), discharge(XBEG), reduced_g);
    warn_of_critical_start("BO", half_square(BO), discharge(XBEG), reduced_g, form.singular_depth);

    real dYdx = 0; // stands in where the denominator vanishes
    const auto slope = [&](real x, real Y) {
        const FlowArea water = half_square(Y);
        const real Q = discharge(x);
        const real D = 1 - water.froude_squared(Q, reduced_g);
        if (std::abs(D) <= 1.0E-8F)
            return dYdx;
        if (!regime.admits(water, Q))
            return undefined;
        return dYdx = 2 * (energy_slope(water, bed, Q) + lateral_energy_term(water, Q, -QO / FL, g)) / D;
    };
    const auto row = [&](real x, real Y, real Q) {
        regime.confirm(x, half_square(Y), Q);
        write(IOUT, "F8.0,F8.3,F8.1,2F8.2", x, Y, Q, Y / 2, Y / 2 - offset);
    };
    const OdeSettings settings{.err = TOL, .h1 = 0.01F, .hmin = form.hmin};
    march_while_wet(steps_of(XBEG, XEND, DELX), BO, by_odesol(slope, settings, form.singular_point), discharge, FL,
                    row);
}

} // namespace thalweg
