// GATESWEP: the flow from a reservoir through a canal and a free gate, as the gate is raised step by step.
#include "hydraulics/root_checks.hpp"
#include "hydraulics/sluice_gate.hpp"
#include "steady/gates/gated_canal.hpp"

#include <array>

namespace thalweg {
namespace {

/// Y1 and Y2 are the depths at the start and at the end of the canal.
enum Unknown { Q, Y1, Y2, unknowns };
using Unknowns = std::array<real, unknowns>;

real search_depth(std::string_view routine, std::string_view what, real Y, Callback<real(real)> F) {
    if (!secant(Y, F, {.what = what, .tolerance = 1.0E-6F}).settled)
        say(" ", routine, " failed to converge");
    return Y;
}

real uniform_discharge(const GatedCanal& canal, real Y) {
    return canal.section.at(Y).uniform_discharge(canal.bed.n, canal.bed.So, canal.bed.units.CM);
}

/// The normal depth of the canal.
real YNORM(const GatedCanal& canal, const Unknowns& X) {
    return search_depth("YNORM", "the normal depth", X[Y1],
                        [&](real Y) { return X[Q] - uniform_discharge(canal, Y); });
}

/// The depth in the gate section, upstream of the gate.
real YGATE(const GatedCanal& canal, const Unknowns& X, real YG) {
    const real Ed = energy_above_gate(canal.jet(YG), X[Q], canal.g(), canal.KL);
    return search_depth("YGATE", "the depth above the gate", 0.9F * X[Y2],
                        [&](real Y) { return canal.gate_section.at(Y).specific_energy(X[Q], canal.g()) - Ed; });
}

/// The uniform flow that the reservoir would deliver without a gate. Yo is an estimate, and becomes its depth.
real OPEN(const GatedCanal& canal, real& Yo) {
    Yo = search_depth("OPEN", "the flow without a gate", Yo,
                      [&](real Y) { return canal.entrance_residual(uniform_discharge(canal, Y), Y); });
    return uniform_discharge(canal, Yo);
}

void write_head(const GatedCanal& canal, real Yo, real Qo) {
    const std::string rule(61, '-');
    write(results_unit, "' H =',F7.1,', Ke =',F6.3,', b1 =',F8.1,', m1 =',F7.2,', n =',F8.4,','", //
          canal.H, canal.Ke, canal.section.b, canal.section.m, canal.bed.n);
    write(results_unit, "' So =',F9.6,', b2 =',F8.1,', KL =',F6.3,', L =',F8.1", //
          canal.bed.So, canal.gate_section.b, canal.KL, canal.L);
    write(results_unit, "'No gate-Uniform Flow: Yo =',F8.3,', Qo =',F8.2", Yo, Qo);
    write(results_unit, "1X,A/4X,'YG',4X,'Yd',7X,'Q',6X,'Y1',6X,'Y2',6X,'Yu',6X,'Yo',6X,'Yc'/1X,A", rule, rule);
}

/// Each equation must hold within 5 % of the reservoir level H, where Q and the depths are above 0. The
/// integrator's step, which the next opening starts from, stays as the iteration left it.
bool judge_flow(const Unknowns& X, Residuals<real> fun, real H, real& dxs) {
    const real step = dxs;
    Unknowns F{};
    fun(X, F);
    dxs = step;
    return judge_root<real>({{"Q", X[Q]}, {"Y1", X[Y1]}, {"Y2", X[Y2]}}, {{F[0], H}, {F[1], H}, {F[2], H}},
                            {.tolerance = far_from_root});
}

/// Solves for the opening YG, starting from X, and tells whether it has settled. `dxs` is the integrator's step,
/// which is kept from call to call.
bool solve(const GatedCanal& canal, real YG, Unknowns& X, real& dxs) {
    const auto fun = [&](std::span<const real> at, std::span<real> F) {
        real y = at[Y2];
        note_integration();
        if (!rukust(dxs, canal.L, 0, canal.TOL, y, slope_of_profile(canal.section, canal.bed, at[Q], y)))
            fail_or_defer([YG] {
                refuse("at YG = ", YG,
                       " the profile does not reach the entrance, as where the flow turns critical");
            });
        F[0] = canal.entrance_residual(at[Q], at[Y1]);
        F[1] = canal.section.at(at[Y2]).specific_energy(at[Q], canal.g()) -
               energy_above_gate(canal.jet(YG), at[Q], canal.g(), canal.KL);
        F[2] = at[Y1] - y;
    };
    const std::string what = sentence({"the flow at YG = ", YG});
    const Iteration outcome =
        newton(X, fun, {.what = what, .tolerance = canal.ERR, .limit = 20, .on_failure = poor_gate_guesses});
    if (!outcome.settled)
        say(" Did not Converge", outcome.correction);
    else if (X[Q] < 0 || judge_flow(X, fun, canal.H, dxs)) // a negative discharge has its own warning
        warn_of_false_root(sentence({"the canal at YG = ", YG}), canal.section.at(X[Y2]), X[Q], canal.g());
    return outcome.settled;
}

/// A gate raised to the level of the reservoir or above it holds no water back, and no flow passes under it.
void require_below_reservoir(const GatedCanal& canal, std::string_view name, real YG) {
    require(YG < canal.H, name, " must lie below the reservoir level H = ", canal.H, ", but is ", YG,
            ": a gate raised that far holds no water back");
}

} // namespace

void gateswep_main() {
    GatedCanal canal;
    real g{}, Yg1{}, dYg{};
    int N{};
    ask(" Give:b1,m1,n,So,H,Ke,KL,g,L,b2,TOL,ERR,Cc,Yg1,dYg,N", //
        canal.section.b, canal.section.m, canal.bed.n, canal.bed.So, canal.H, canal.Ke, canal.KL, g, canal.L,
        canal.gate_section.b, canal.TOL, canal.ERR, canal.Cc, Yg1, dYg, N);
    const auto opening = [&](int k) { return Yg1 + static_cast<real>(k - 1) * dYg; };
    canal.bed.units = unit_system(g >= 30, g);
    canal.check();
    require_positive("n", canal.bed.n);
    require_positive("So", canal.bed.So);
    require_at_least("N", N, 1);
    require_positive("Yg1", Yg1);
    require_positive("the last opening, Yg1 + (N - 1) dYg,", opening(N));
    require_below_reservoir(canal, "Yg1", Yg1);
    require_below_reservoir(canal, "the last opening, Yg1 + (N - 1) dYg,", opening(N));

    Unknowns X{};
    ask(" Give guess for: Q,Y1 & Y2", X);
    canal.check_guess(X[Q], X[Y1], X[Y2], Yg1);

    real Yo = 0.98F * X[Y1];
    const real Qo = OPEN(canal, Yo);
    write_head(canal, Yo, Qo);

    real dxs = 1;
    for (int k = 1; k <= N; ++k) {
        const real YG = opening(k);
        const bool settled = solve(canal, YG, X, dxs);
        const real Yu = YGATE(canal, X, YG);
        if (settled)
            warn_if_clear_of_water(sentence({"the gate at YG = ", YG}), YG, Yu);
        Yo = YNORM(canal, X);
        const real Yc = rectangle_critical_depth(X[Q] / canal.gate_section.b, g);
        write(results_unit, "2F7.2,F8.2,5F8.3", YG, canal.jet(YG).Y, X, Yu, Yo, Yc);
    }
}

} // namespace thalweg
