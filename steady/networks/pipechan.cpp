// PIPECHAN: a steep pipe fills through a hydraulic jump, and runs full from there into a channel.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/full_pipe.hpp"
#include "hydraulics/root_checks.hpp"
#include "hydraulics/unit_system.hpp"
#include "platform/console.hpp"

#include <array>

namespace thalweg {
namespace {

/// Sf is the friction slope of the full pipe, and d the pressure head on its crown just after the jump.
/// Y1 and Y2 are the uniform depths in the pipe and in the channel.
enum Unknown { Q, Sf, d, Y1, Y2, unknowns };

struct Data {
    UnitSystem units{};
    real n1 = 0, So1 = 0; ///< of the pipe
    real n2 = 0, So2 = 0; ///< of the channel
    Circle pipe;
    Trapezoid channel;
    real e = 0; ///< roughness height of the pipe
    real X = 0; ///< length of full flow
};

Data ask_data() {
    Data data;
    real g{};
    ask(" Give: g,n1,n2,So1,So2,D,b2,m2,e,X", //
        g, data.n1, data.n2, data.So1, data.So2, data.pipe.D, data.channel.b, data.channel.m, data.e, data.X);
    require_positive("g", g);
    require_positive("n1", data.n1);
    require_positive("n2", data.n2);
    require_positive("So1", data.So1);
    require_positive("So2", data.So2);
    require_positive("D", data.pipe.D);
    require_section("b2", "m2", data.channel);
    require_not_negative("e", data.e);
    require_not_negative("X", data.X);
    data.units = unit_system(g > 20, g);
    return data;
}

void residuals(const Data& data, FullPipe& barrel, std::span<const real> V, std::span<real> F) {
    const real g = data.units.g;
    const real D = data.pipe.D;
    const real Af = 0.785378158F * D * D;
    const FlowArea full{.A = Af, .Mp = Af * D / 2};
    const FlowArea part_full = data.pipe.at(V[Y1]);
    const real Sfc = barrel.friction_slope(V[Q], g);

    F[0] = V[Q] - part_full.uniform_discharge(data.n1, data.So1, data.units.CM);
    F[1] = V[Q] - data.channel.at(V[Y2]).uniform_discharge(data.n2, data.So2, data.units.CM);
    F[2] = V[d] - (part_full.momentum(V[Q], g) - full.momentum(V[Q], g)) / Af;
    F[3] = D + V[d] + (data.So1 - Sfc) * data.X - V[Y2]; // the grade line meets the channel's surface
    F[4] = V[Sf] - Sfc;
}

} // namespace

void pipechan_main() {
    const Data data = ask_data();
    std::array<real, unknowns> V{};
    ask(" Provide guesses for: Q,Sf,d,Y1,Y2", V);
    require_positive("Q", V[Q]);
    require_positive("Sf", V[Sf]);
    require_depth("Y1", data.pipe.at(V[Y1]));
    require_depth("Y2", data.channel.at(V[Y2]));

    FullPipe barrel{.D = data.pipe.D, .e = data.e, .nu = data.units.english ? 1.217E-5F : 1.31E-6F};
    const auto fun = [&](std::span<const real> at, std::span<real> F) { residuals(data, barrel, at, F); };
    const Iteration outcome = newton(
        V, fun,
        {.what = "the flow in the pipe",
         .tolerance = 1.0E-4F,
         .limit = 20,
         .on_failure = "the guesses lead nowhere: Y1 most likely leaves the pipe, above its crown or below its "
                       "invert. Try a Y1 nearer the uniform depth that Q has in the pipe",
         .increment = {.relative = 0.01}});
    // Each discharge must hold within 5 % of Q, each head within 5 % of D, and the friction slope within 5 %.
    if (outcome.settled) {
        std::array<real, unknowns> F{};
        fun(V, F);
        judge_root<real>({{"Q", V[Q]}, {"Sf", V[Sf]}, {"Y1", V[Y1]}, {"Y2", V[Y2]}},
                         {{F[0], V[Q]}, {F[1], V[Q]}, {F[2], data.pipe.D}, {F[3], data.pipe.D}, {F[4], V[Sf]}},
                         {.tolerance = far_from_root});
    }

    write(screen, "' Solution:'/' Q =',F8.1/' Sf =',F8.6/' d =',F8.3/' Y1 =',F8.3/' Y2 =',F8.3", V);
}

} // namespace thalweg
