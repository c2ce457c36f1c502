/*
 * Sums dw/dY = g/c over the depth once, at construction, so that a lookup only interpolates
 * between two neighbouring entries.
 */
#include "hydraulics/stage_table.hpp"

namespace thalweg {

StageTable::StageTable(const Trapezoid& section, real g, const StageDepths& depths)
    : depths_(depths), w_(depths.entries) {
    constexpr int parts = 10;
    const real h = depths.dY / parts;
    const auto dwdY = [&](real Y) { return g / section.at(Y).celerity(g); };

    for (int k = 0; k < last(); ++k) {
        real sum = (dwdY(depth(k)) + dwdY(depth(k + 1))) / 2;
        for (int j = 1; j < parts; ++j)
            sum += dwdY(depth(k) + static_cast<real>(j) * h);
        w_[k + 1] = w_[k] + sum * h;
    }
}

real StageTable::operator()(real Y) const {
    const real place = (Y - depths_.first) / depths_.dY;
    // fmax also gives an interval to a depth that is not finite.
    const real interval = std::fmin(std::fmax(std::floor(place), real(0)), static_cast<real>(last() - 1));
    // With 200 entries k is at most 198, so k + 1 stays in the table. Below the first depth, place
    // - interval is negative and extends the first interval downwards.
    const int k = static_cast<int>(interval);
    return w_[k] + (place - interval) * (w_[k + 1] - w_[k]);
}

} // namespace thalweg
