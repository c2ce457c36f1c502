// SURGESTP: the surge, and the normal depth, for each of a series of new discharges into a trapezoidal channel.
#include "hydraulics/channel_checks.hpp"
#include "unsteady/surges/release.hpp"

namespace thalweg {
namespace {

constexpr real first_guess = 4.48F;

} // namespace

// Each discharge is a separate sudden change from the same flow (Y1, V1), not a step in time. Only
// the two guesses pass from one row to the next.
void surgestp_main() {
    int N{};
    real Y1{}, V1{}, Q2{};
    Channel channel;
    auto& [section, bed] = channel;
    ask("Give: Y1,V1,g,Q2,N,b,m,n,So", Y1, V1, bed.units.g, Q2, N, section.b, section.m, bed.n, bed.So);
    channel.accept();
    require_depth("Y1", channel.at(Y1));
    require_not_negative("V1", V1);
    require_not_negative("Q2", Q2);
    // N - 1 divides in the interpolation below.
    require_at_least("N", N, 2);
    require_positive("n", bed.n);
    require_positive("So", bed.So);

    const Flow ahead{channel.at(Y1), V1};
    const real Q1 = ahead.discharge();
    const real c1 = ahead.water.celerity(channel.g());
    write(results_unit, "' Celerity c1=',F8.3,' Initial Wave Vel=',F8.3,' V1=',F8.3,' Q1=',F8.3", c1, c1 + V1, V1,
          Q1);
    // The first row is the undisturbed flow: a vanishing front runs at c1 + V1, and Y1 stands in
    // the last column without a search.
    write(results_unit, "F8.2,5F8.3", Q1, V1, Y1, c1 + V1, c1, Y1);

    real Y2 = first_guess;
    real Yn = first_guess;
    for (int K = 2; K <= N; ++K) {
        // For Q1 = 100, Q2 = 300 and N = 5, K = 2 gives 150 and K = 5 gives 300.
        const real Q = std::lerp(Q1, Q2, static_cast<real>(K - 1) / static_cast<real>(N - 1));
        // A failed search is reported, but its last depth is still written and starts the next
        // one.
        if (const Iteration search = find_surge_depth(Y2, channel, ahead, Q); !search.settled)
            say(" Failed to converge", K, search.correction);
        if (const Iteration search = find_normal_depth(Yn, channel, Q, 30); !search.settled)
            say(" Manning failed", K, search.correction);

        const FlowArea behind = channel.at(Y2);
        write(results_unit, "F8.2,5F8.3", Q, Q / behind.A, Y2, surge_velocity(channel, ahead, Y2),
              behind.celerity(channel.g()), Yn);
        // Must follow the write, since it turns the result into the next guess: 6.0 becomes 6.3.
        Y2 *= 1.05F;
    }
}

} // namespace thalweg
