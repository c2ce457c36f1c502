// Simpson's rule, from successive halvings of the trapezoidal rule.
#include "numlib/integrators.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int most_levels = 21; // a million new points; 32-bit abscissas tell few more apart
constexpr int first_tested_level = 3;

/// The mean of the integrand at the middles of n equal strips. A 32-bit sum would drift.
double midpoint_mean(Integrand integrand, double a, double b, long n) {
    const double d = (b - a) / static_cast<double>(n);
    double sum = 0;
    for (long i = 0; i < n; ++i)
        sum += static_cast<double>(integrand(static_cast<real>(a + (static_cast<double>(i) + 0.5) * d)));
    return sum / static_cast<double>(n);
}

} // namespace

void integrate_simpson(Integrand integrand, real a, real b, real& s, real eps, int jmax, int agreeing_halvings) {
    require_at_least("the number of levels", jmax, 1);
    const auto from = static_cast<double>(a);
    const auto to = static_cast<double>(b);
    double t = (to - from) * static_cast<double>(integrand(a) + integrand(b)) / 2;
    s = static_cast<real>(t);

    real change = 0;
    int agreeing = 0; // halvings in a row whose estimates agree
    for (int j = 1; j <= std::min(jmax, most_levels); ++j) {
        const double t_prev = t;
        const real s_prev = s;
        t = (t_prev + (to - from) * midpoint_mean(integrand, from, to, 1L << (j - 1))) / 2;
        s = finite(static_cast<real>((4 * t - t_prev) / 3), "an integral");
        change = s - s_prev;
        const bool agrees = change == 0 || std::abs(change) < eps * std::abs(s_prev);
        agreeing = j >= first_tested_level && agrees ? agreeing + 1 : 0;
        if (agreeing == agreeing_halvings)
            return;
    }
    say(" Failed to satisfy error req.", change);
    if (!is_settled(change, s))
        warn("the integral ", s, " has not settled: its last refinement changed it by ", change);
}

} // namespace thalweg
