/*
 * Solves once for the second derivatives at the points of a spline, then evaluates the curve from
 * the two ends of a single interval. The Spline constructor and spline_second_derivatives share
 * one sweep and differ in who holds the arrays and where end slopes come from. Linear and cubic
 * lookups both choose their interval through interval_of, so they extrapolate from the same end
 * intervals.
 */
#include "numlib/interpolation.hpp"

#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

/// The equations of the second derivatives are tridiagonal: sweep forward, then substitute back.
void sweep_spline(std::span<const real> x, std::span<const real> y, std::span<real> y2, std::span<real> u,
                  std::optional<EndSlopes> ends) {
    const int last = static_cast<int>(x.size()) - 1;
    require_at_least("the number of points of a spline", last + 1, 2);
    require_increasing("the abscissas of a spline", x);
    const auto chord = [&](int i) { return (y[i + 1] - y[i]) / (x[i + 1] - x[i]); };

    // With these zeros, natural ends get a second derivative of 0, and two points give a straight
    // line.
    real qn = 0;
    real un = 0;
    y2[0] = u[0] = 0;
    if (ends) {
        y2[0] = -0.5F;
        u[0] = 3 / (x[1] - x[0]) * (chord(0) - ends->yp1);
        qn = 0.5F;
        un = 3 / (x[last] - x[last - 1]) * (ends->ypn - chord(last - 1));
    }

    // Until the back substitution, y2[i] and u[i] hold the factor and constant in y''[i] = y2[i] *
    // y''[i + 1] + u[i]. The factors stay between -1 and 0, so p exceeds 1.
    for (int i = 1; i < last; ++i) {
        const real width = x[i + 1] - x[i - 1];
        const real sig = (x[i] - x[i - 1]) / width;
        const real p = sig * y2[i - 1] + 2;
        y2[i] = (sig - 1) / p;
        u[i] = (6 * (chord(i) - chord(i - 1)) / width - sig * u[i - 1]) / p;
    }
    y2[last] = (un - qn * u[last - 1]) / (qn * y2[last - 1] + 1);
    // Runs downward because each step needs the finished y2[k + 1] while overwriting its own
    // factor.
    for (int k = last - 1; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

/// Where an abscissa lies in a table: in interval i, of width h, with the weights a and b of its two ends.
struct Place {
    std::size_t i;
    real h, a, b;
};

Place place_of(std::span<const real> xs, real x) {
    const std::size_t i = interval_of(xs, x);
    const real h = xs[i + 1] - xs[i];
    return {i, h, (xs[i + 1] - x) / h, (x - xs[i]) / h};
}

} // namespace

std::size_t interval_of(std::span<const real> xs, real x) {
    // Leaving out both end points bounds the result: for 0, 1, 2, 3 an x of 1 gives 1, and 9 gives
    // 2. The table needs at least two points.
    const auto inner = xs.subspan(1, xs.size() - 2);
    return std::ranges::upper_bound(inner, x) - inner.begin();
}

real interpolate(std::span<const real> xs, std::span<const real> ys, real x) {
    const std::size_t i = interval_of(xs, x);
    return along_line(xs[i], ys[i], xs[i + 1], ys[i + 1], x);
}

void spline_second_derivatives(int n, std::span<const real> x, std::span<const real> y, std::span<real> y2,
                               std::span<real> u, int iend) {
    std::optional<EndSlopes> ends;
    if (iend != 0) {
        ends = EndSlopes{};
        ask(" Give end derivatives", ends->yp1, ends->ypn);
    }
    // A negative n becomes an empty span, not a huge unsigned length, and so reaches the check on
    // the number of points.
    sweep_spline(x.first(std::max(n, 0)), y, y2, u, ends);
}

Spline::Spline(std::vector<real> x, std::vector<real> y, std::optional<EndSlopes> ends)
    : x_(std::move(x)), y_(std::move(y)), y2_(x_.size()) {
    std::vector<real> u(x_.size());
    sweep_spline(x_, y_, y2_, u, ends);
}

real Spline::operator()(real x) const {
    const auto [i, h, a, b] = place_of(x_, x);
    // At a table point one weight is 1 and the other 0, so the cubic terms vanish and the curve
    // meets y there.
    return a * y_[i] + b * y_[i + 1] + ((cube(a) - a) * y2_[i] + (cube(b) - b) * y2_[i + 1]) * square(h) / 6;
}

real Spline::slope(real x) const {
    const auto [i, h, a, b] = place_of(x_, x);
    return (y_[i + 1] - y_[i]) / h - ((3 * a * a - 1) * y2_[i] - (3 * b * b - 1) * y2_[i + 1]) * h / 6;
}

} // namespace thalweg
