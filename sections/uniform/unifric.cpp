// UNIFRIC: uniform flow in a trapezoid; Chezy's formula and Colebrook's relation solved together for C and one
// more.
#include "hydraulics/roughness.hpp"
#include "platform/console.hpp"
#include "sections/uniform/one_unknown.hpp"

#include <optional>

namespace thalweg {
namespace {

/// Solves for the unknown in the table, and gives C; nothing where the search has run off, which leaves the guess
/// in the table for a slash in the next problem to keep.
std::optional<real> solve(VariableTable& v, int unknown, real g, real nu) {
    const auto fun = [&](std::span<const real> X, std::span<real> F) {
        const real C = X[0];
        v.vars[unknown] = X[1];
        const FlowArea water = v.water();
        const real R = water.hydraulic_radius();
        F[0] = C - colebrook_chezy(C, v['e'], R, reynolds_number(R, v['Q'] / water.A, nu), g);
        F[1] = v['Q'] - water.chezy_discharge(C, v['S']);
    };
    // No roughness height gives more than a smooth wall carries, and no guess for it can help there.
    if (v.letter(unknown) == 'e') {
        const FlowArea water = v.water();
        const real smooth_C = uniform_flow_chezy<real>(0, water.hydraulic_radius(), v['S'], nu, g);
        if (beyond_a_smooth_wall('Q', v['Q'], water.chezy_discharge(smooth_C, v['S'])))
            return std::nullopt;
    }
    const real fully_rough_C = colebrook_chezy<real>(0, v['e'], v.water().hydraulic_radius(), 1, g);
    const real guess = v.vars[unknown];
    std::array X{fully_rough_C, guess};

    const char symbol = v.letter(unknown);
    const auto increment_of = [&](int j) {
        return j == 0 ? increment_for('C', -0.02) : increment_for(symbol, -0.05);
    };
    const auto converged = [&](std::span<const real> d) {
        return std::abs(d[0]) + std::abs(d[1]) <= 0.001F && small_unknown_has_settled(symbol, X[1], d[1]);
    };
    const std::string poor_guess_note = poor_guess(v, unknown, {.low = "eS"});
    const Iteration outcome = newton(X, fun,
                                     {.what = "the search for C and the unknown",
                                      .limit = 50,
                                      .role = Role::problem,
                                      .on_failure = poor_guess_note,
                                      .on_singular = poor_guess_note,
                                      .solver = eliminate,
                                      .increment_of = increment_of,
                                      .converged = converged});
    if (outcome.diverged) {
        v.vars[unknown] = guess;
        return std::nullopt;
    }
    v.vars[unknown] = X[1];
    return X[0];
}

} // namespace

void unifric_main() {
    VariableTable v{"ebmYQS"};
    int unknown{}, again{};
    real g{}, nu{};
    do {
        do {
            ask(" Give: No. of UNK,1-e,2-b,3-m,4-Y,5-Q,6-S,g & Vis", //
                unknown, v['e'], v['b'], v['m'], v['Y'], v['Q'], v['S'], g, nu);
        } while (unknown < 1 || unknown > v.varcount());
        require_positive("e", v['e']);
        require_positive("g", g);
        require_positive("Vis", nu);
        require_uniform_knowns(v, Resistance::colebrook, unknown);

        if (const std::optional<real> C = solve(v, unknown, g, nu)) {
            write(screen, "' C=',F8.2,' Unknown=',F10.3", *C, v.vars[unknown]);
            write(screen, "' e=',F10.5/' b=',F8.2/' m=',F8.2/' Y=',F8.3/' Q=',F10.2/' S=',F8.5", //
                  v['e'], v['b'], v['m'], v['Y'], v['Q'], v['S']);
        }
        ask(" Give 1 to solve another problem; otherwise 0", again);
    } while (again == 1);
}

} // namespace thalweg
