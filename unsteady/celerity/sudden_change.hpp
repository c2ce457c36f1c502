// The dialogue of WAVECUBE and WAVESEC, which differ only in how they find the celerity.
#pragma once

#include "hydraulics/simple_wave.hpp"

#include <optional>

namespace thalweg {

/// Returns the celerity at which the wave carries the discharge q for each unit of width, or nothing where the
/// search for it has run off, which it has then reported.
using CeleritySolver = std::optional<real> (*)(const SimpleWave& wave, real q);

/// Asks for one change of discharge after another and writes the new flow. A depth of 0 stops the run. A problem
/// whose celerity cannot be found leaves the run to go on with the next one.
[[noreturn]] void solve_sudden_changes(CeleritySolver celerity);

} // namespace thalweg
