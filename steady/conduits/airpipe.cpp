// AIRPIPE: a column of water, driven by a supply pressure, compresses a pocket of air at the end of a pipe and
// expels it through an opening. The column is rigid and the air isentropic (k = 1.4).
//
// Pressures are absolute, in psi, and temperatures in degrees Rankine; all else is in feet, slugs and seconds.
#include "hydraulics/full_pipe.hpp"
#include "hydraulics/march.hpp"
#include "hydraulics/unit_system.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

constexpr real atmosphere = 14.7F;
constexpr real zero_fahrenheit = 460;
constexpr real feet_of_water_per_psi = 2.3077F;
constexpr real water_viscosity = 1.2E-5F;

struct PipeData {
    real PDRIVE = 0; ///< supply pressure, psig
    real PAIR = 0;   ///< first pressure of the air, psig
    real TAIR = 0;   ///< its temperature, °F
    real XW = 0;     ///< first length of the column
    real XA = 0;     ///< first length of the pocket
    int NSTEP = 0;
    real DT = 0;
    real AO = 0;  ///< area of the opening
    real EPS = 0; ///< wall roughness, inches
    real DIN = 0; ///< diameter, inches

    real D() const { return DIN / 12; }
    real volume(real length) const { return Circle{D()}.full().A * length; }
};

PipeData read_pipe() {
    PipeData pipe;
    auto& [PDRIVE, PAIR, TAIR, XW, XA, NSTEP, DT, AO, EPS, DIN] = pipe;
    read(keyboard, PDRIVE, PAIR, TAIR, XW, XA, NSTEP, DT, AO, EPS, DIN);
    require(PDRIVE >= -atmosphere, "PDRIVE must be at least -14.7, a vacuum, but is ", PDRIVE);
    require(PAIR > -atmosphere, "PAIR must be above -14.7, a vacuum, but is ", PAIR);
    require(TAIR > -zero_fahrenheit, "TAIR must be above -460, absolute zero, but is ", TAIR);
    require_positive("XW", XW);
    require_positive("XA", XA);
    require_not_negative("NSTEP", NSTEP);
    require_positive("DT", DT);
    require_not_negative("AO", AO);
    require_positive("DIN", DIN);
    require(EPS >= 0 && EPS < DIN, "EPS must be from 0 to less than DIN, but is ", EPS);
    return pipe;
}

struct Air {
    real p;
    real T;

    /// p = rho R T, with R = 1715 ft lb/(slug °R).
    real density() const { return 144 * p / (1715 * T); }

    /// The same air, brought isentropically to another density or pressure.
    Air at_density(real rho) const {
        const real warming = std::pow(rho / density(), 0.4F);
        return {p * std::pow(warming, 3.5F), T * warming};
    }
    Air at_pressure(real pressure) const { return {pressure, T * std::pow(pressure / p, 0.2857F)}; }
};

/// The air in the opening.
struct Jet {
    Air air;
    real w; ///< mass flow
};

/// The jet is at the pressure of the atmosphere unless it is choked. Its velocity is sqrt(2 cp (T - T*)).
Jet jet_from(const Air& pocket, real AO) {
    const Air air = pocket.p > 27.84F ? Air{0.528F * pocket.p, 0.833F * pocket.T} : pocket.at_pressure(atmosphere);
    const real V = air.T < pocket.T ? std::sqrt(12005 * (pocket.T - air.T)) : 0;
    return {air, V * AO * air.density()};
}

/// The water that has entered the pipe.
struct Column {
    real length;
    real V = 0;
    real F = 6; ///< 1/sqrt(f), with Darcy's friction factor f

    void update_friction(const PipeData& pipe) {
        constexpr real least_reynolds = 93.5F; // much below it, Colebrook's relation cannot be iterated
        const real Re = std::max(reynolds_number(pipe.D() / 4, std::abs(V), water_viscosity), least_reynolds);
        find_friction_factor(F, pipe.EPS, pipe.DIN, Re, Role::result);
    }

    /// dV/dt = g (H/length - Sf), with the driving head H and the friction factor held over the step.
    void advance(const PipeData& pipe, Step time, real H) {
        update_friction(pipe);
        bool emptied = false;
        const auto slope = [&](real /*t*/, std::span<const real> y, std::span<real> dydt) {
            emptied = emptied || y[0] <= 0;
            dydt[0] = y[1];
            dydt[1] = y[0] > 0 ? ES.g * (H / y[0] - darcy_friction_slope(F, y[1], pipe.D(), ES.g)) : undefined;
        };
        // Driven forward, the motion is smooth: the integrator gives up on it only where the column runs so fast
        // that the friction settles it within a minute part of a step, or a step is far too long. A trial that then
        // empties the pipe has run wild.
        const bool driven_forward = H >= 0 && V >= 0;
        const FailureExplanation too_fast(driven_forward
                                              ? "DT is too long for the motion of the column to be followed: "
                                                "take a shorter one, unless PDRIVE lies far out of range"
                                              : "");
        std::array y{length, V};
        const OdeOutcome outcome = try_odesol(y, time.from, time.to, {.err = 1.0E-5F, .h1 = 0.2F * pipe.DT}, slope);
        if (!driven_forward && (y[0] <= 0 || (emptied && !outcome.arrived())))
            refuse("the air has driven the column out of the pipe by t = ", time.to);
        stop_unless_arrived(outcome);
        length = y[0];
        V = y[1];
    }
};

/// The share of the air, in per cent to one decimal, rounded down, so that a share that is refused for not lying
/// below 5 % never reads as 5 % or less than the rule allows: 5.1, not 5.
std::string percent_held(real share) {
    const std::string text = fixed_field(std::floor(1000 * share) / 10, 8, 1);
    return text.substr(text.find_first_not_of(' '));
}

} // namespace

void airpipe_main() {
    const PipeData pipe = read_pipe();
    const Air first{pipe.PAIR + atmosphere, pipe.TAIR + zero_fahrenheit};
    Air pocket = first;
    const real M0 = first.density() * pipe.volume(pipe.XA);
    real M = M0;
    Column column{pipe.XW};

    for (const Step time : Steps(0, pipe.DT, pipe.NSTEP, "DT")) {
        const Jet jet = jet_from(pocket, pipe.AO);
        M -= jet.w * pipe.DT;
        column.advance(pipe, time, (pipe.PDRIVE + atmosphere - pocket.p) * feet_of_water_per_psi);

        // The pressure of the air is held over a step. So a step that is too long lets out more air than the pocket
        // holds, or lets the column run through the air that is left. Either ends the air only where the other has
        // nearly come too: the pocket within 5 % of its first length, or its air within 5 % of its first mass.
        const real La = pipe.XW + pipe.XA - column.length;
        if (La <= 0 || M <= 0) {
            require(La < 0.05F * pipe.XA, "DT is too long for this opening: the step to t = ", time.to,
                    " lets out more air than the pocket holds");
            require(M < 0.05F * M0, "DT is too long for the speed of the column: in the step to t = ", time.to,
                    " it runs through the whole pocket, which still holds ", percent_held(M / M0), " % of its air");
            break; // the air is gone
        }
        const real rho = M / pipe.volume(La);
        pocket = first.at_density(rho);
        write(screen, "F8.1,2F8.2,F7.5,F8.3,2F8.2,F8.6,2F8.2", time.to, column.length, column.V, rho, M,
              jet.air.p - atmosphere, jet.air.T - zero_fahrenheit, jet.w, pocket.T - zero_fahrenheit,
              pocket.p - atmosphere);
    }
    stop();
}

} // namespace thalweg
