// CHANSYSC: the control section of a channel with lateral inflow whose width and side slope change along it.
#include "numlib/iteration.hpp"
#include "platform/console.hpp"
#include "sections/critical/control_section.hpp"

#include <algorithm>

namespace thalweg {
namespace {

using Knowns = std::array<real, 10>;  // b0, db/dx, m0, dm/dx, n, So, q*, U, CM, g
using Unknowns = std::array<real, 5>; // b, m, Y, x, Sf

/// Solves the first n equations for the first n unknowns; the others stay 0.
/// Judges the settled root of the first n equations: the width and the side slope hold within 5 % of the width and
/// of 1. Warns too of the false root at which friction drives the flow.
void judge_solution(const CollectingChannel& channel, const Taper& taper, int n, const Unknowns& X) {
    const auto [b, m, Y, x, Sf] = X;
    const FlowArea water = Trapezoid{b, m}.at(Y);
    const auto [manning, numerator, critical] = channel.residuals(water, x, Sf, taper.dAdx(Y));
    const std::array F{manning, numerator, critical, b - taper.section(x).b, m - taper.section(x).m};
    const auto [manning_size, numerator_size, critical_size] = channel.sizes(water, x, Sf);
    const std::array sizes{manning_size, numerator_size, critical_size, std::max(std::abs(b), Y), real{1}};
    const auto count = static_cast<std::size_t>(n);
    CollectingChannel::judge_root(Y, x, std::span(F).first(count), std::span(sizes).first(count));
    if (n == std::ssize(X))
        channel.warn_of_false_root(Sf);
}

void solve(int n, const Knowns& known, Unknowns& X) {
    const Taper taper{.origin = {known[0], known[2]}, .dbdx = known[1], .dmdx = known[3]};
    const CollectingChannel channel{
        .n = known[4], .So = known[5], .q = known[6], .U = known[7], .CM = known[8], .g = known[9]};
    if (n > 1)
        require_positive("g", channel.g);

    const auto fun = [&](std::span<const real> /*the first n of X*/, std::span<real> F) {
        const auto [b, m, Y, x, Sf] = X;
        const auto [manning, numerator, critical] = channel.residuals(Trapezoid{b, m}.at(Y), x, Sf, taper.dAdx(Y));
        const std::array all{manning, numerator, critical, b - taper.section(x).b, m - taper.section(x).m};
        std::copy_n(all.begin(), n, F.begin());
    };
    // A rectangle has m = 0, where a relative increment would drown in rounding.
    const auto increment_of = [](int j) { return Increment{.relative = 0.005, .floor = j < 2 ? 0.001 : 0}; };
    const std::string poor_estimates_note = CollectingChannel::poor_estimates(n >= 3, 3, 4);
    const Iteration outcome = newton(std::span(X).first(n), fun,
                                     {.what = "the control section",
                                      .tolerance = 1.0E-4F,
                                      .limit = 20,
                                      .on_failure = poor_estimates_note,
                                      .on_singular = poor_estimates_note,
                                      .solver = by_solveq_on_rows,
                                      .increment_of = increment_of});
    if (!outcome.settled)
        print(screen, "DID NOT CONVERGE %f\n", outcome.correction);
    else
        judge_solution(channel, taper, n, X);
}

void scan_all(std::span<real> values) {
    for (real& value : values)
        scan(value);
}

} // namespace

void chansysc_main() {
    report_errors_with(plain_program_errors);
    Knowns known{};
    Unknowns X{};
    int n{}, k{};
    print(screen, "HOW MANY EQS?\n");
    scan(n);
    if (n < 1)
        return;
    require_within("the number of equations", n, 1, X.size());
    print(screen, "HOW MANY KNOWNS?\n");
    scan(k);
    require_within("the number of knowns", k, 0, known.size());
    print(screen, "GIVE ME THESE KNOWN VALUES\n");
    scan_all(std::span(known).first(k));
    print(screen, "PROVIDE %d ESTIMATES OF UNKNOWNS\n", n);
    scan_all(std::span(X).first(n));

    solve(n, known, X);
    print(screen, "SOLUTION\n----------\n");
    for (int i = 0; i < n; ++i)
        print(screen, "X(%2d)=%10.4f\n", i + 1, X[i]);
}

} // namespace thalweg
