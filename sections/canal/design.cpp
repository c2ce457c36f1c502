#include "sections/canal/design.hpp"

#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

/// The partial derivatives of a quantity with respect to y, b and m.
struct Gradient {
    double y;
    double b;
    double m;
};

/// The cut: up to the top of the free board, and widened by the side linings.
BasicFlowArea<double> excavation(const CanalData& canal, const CanalDesign& X) {
    return BasicTrapezoid<double>{X.b + 2 * canal.Eb * X.section().side_length(), X.m}.at(X.y + canal.Rv);
}

Gradient canal_cost_gradient(const CanalData& canal, const CanalDesign& X) {
    const auto& [Q, S0, n, Rv, Eb, Er, Cb, Cr, Cx, Ce, p, CM] = canal;
    const double s = X.section().side_length();
    const double H = X.y + Rv;
    return {.y = excavation(canal, X).T * Cx + 2 * Cb * Eb * s + 2 * X.m * Ce,
            .b = (Er + H) * Cx + Er * Cr + Ce,
            .m = 2 * Eb * X.m / s * ((Cb + Cx) * H + (Cr + Cx) * Er + Ce) - (Cr + Cx) * square(Er) * p +
                 (Cx * H + 2 * Ce) * H};
}

/// 3 A times the gradient of ln(A R^(2/3)).
Gradient conveyance_gradient(const CanalDesign& X) {
    const double s = X.section().side_length();
    const double R = X.water().hydraulic_radius();
    return {.y = 5 * X.water().T - 4 * R * s, .b = 5 * X.y - 2 * R, .m = X.y * (5 * X.y - 4 * X.m * R / s)};
}

/// The canal carries Q, and no change that keeps its conveyance lowers its cost: the two gradients are parallel.
std::array<double, 3> canal_residuals(const CanalData& canal, const CanalDesign& X) {
    const Gradient C = canal_cost_gradient(canal, X);
    const Gradient S = conveyance_gradient(X);
    return {X.water().conveyance(1, 1) - canal.K0(), C.y * S.b - S.y * C.b, C.m * S.b - S.m * C.b};
}

} // namespace

CanalDesign best_hydraulic_section(const CanalData& canal, double m) {
    const double s = BasicTrapezoid<double>{.m = m}.side_length();
    const double y = std::pow(4 * cube(canal.K0() / (2 * s - m)), 0.125);
    return {y, 2 * (s - m) * y, m};
}

double canal_cost(const CanalData& canal, const CanalDesign& X) {
    const double s = X.section().side_length();
    const BasicFlowArea<double> cut = excavation(canal, X);
    const double bottom_lining = (X.b + 2 * canal.Eb * s - X.m * canal.p * canal.Er) * canal.Er;
    const double side_linings = 2 * canal.Eb * s * cut.Y;
    return (bottom_lining + cut.A) * canal.Cx + bottom_lining * canal.Cr + side_linings * canal.Cb +
           cut.T * canal.Ce;
}

CanalDesign canal_newton(const CanalData& canal, const CanalDesign& start, const DesignSearch& search) {
    std::array X{start.y, start.b, start.m};
    const auto design = [&] { return CanalDesign{X[0], X[1], X[2]}; };
    const std::span unknowns(X.data(), search.slope_is_free ? 3 : 2);

    const auto fun = [&](std::span<const double>, std::span<double> F) {
        std::copy_n(canal_residuals(canal, design()).begin(), F.size(), F.begin());
    };
    const auto keep_positive = [&](std::span<const double> d) {
        std::ranges::transform(unknowns, d, X.begin(), [](double x, double dx) { return x < dx ? 0.001 : x - dx; });
    };
    const auto is_small = [](std::span<const double> d) {
        return std::hypot(d[0], d[1], d.size() > 2 ? d[2] : 0) <= 1.0E-7;
    };
    const auto outcome = newton(unknowns, fun,
                                {.what = search.what,
                                 .limit = search.limit + 1,
                                 .increment = {.relative = -0.001, .absolute = -0.001},
                                 .update = keep_positive,
                                 .converged = is_small});

    // Double precision can meet the tolerance, so even a near miss is a failure: an unknown is held at its bound.
    if (!outcome.converged) {
        write(screen, "//,20X,' Does not converge after:',I4,' ITERATIONS',/", outcome.count);
        if (outcome.settled)
            warn(search.what, " has not quite converged. Do not rely on the figures.");
    }
    return design();
}

} // namespace thalweg
