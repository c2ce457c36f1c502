// A natural cross-section: its surveyed points, and the table of levels that stands for them.
#pragma once

#include "hydraulics/flow_area.hpp"

#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace thalweg {

struct SurveyPoint {
    real x; ///< position across the channel
    real z; ///< elevation
};

/// How a bank runs between its points.
enum class Banks {
    linear,
    three_point ///< x is a parabola in z, wherever three points in a row rise
};

/// The water at one level of the table.
struct Level {
    real Y = 0;  ///< depth above the lowest point
    real xl = 0; ///< left edge of the water
    real xr = 0; ///< right edge
    real A = 0;
    real P = 0;

    real T() const { return xr - xl; }
};

/// The section at 26 equally spaced levels, from its lowest point to its highest.
///
/// A bank that ends below the highest point goes on along its last segment if that rises, and otherwise stands
/// vertical at its last point.
class LevelTable {
public:
    static constexpr int level_count = 26;

    /// The points run from left to right. A section that holds no water is refused, under the name `what`.
    LevelTable(std::span<const SurveyPoint> points, Banks banks, std::string_view what = "the section");

    const Level& operator[](int i) const { return levels_[i]; }
    real zmin() const { return zmin_; }

    /// ΔY, the spacing of the levels.
    real step() const { return levels_[1].Y; }

    /// The k for which the depth Y lies between the levels k and k + 1; the end interval for one outside the table.
    int interval_of(real Y) const;

    /// The flow area at any depth: T and P along straight lines between the levels, A along a parabola.
    FlowArea at(real Y) const;

private:
    real first_moment(real Y, real A) const;

    real zmin_;
    std::array<Level, level_count> levels_;
};

} // namespace thalweg
