// SPLINEWS: area, discharge and velocity coefficients of a natural section under a logarithmic velocity law.
// The bed is a spline through surveyed points, and the section is cut into vertical strips of equal width.
#include "numlib/integrators.hpp"
#include "numlib/interpolation.hpp"
#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

struct BedPoint {
    real x;
    real z;
};

struct Strips {
    real dx;
    std::vector<BedPoint> bed; ///< the first surveyed point, the middle of each strip, and the last point
    std::vector<real> depths;  ///< of the wet strips
};

/// Reads the N surveyed points and cuts the section into NX strips below the water surface WS.
Strips read_strips(int INPUT, int N, int NX, real WS) {
    std::vector<real> X(N), Y(N);
    ListReader list(INPUT);
    for (int i = 0; i < N; ++i)
        list.take(X[i], Y[i]);
    require_increasing("the positions x", X);
    const Spline bed(X, Y);

    Strips strips{(X.back() - X.front()) / static_cast<real>(NX), {{X.front(), Y.front()}}, {}};
    for (int j = 0; j < NX; ++j) {
        const real xm = X.front() + (static_cast<real>(j) + 0.5F) * strips.dx;
        const real zb = finite(bed(xm), "the elevation of the bed");
        strips.bed.push_back({xm, zb});
        if (zb < WS)
            strips.depths.push_back(WS - zb);
    }
    strips.bed.push_back({X.back(), Y.back()});
    return strips;
}

/// The length of the line through the points that lies below the water surface.
real wetted_perimeter(std::span<const BedPoint> bed, real WS) {
    real P = 0;
    for (std::size_t i = 1; i < bed.size(); ++i) {
        const auto [low, high] = std::minmax(bed[i - 1].z, bed[i].z);
        const real wet_share = low >= WS ? 0 : high <= WS ? 1 : (WS - low) / (high - low);
        P += wet_share * std::hypot(bed[i].x - bed[i - 1].x, high - low);
    }
    return P;
}

/// v = 2.1 ln(1 + 2.2 y) - 0.12 y, at the height y above the bed.
real point_velocity(real y) { return 2.1F * std::log1p(2.2F * y) - 0.12F * y; }

/// The integral of v^k over the flow area.
real area_integral(const Strips& strips, real k) {
    const auto integrand = [k](real y) { return std::pow(point_velocity(y), k); };
    real sum = 0;
    for (const real depth : strips.depths) {
        real over_depth = 0;
        integrate_simpson(integrand, 0, depth, over_depth, 1.0E-4F, 50);
        sum += over_depth * strips.dx;
    }
    return sum;
}

} // namespace

void splinews_main() {
    int INPUT{}, N{}, NX{};
    real WS{};
    ask(" Give: INPUT,N(No. pts),NX(No. delx), WS-elev", INPUT, N, NX, WS);
    require_within("N", N, 2, 41);
    require_at_least("NX", NX, 1);
    if (INPUT == 0 || INPUT == keyboard)
        say(" Give", N, " pairs of x y");
    const Strips strips = read_strips(INPUT, N, NX, WS);
    require(!strips.depths.empty(), "no strip lies below WS-elev = ", WS);

    const real A = area_integral(strips, 0);
    const real Q = area_integral(strips, 1);
    require(Q > 0, "the velocity law gives no discharge for the depths below WS-elev = ", WS);
    const real V = Q / A;
    say(" Area =", A, " P =", wetted_perimeter(strips.bed, WS), " Q =", Q, " V =", V);
    say("Alpha", " =", area_integral(strips, 3) / (square(V) * Q));
    say("Beta ", " =", area_integral(strips, 2) / (V * Q));
}

} // namespace thalweg
