// CHANSYS: the control section of a prismatic channel with lateral inflow.
#include "numlib/iteration.hpp"
#include "platform/console.hpp"
#include "sections/critical/control_section.hpp"

#include <algorithm>

namespace thalweg {
namespace {

using Knowns = std::array<real, 8>;   // b, m, n, So, q*, U, CM, g
using Unknowns = std::array<real, 3>; // Y, x, Sf

/// Judges the settled root of the first n equations, and warns of the false root at which friction drives the flow.
void judge_solution(const CollectingChannel& channel, const Trapezoid& section, int n, const Unknowns& X) {
    const auto [Y, x, Sf] = X;
    const FlowArea water = section.at(Y);
    const auto count = static_cast<std::size_t>(n);
    const std::array F = channel.residuals(water, x, Sf, 0);
    const std::array sizes = channel.sizes(water, x, Sf);
    CollectingChannel::judge_root(Y, x, std::span(F).first(count), std::span(sizes).first(count));
    if (n == std::ssize(X))
        channel.warn_of_false_root(Sf);
}

/// Solves the first n equations for the first n unknowns; the others keep their values. False where the search
/// has run off and left no solution to show: then all keep the estimates, for a later problem with fewer equations.
bool solve(int n, const Knowns& K, Unknowns& X) {
    const Unknowns estimates = X;
    const Trapezoid section{K[0], K[1]};
    const CollectingChannel channel{.n = K[2], .So = K[3], .q = K[4], .U = K[5], .CM = K[6], .g = K[7]};
    if (n > 1)
        require_positive("g", channel.g);

    const auto fun = [&](std::span<const real> /*the first n of X*/, std::span<real> F) {
        const auto [Y, x, Sf] = X;
        std::copy_n(channel.residuals(section.at(Y), x, Sf, 0).begin(), n, F.begin());
    };
    const auto show_residuals = [](int /*count*/, std::span<const real> F) { write(screen, "5F12.4", F); };
    const std::string poor_estimates_note = CollectingChannel::poor_estimates(n == 3, 1, 2);
    const Iteration outcome = newton(std::span(X).first(n), fun,
                                     {.what = "the control section",
                                      .tolerance = 1.0E-4F,
                                      .limit = 20,
                                      .role = Role::problem,
                                      .on_failure = poor_estimates_note,
                                      .on_singular = poor_estimates_note,
                                      .solver = eliminate,
                                      .on_residuals = show_residuals});
    if (!outcome.has_correction())
        say(" DID NOT CONVERGE");
    else if (!outcome.settled)
        say(" DID NOT CONVERGE", outcome.correction);
    else
        judge_solution(channel, section, n, X);
    if (outcome.diverged)
        X = estimates;
    return !outcome.diverged;
}

} // namespace

void chansys_main() {
    Knowns K{};
    Unknowns X{};
    int n{}, k{};
    while (true) {
        ask(" HOW MAY EQS", n);
        if (n == 0)
            stop();
        require_within("the number of equations", n, 1, X.size());
        ask(" HOW MANY KNOWNS?", k);
        require_within("the number of knowns", k, 0, K.size());
        ask(" GIVE ME THESE KNOWN VALUES.", std::span(K).first(k));
        say(" PROVIDE", n, " ESTIMATES OF UNKNOWNS");
        read(keyboard, std::span(X).first(n));

        if (!solve(n, K, X))
            continue;
        say(" SOLUTION");
        std::string items;
        for (int i = 0; i < n; ++i)
            items += formatted("' ,X(',I2,')=',F10.4", i + 1, X[i]);
        write(screen, "A", items);
    }
}

} // namespace thalweg
