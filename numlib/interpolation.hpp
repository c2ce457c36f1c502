// Interpolation in tables: straight lines, parabolas and cubic splines.
#pragma once

#include "platform/real.hpp"

#include <optional>
#include <span>
#include <vector>

namespace thalweg {

/// The value at x of the line through (x1, y1) and (x2, y2).
constexpr real along_line(real x1, real y1, real x2, real y2, real x) {
    return y1 + (x - x1) / (x2 - x1) * (y2 - y1);
}

/// The value at x of the parabola through (x1, y1), (x2, y2) and (x3, y3).
constexpr real along_parabola(real x1, real y1, real x2, real y2, real x3, real y3, real x) {
    return along_line(x1, along_line(x1, y1, x2, y2, x), x3, along_line(x2, y2, x3, y3, x), x);
}

/// The i for which xs[i] <= x < xs[i + 1] in an increasing table; the first or last interval for an x outside it.
std::size_t interval_of(std::span<const real> xs, real x);

/// Linear interpolation, and extrapolation from the end intervals.
real interpolate(std::span<const real> xs, std::span<const real> ys, real x);

/// y2 := the second derivatives of the cubic spline through n points with increasing x; u is work space for n
/// reals. With `iend` = 0 the ends are natural; otherwise the user is asked for the two end slopes.
void spline_second_derivatives(int n, std::span<const real> x, std::span<const real> y, std::span<real> y2,
                               std::span<real> u, int iend);

/// dy/dx at the two ends of a spline.
struct EndSlopes {
    real yp1 = 0;
    real ypn = 0;
};

/// The cubic spline through points with increasing x. Its ends are natural unless their slopes are given, and
/// beyond them its end cubics go on.
class Spline {
public:
    Spline(std::vector<real> x, std::vector<real> y, std::optional<EndSlopes> ends = {});

    real operator()(real x) const;
    real slope(real x) const;

    real first_x() const { return x_.front(); }
    real last_x() const { return x_.back(); }

private:
    std::vector<real> x_, y_, y2_;
};

} // namespace thalweg
