#include "numlib/interpolation.hpp"

#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {

std::size_t interval_of(std::span<const real> xs, real x) {
    const auto inner = xs.subspan(1, xs.size() - 2);
    return std::ranges::upper_bound(inner, x) - inner.begin();
}

real interpolate(std::span<const real> xs, std::span<const real> ys, real x) {
    const std::size_t i = interval_of(xs, x);
    return along_line(xs[i], ys[i], xs[i + 1], ys[i + 1], x);
}

void spline_second_derivatives(int n, std::span<const real> x, std::span<const real> y, std::span<real> y2,
                               std::span<real> u, int iend) {
    require_at_least("the number of points of a spline", n, 2);
    require_increasing("the abscissas of a spline", x.first(n));
    const int last = n - 1;
    const auto chord = [&](int i) { return (y[i + 1] - y[i]) / (x[i + 1] - x[i]); };

    real qn = 0;
    real un = 0;
    y2[0] = u[0] = 0;
    if (iend != 0) {
        real yp1 = 0;
        real ypn = 0;
        ask(" Give end derivatives", yp1, ypn);
        y2[0] = -0.5F;
        u[0] = 3 / (x[1] - x[0]) * (chord(0) - yp1);
        qn = 0.5F;
        un = 3 / (x[last] - x[last - 1]) * (ypn - chord(last - 1));
    }

    // The equations are tridiagonal: sweep forward, then substitute back.
    for (int i = 1; i < last; ++i) {
        const real width = x[i + 1] - x[i - 1];
        const real sig = (x[i] - x[i - 1]) / width;
        const real p = sig * y2[i - 1] + 2;
        y2[i] = (sig - 1) / p;
        u[i] = (6 * (chord(i) - chord(i - 1)) / width - sig * u[i - 1]) / p;
    }
    y2[last] = (un - qn * u[last - 1]) / (qn * y2[last - 1] + 1);
    for (int k = last - 1; k >= 0; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

real spline_value(std::span<const real> xs, std::span<const real> ys, std::span<const real> y2, real x) {
    const std::size_t i = interval_of(xs, x);
    const real h = xs[i + 1] - xs[i];
    const real a = (xs[i + 1] - x) / h;
    const real b = (x - xs[i]) / h;
    return a * ys[i] + b * ys[i + 1] + ((cube(a) - a) * y2[i] + (cube(b) - b) * y2[i + 1]) * square(h) / 6;
}

} // namespace thalweg
