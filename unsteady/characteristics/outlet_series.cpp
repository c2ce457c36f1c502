/*
 * Reads the outlet's series in one list read and interpolates in it at a given time.
 */
#include "unsteady/characteristics/outlet_series.hpp"

#include "numlib/interpolation.hpp"
#include "platform/console.hpp"

namespace thalweg {

real OutletSeries::at(real t) const { return interpolate(times, values, t); }

OutletSeries read_outlet_series(int unit, std::string_view count_name, int most_pairs) {
    OutletSeries series;
    int pairs = 0;
    ListReader list(unit);
    list.take(series.KH, pairs);
    // Checked before the loop uses the count; two pairs are the least that form a segment to
    // interpolate on.
    require_within(count_name, pairs, 2, most_pairs);
    for (int k = 0; k < pairs; ++k)
        list.take(series.times.emplace_back(), series.values.emplace_back());
    require_increasing("the times of the downstream series", series.times);
    return series;
}

} // namespace thalweg
