/*
 * Turns the entries given for a channel end into either a time series or a rating table, never
 * both, and evaluates the table. rating_lookup therefore needs an end that was read with the
 * rating code.
 */
#include "unsteady/implicit/channel_ends.hpp"

#include "numlib/interpolation.hpp"

#include <algorithm>

namespace thalweg {
namespace {

/// The pairs (depth, discharge) end at the first omitted entry. Without one, only the first two pairs count.
ChannelEnd rating_table(std::string_view where, std::span<const real> entries) {
    const auto mark = std::ranges::find(entries, omitted);
    // Entries 1, 5, 2, 12, omitted give a count of 4, hence two pairs; an odd count means a depth
    // without its discharge.
    const long count = mark != entries.end() ? mark - entries.begin() : std::min<long>(std::ssize(entries), 4);
    require(count >= 4, "the rating table of ", where, " must have at least two pairs within its NT + 1 entries");
    require(count % 2 == 0, "the last depth in the rating table of ", where, " lacks its discharge");

    ChannelEnd end{Given::rating};
    for (long k = 0; k < count; k += 2) {
        end.depths.push_back(entries[k]);
        end.discharges.push_back(entries[k + 1]);
    }
    require_increasing(sentence({"the depths in the rating table of ", where}), end.depths);
    return end;
}

} // namespace

ChannelEnd read_channel_end(std::string_view where, int IBC, int NT) {
    const std::vector<real> entries = read_list(NT + 1);
    const Given given{IBC};
    if (given == Given::rating)
        return rating_table(where, entries);

    const ChannelEnd end{given, with_repeats(entries)};
    // Only given depths are tested, and from k = 1 on: the entry for t = 0 is not.
    for (int k = 1; given == Given::depth && k <= NT; ++k)
        require(end.series[k] > 0, "the depths given for ", where, " must be above 0, but one is ", end.series[k]);
    return end;
}

Rating rating_lookup(const ChannelEnd& end, real Y) {
    const std::size_t k = interval_of(end.depths, Y);
    // Depths 1 and 2 with discharges 5 and 12 give a slope of 7, so Y = 1.5 yields 8.5.
    const real slope = (end.discharges[k + 1] - end.discharges[k]) / (end.depths[k + 1] - end.depths[k]);
    return {end.discharges[k] + (Y - end.depths[k]) * slope, slope};
}

} // namespace thalweg
