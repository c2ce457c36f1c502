// SPLINTAB: an equally spaced table from the cubic spline through given points.
#include "numlib/interpolation.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

void read_points(int unit, std::span<real> x, std::span<real> y) {
    ListReader list(unit);
    for (std::size_t i = 0; i < x.size(); ++i)
        list.take(x[i], y[i]);
}

/// The slopes are always typed, even where the points come from a file.
EndSlopes read_end_slopes(bool prompted) {
    if (prompted)
        say(" Give end derivatives");
    EndSlopes ends;
    read(keyboard, ends.yp1, ends.ypn);
    return ends;
}

} // namespace

void splintab_main() {
    int INPUT{}, IOUT{}, N{}, M{}, iend{};
    ask(" Give: INPUT,IOUT,N(No. pts),M(No. table),0=nat. BC,1=give end derivatives", INPUT, IOUT, N, M, iend);
    require_at_least("N", N, 2);
    require_at_least("M", M, 2);

    const bool prompted = INPUT == 0 || INPUT == keyboard;
    if (prompted)
        say(" Give", N, " pairs of x y");
    std::vector<real> x(N), y(N);
    read_points(INPUT, x, y);
    require_increasing("x", x);

    const Spline spline(x, y, iend == 0 ? std::nullopt : std::optional(read_end_slopes(prompted)));
    const real step = (x.back() - x.front()) / static_cast<real>(M - 1);
    real t = x.front();
    for (int row = 0; row < M; ++row) {
        write(IOUT, "2F12.5", t, spline(t));
        t += step;
    }
}

} // namespace thalweg
