// The dialogue of WAVECUBE and WAVESEC, which differ only in how they find the celerity.
#pragma once

#include "hydraulics/simple_wave.hpp"

namespace thalweg {

/// Returns the celerity at which the wave carries the discharge q for each unit of width.
using CeleritySolver = real (*)(const SimpleWave& wave, real q);

/// Asks for one change of discharge after another and writes the new flow. A depth of 0 stops the run.
[[noreturn]] void solve_sudden_changes(CeleritySolver celerity);

} // namespace thalweg
