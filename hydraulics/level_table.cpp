/*
 * Cuts a surveyed section into horizontal levels once, in the constructor, and answers later
 * queries from that table. The points are split at the bottom into two banks, and each bank gives
 * its water edge at every level above the bottom. Areas and wetted perimeters are summed from the
 * bottom up, so each level needs the one below it. A query finds the interval of its depth and
 * interpolates there.
 */
#include "hydraulics/level_table.hpp"

#include "numlib/interpolation.hpp"
#include "platform/checks.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr real flat_bottom_tolerance = 1.0E-5F;

/// One side of the channel: its points from the edge of the bottom outward, with z measured from the bottom.
struct Bank {
    std::vector<SurveyPoint> points;
    Banks shape;
    real rounding; ///< of the elevations: it must not lift the water over a point that lies on a level

    /// Where the water surface at the depth Y meets the bank.
    real edge(real Y) const {
        if (points.size() < 2)
            return points.back().x;
        std::size_t k = 0;
        // Stops at the last segment at the latest, so a depth above the bank's end is carried on
        // along that segment.
        while (k + 2 < points.size() && points[k + 1].z < Y - rounding)
            ++k;
        const SurveyPoint &inner = points[k], &outer = points[k + 1];
        if (std::abs(outer.z - Y) <= rounding)
            return outer.x;

        if (shape == Banks::three_point && points.size() > 2) {
            // Near the end of the bank the window slides back: with 5 points and k = 3 it takes
            // points 2, 3 and 4.
            const auto p = std::span(points).subspan(std::min(k, points.size() - 3));
            if (p[0].z < p[1].z && p[1].z < p[2].z)
                return along_parabola(p[0].z, p[0].x, p[1].z, p[1].x, p[2].z, p[2].x, Y);
        }
        return outer.z > inner.z ? along_line(inner.z, inner.x, outer.z, outer.x, Y) : points.back().x;
    }
};

} // namespace

LevelTable::LevelTable(std::span<const SurveyPoint> points, Banks banks, std::string_view what)
    : zmin_(std::ranges::min(points, {}, &SurveyPoint::z).z) {
    const real zmax = std::ranges::max(points, {}, &SurveyPoint::z).z;
    require(zmax > zmin_, what, " holds no water: all its points have the same elevation");

    std::vector<SurveyPoint> bed(points.begin(), points.end());
    for (SurveyPoint& point : bed)
        point.z -= zmin_;
    const auto bottom = std::ranges::min_element(bed, {}, &SurveyPoint::z);
    // For heights 2, 0, 0, 3 the left bank starts at the first 0 and the right bank at the second,
    // so the flat bottom between them is the width of level 0. The lowest point is itself under
    // the tolerance, so `beyond - 1` exists even if nothing rises to its right.
    const auto beyond = std::find_if(bottom, bed.end(), [](SurveyPoint p) { return p.z >= flat_bottom_tolerance; });
    const real rounding = 2 * std::numeric_limits<real>::epsilon() * std::max(std::abs(zmin_), std::abs(zmax));
    const Bank left{{std::make_reverse_iterator(bottom + 1), bed.rend()}, banks, rounding};
    const Bank right{{beyond - 1, bed.end()}, banks, rounding};

    levels_[0] = {.xl = left.points[0].x, .xr = right.points[0].x};
    levels_[0].P = levels_[0].T();
    const real dY = (zmax - zmin_) / (level_count - 1);
    for (int i = 1; i < level_count; ++i) {
        const Level& below = levels_[i - 1];
        Level& level = levels_[i];
        level.Y = i == level_count - 1 ? zmax - zmin_ : static_cast<real>(i) * dY;
        level.xl = left.edge(level.Y);
        level.xr = right.edge(level.Y);
        require(finite(level.T(), "a top width") > 0, what, " has no width at the depth ", level.Y,
                ": give its points from left to right, and LIN = T if a bank bends sharply");
        level.A = below.A + dY * (below.T() + level.T()) / 2;
        level.P = below.P + std::hypot(below.xl - level.xl, dY) + std::hypot(level.xr - below.xr, dY);
    }
}

int LevelTable::interval_of(real Y) const {
    // Leaving out the first and last levels keeps k between 0 and 24, so level k + 1 exists. A
    // depth equal to that of level 3 gives k = 2.
    const auto inner = std::span(levels_).subspan(1, level_count - 2);
    return static_cast<int>(std::ranges::lower_bound(inner, Y, {}, &Level::Y) - inner.begin());
}

FlowArea LevelTable::at(real Y) const {
    const int k = interval_of(Y);
    const Level &low = levels_[k], &high = levels_[k + 1];
    const real A = k == 0 ? along_line(low.Y, low.A, high.Y, high.A, Y)
                          : along_parabola(levels_[k - 1].Y, levels_[k - 1].A, low.Y, low.A, high.Y, high.A, Y);
    return {.Y = Y,
            .A = A,
            .T = along_line(low.Y, low.T(), high.Y, high.T(), Y),
            .P = along_line(low.Y, low.P, high.Y, high.P, Y),
            .Mp = first_moment(Y, A)};
}

/// Each strip between two levels counts with the depth of its mid-height below the surface.
real LevelTable::first_moment(real Y, real A) const {
    const int k = interval_of(Y);
    // With levels 1 apart and Y = 2.5, k is 2: the top strip counts with the depth 0.25, the
    // strips below it with 1 and 2.
    real moment = (A - levels_[k].A) * (Y - levels_[k].Y) / 2;
    for (int j = 1; j <= k; ++j)
        moment += (levels_[j].A - levels_[j - 1].A) * (Y - levels_[j].Y + step() / 2);
    return moment;
}

} // namespace thalweg
