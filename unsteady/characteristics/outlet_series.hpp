// What is given, in the course of time, at the downstream end of the channel.
#pragma once

#include "hydraulics/flow_area.hpp"

#include <string_view>
#include <vector>

namespace thalweg {

struct OutletSeries {
    /// The codes KH.
    static constexpr int depth = 1;
    static constexpr int velocity = 2;
    static constexpr int discharge = 3;

    int KH = 0; ///< an unknown code stands for the depth
    std::vector<real> times{};
    std::vector<real> values{};

    /// The given value at the time t. Beyond the series its first or last segment goes on.
    real at(real t) const;

    /// By how much a flow with the velocity V exceeds the given value.
    real residual(const FlowArea& water, real V, real given) const {
        return (KH == velocity ? V : KH == discharge ? water.A * V : water.Y) - given;
    }
};

/// One read of KH, the number of pairs, and the pairs (time, value).
OutletSeries read_outlet_series(int unit, std::string_view count_name, int most_pairs);

} // namespace thalweg
