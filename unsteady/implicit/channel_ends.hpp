// The conditions at the two ends of the channel in TRANSFD and UNSTSECT.
#pragma once

#include "unsteady/implicit/node_channel.hpp"

namespace thalweg {

inline constexpr int most_nodes = 41;
inline constexpr int most_intervals = 100;

/// The codes IBC1 and IBCN. Each program has its own use for any other.
enum class Given {
    depth = 1,
    discharge = 2,
    rating = 3,
    reservoir = 4, ///< at the first node: the level of a reservoir, entered without loss
    velocity = 4   ///< at the last node
};

struct ChannelEnd {
    Given given{};
    std::vector<real> series{};     ///< the given value at equally spaced times, from t = 0
    std::vector<real> depths{};     ///< of a rating table, increasing
    std::vector<real> discharges{}; ///< at these depths
};

/// Reads and checks the NT + 1 entries of the end whose code is IBC. `where` names it in a refusal.
ChannelEnd read_channel_end(std::string_view where, int IBC, int NT);

struct Rating {
    real Q;
    real slope; ///< dQ/dY
};

/// The rating at the depth Y. Beyond the table its first or last segment goes on.
Rating rating_lookup(const ChannelEnd& end, real Y);

} // namespace thalweg
