// WAVECUBE: the simple wave after a sudden change of discharge, from the closed form of its cubic.
#include "unsteady/celerity/celerity_cubic.hpp"
#include "unsteady/celerity/sudden_change.hpp"

namespace thalweg {
namespace {

std::optional<real> celerity(const SimpleWave& wave, real q) { return celerity_cubic(wave, q).largest_real_root(); }

} // namespace

void wavecube_main() { solve_sudden_changes(celerity); }

} // namespace thalweg
