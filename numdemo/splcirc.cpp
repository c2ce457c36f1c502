// SPLCIRC: a spline through 16 half-widths of a circle, its area and its length, beside the exact figures.
#include "hydraulics/sections.hpp"
#include "numlib/numlib.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

// The knots must span the half turn that the table covers: 15 spacings of 12 degrees make 180.
// Change one constant and the other must follow, or the spline is asked for depths beyond its last
// knot.
constexpr int knots = 16;
constexpr real knot_spacing = 12; // degrees

/// The half-width x as a natural spline in the depth y.
Spline fit_wall(const Circle& circle) {
    std::vector<real> yt, xt;
    for (int i = 0; i < knots; ++i) {
        const FlowArea water = circle.at_angle(radians(knot_spacing * static_cast<real>(i)));
        yt.push_back(water.Y);
        xt.push_back(water.T / 2);
    }
    return {yt, xt};
}

/// The integral between two depths, for both halves of the circle.
real both_sides(Integrand integrand, real y1, real y2) {
    real s = 0;
    // At most 11 levels are tried, the last adding 1024 new points. If they do not settle, the
    // integrator reports it and the latest estimate is still used.
    integrate_simpson(integrand, y1, y2, s, 1.0E-4F, 11);
    return 2 * s;
}

void write_heading() {
    write(results_unit, "1X,98('-')/25X,'Position,x',21X,'Area',21X,'Perimeter'/"
                        "' Deg radians    y    x(act)  x(int)    dif.     A(act)   A(int)    dif.',"
                        "'     P(act)   P(int)    dif.'/1X,98('-')");
}

// Both sections share one depth, so only the exact one is printed. T is the full width, halved
// here because the table shows the half-width x.
void write_row(int degrees, const FlowArea& exact, const FlowArea& fitted) {
    write(results_unit, "I4,F7.4,4F8.3,2(2X,2F9.3,F8.3)", degrees, radians(static_cast<real>(degrees)), exact.Y, //
          exact.T / 2, fitted.T / 2, (exact.T - fitted.T) / 2,                                                   //
          exact.A, fitted.A, exact.A - fitted.A,                                                                 //
          exact.P, fitted.P, exact.P - fitted.P);
}

} // namespace

void splcirc_main() {
    real r{};
    int inc{};
    ask(" Give radius of circle & increment in degrees", r, inc);
    require_positive("the radius", r);
    require_at_least("the increment", inc, 1);

    const Circle circle{2 * r};
    const Spline half_width = fit_wall(circle);
    // Length of wall per unit of depth. A true circle is level at its lowest and highest points,
    // where dx/dy has no bound; the spline's slope stays finite there, so the integrand can be
    // evaluated.
    const auto wall_length = [&](real y) { return std::sqrt(1 + square(half_width.slope(y))); };
    FlowArea fitted;
    write_heading();
    write_row(0, {}, fitted);
    // The table ends at the last multiple of the increment: 50 gives rows at 50, 100 and 150, and
    // none at 180.
    for (int degrees = inc; degrees <= 180; degrees += inc) {
        const FlowArea exact = circle.at_angle(radians(static_cast<real>(degrees)));
        // Only the slice since the previous row is integrated, so the errors of earlier rows stay
        // in the running totals. Both integrals need the old fitted.Y, which must not move up
        // until they are done.
        fitted.A += both_sides(half_width, fitted.Y, exact.Y);
        fitted.P += both_sides(wall_length, fitted.Y, exact.Y);
        fitted.T = 2 * half_width(exact.Y);
        fitted.Y = exact.Y;
        write_row(degrees, exact, fitted);
    }
}

} // namespace thalweg
