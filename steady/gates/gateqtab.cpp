// GATEQTAB: the flow from a reservoir through a canal, a transition and a free gate, as the gate is lowered.
#include "hydraulics/root_checks.hpp"
#include "hydraulics/sluice_gate.hpp"
#include "steady/gates/gated_canal.hpp"

#include <array>

namespace thalweg {
namespace {

/// Y1 and Y2 are the depths at the start and at the end of the canal, and Y3 that above the gate.
enum Unknown { Q, Y1, Y2, Y3, unknowns };
using Unknowns = std::array<real, unknowns>;

// Fills F with the errors of four equations: the energy at the entrance, across the transition and
// at the gate, and the depth that the profile reaches at the entrance. All four are lengths, which
// lets solve weigh each against H.
void residuals(const GatedCanal& canal, real YG, std::span<const real> X, std::span<real> F) {
    const real g = canal.g();
    const FlowArea above_gate = canal.gate_section.at(X[Y3]);
    // The first step is negative because the profile is integrated upstream, from x = L to x = 0.
    const OdeSettings integrator{.err = canal.TOL, .h1 = -0.05F, .hmin = 0.001F};
    F[0] = canal.entrance_residual(X[Q], X[Y1]);
    F[1] = canal.section.at(X[Y2]).specific_energy(X[Q], g) - above_gate.reservoir_level(X[Q], g, canal.KL);
    // The loss KL is already charged in the transition above, so the gate gets a loss coefficient
    // of 0.
    F[2] = above_gate.specific_energy(X[Q], g) - energy_above_gate(canal.jet(YG), X[Q], g, 0);
    F[3] = X[Y1] - profile_depth(canal.section, canal.bed, X[Q], X[Y2], {canal.L, 0}, integrator);
}

/// Solves for the opening YG, starting from X.
void solve(const GatedCanal& canal, real YG, Unknowns& X) {
    const auto fun = [&](std::span<const real> at, std::span<real> F) { residuals(canal, YG, at, F); };
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT=',I2,F12.2,4F10.4", pass.count, pass.correction, X);
    };
    const std::string what = sentence({"the flow at YG = ", YG});
    const NewtonOptions options{
        .what = what, .tolerance = canal.ERR, .on_failure = poor_gate_guesses, .after = trace};
    if (!newton(X, fun, options).settled)
        return;
    // This evaluation at the final X integrates the profile once more.
    Unknowns F{};
    fun(X, F);
    // A negative discharge has its own warning.
    const bool sound =
        X[Q] < 0 || judge_root<real>({{"Q", X[Q]}, {"Y1", X[Y1]}, {"Y2", X[Y2]}, {"Y3", X[Y3]}},
                                     {{F[0], canal.H}, {F[1], canal.H}, {F[2], canal.H}, {F[3], canal.H}},
                                     {.tolerance = far_from_root});
    // The warnings below read X as a flow, so they are skipped when its residuals do not bear it
    // out.
    if (!sound)
        return;
    warn_of_false_root(sentence({"the canal at YG = ", YG}), canal.section.at(X[Y2]), X[Q], canal.g());
    warn_of_false_root(sentence({"the gate section at YG = ", YG}), canal.gate_section.at(X[Y3]), X[Q], canal.g());
    warn_if_clear_of_water(sentence({"the gate at YG = ", YG}), YG, X[Y3]);
}

} // namespace

void gateqtab_main() {
    GatedCanal canal;
    int IOUT{}, Ns{};
    real g{}, YG{}, YG2{};
    ask(" GIVE:IOUT,TOL,ERR,n,So,b1,m1,b2,H,L,YG,g,KL,KE,Cc,Ns, YG2", //
        IOUT, canal.TOL, canal.ERR, canal.bed.n, canal.bed.So, canal.section.b, canal.section.m,
        canal.gate_section.b, canal.H, canal.L, YG, g, canal.KL, canal.Ke, canal.Cc, Ns, YG2);
    canal.bed.units = units_from_gravity(g);
    canal.check();
    // The openings are spaced by division by Ns - 1, so a single row would divide by 0.
    require_at_least("Ns", Ns, 2);
    require_positive("YG2", YG2);
    require(YG > YG2, "YG must be above YG2, but ", YG, " is not above ", YG2);

    write(IOUT, "'  Gate  Flowrate      Depths (meters)'/'   (m)  (m**3/s) at Beg.C. at End C. at End T.'");
    Unknowns X{};
    ask(" GIVE guess for: Q,Y1,Y2,Y3", X);
    canal.check_guess(X[Q], X[Y1], X[Y2], YG);
    // YG is the largest opening and has the deepest jet, so a guess above this jet is above the
    // later ones too.
    canal.require_above_jet("Y3", X[Y3], YG);

    // X is carried from one opening to the next as the starting guess, so the openings must be
    // taken in order, and a smaller step between them gives a closer start.
    for (int k = 0; k < Ns; ++k) {
        // From YG = 1 to YG2 = 0.4 with Ns = 4 the openings are 1, 0.8, 0.6 and 0.4.
        const real opening = std::lerp(YG, YG2, static_cast<real>(k) / static_cast<real>(Ns - 1));
        solve(canal, opening, X);
        write(IOUT, "F6.2,4F10.3", opening, X);
    }
    stop();
}

} // namespace thalweg
