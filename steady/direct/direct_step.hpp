// The direct step method: the distance between two given depths follows from the energy equation,
//     Δx = ΔE/(So - Sfav),
// where Sfav is the mean of the friction slopes at the two depths.
#pragma once

#include "hydraulics/varied_flow.hpp"

#include <string_view>
#include <vector>

namespace thalweg {

/// One depth of the profile, with the interval that leads to it.
struct DepthStation {
    real Y = 0;
    real E = 0;
    real Sf = 0;
    real x = 0;
    real dE = 0;
    real Sfav = 0;
    real dx = 0;
};

struct DirectSteps {
    Section section{};
    Bed bed{};
    real Q = 0;
    real YB = 0; ///< first depth
    real YE = 0; ///< last depth
    real XB = 0; ///< the station of the first depth

    /// Chooses the units by g and checks the data. The two depths go by the names that the prompt gives them.
    void complete(real g, std::string_view first_depth, std::string_view last_depth);

    /// The stations at the ends of equal intervals of depth.
    std::vector<DepthStation> stations(int intervals) const;
};

/// The stations of DSTEPX and DSTEPCIR, which count them as `No`.
std::vector<DepthStation> counted_stations(const DirectSteps& steps, int No);

/// Their table, under these names of its columns.
void write_step_table(int IOUT, std::string_view columns, const std::vector<DepthStation>& stations);

} // namespace thalweg
