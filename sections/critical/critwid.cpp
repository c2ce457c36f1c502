// CRITWID: the depth and the bottom width at which a discharge is critical with a given specific energy.
#include "hydraulics/root_checks.hpp"
#include "hydraulics/sections.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {

void critwid_main() {
    real g{}, m{}, E{}, Q{};
    std::array<real, 2> X{};
    real& Y = X[0];
    real& b = X[1];

    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        const FlowArea water = Trapezoid{b, m}.at(Y);
        F[0] = g * water.critical_residual(Q, g);
        F[1] = E - water.specific_energy(Q, g);
    };
    // The specific energy is least at the critical depth, so its derivative by Y is left 0.
    const auto jacobian = [&](std::span<const real> /*F*/, Matrix J) {
        const FlowArea water = Trapezoid{b, m}.at(Y);
        J(0, 0) = 2 * m * Q * Q - 3 * g * square(water.A) * water.T;
        J(0, 1) = Q * Q - 3 * g * square(water.A) * Y;
        J(1, 1) = Q * Q * Y / (g * cube(water.A));
    };
    const NewtonOptions options{.what = "the critical section",
                                .tolerance = 1.0E-5F,
                                .limit = 20,
                                .role = Role::problem,
                                // E = Y + A/(2T) at the critical depth, and A/T lies between Y/2 and Y.
                                .on_failure = "the guesses lead nowhere: the search from them most likely takes Y "
                                              "below 0. Guess Y between 2E/3 and 4E/5, the critical depths of a "
                                              "rectangle and a triangle, and b nearer the answer",
                                .solver = eliminate,
                                .jacobian = jacobian};

    // Critical flow must hold within 5 % of g A³, the energy within 5 % of E.
    const auto judge_solution = [&] {
        std::array<real, 2> F{};
        fun(X, F);
        judge_root<real>({}, {{F[0], g * cube(Trapezoid{b, m}.at(Y).A)}, {F[1], E}}, {.tolerance = far_from_root});
    };

    while (true) {
        say(" Give: g,m,E,Q and guesses for Y & b");
        if (!more_input(keyboard))
            stop();
        read(keyboard, g, m, E, Q, Y, b);
        require_positive("g", g);
        require_positive("E", E);
        require_nonzero("Q", Q);
        const Iteration outcome = newton(X, fun, options);
        if (!outcome.settled)
            say(" Didnot converge");
        else if (Y <= 0 || Trapezoid{b, m}.at(Y).A <= 0)
            warn("no flow has this root of the equations: Y or the area is negative. Try other guesses.");
        else
            judge_solution();
        // A search that has run off leaves no solution to show.
        if (!outcome.diverged)
            write(screen, "' Solution: Y = ',F8.3,' b = ',F8.3", Y, b);
    }
}

} // namespace thalweg
