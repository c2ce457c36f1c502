// WAVESEC: the simple wave after a sudden change of discharge, by the secant method.
#include "numlib/iteration.hpp"
#include "platform/console.hpp"
#include "unsteady/celerity/sudden_change.hpp"

#include <algorithm>

namespace thalweg {
namespace {

/// Relative above c = 1: in a deep channel 1.0E-6 is less than one unit of rounding.
bool is_small_step(real c, real step) { return std::abs(step) <= 1.0E-6F * std::max(1.0F, std::abs(c)); }

/// The search must start where the residual rises with c, which it does where dx/dt is positive, or it may end at a
/// root that no wave reaches. Against a fast flow 0.9 co is not such a place, but the celerity of still water is.
real first_guess(const SimpleWave& wave) {
    const real c = 0.9F * wave.co;
    return wave.speed(c) > 0.1F * wave.co ? c : -wave.J / 2;
}

/// A search that runs off has failed as one at its limit has, but leaves no figures to write.
std::optional<real> celerity(const SimpleWave& wave, real q) {
    const auto F = [&](real c) { return wave.discharge_residual(c, q); };
    real c = first_guess(wave);
    const Iteration outcome = alternating_secant(
        c, F, {.what = "the celerity", .limit = 30, .role = Role::problem, .converged = is_small_step});
    if (!outcome.settled)
        say(" Failed to converge", outcome.correction, c);
    if (outcome.diverged)
        return std::nullopt;
    return c;
}

} // namespace

void wavesec_main() { solve_sudden_changes(celerity); }

} // namespace thalweg
