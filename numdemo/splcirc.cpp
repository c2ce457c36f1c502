// SPLCIRC: a spline through 16 half-widths of a circle, its area and its length, beside the exact figures.
#include "hydraulics/sections.hpp"
#include "numdemo/degrees.hpp"
#include "numlib/numlib.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

constexpr int results = 3;
constexpr int knots = 16;
constexpr real knot_spacing = 12; // degrees

/// The half-width x as a natural spline in the depth y.
class SplineWall {
public:
    explicit SplineWall(const Circle& circle) {
        for (int i = 0; i < knots; ++i) {
            const FlowArea water = circle.at_angle(radians(knot_spacing * static_cast<real>(i)));
            yt_[i] = water.Y;
            xt_[i] = water.T / 2;
        }
        spline_second_derivatives(yt_, xt_, y2_);
    }

    real half_width(real y) const { return spline_value(yt_, xt_, y2_, y); }

    /// The length of the wall for each unit of depth.
    real stretch(real y) const { return std::sqrt(1 + square(spline_slope(yt_, xt_, y2_, y))); }

private:
    std::array<real, knots> yt_{}, xt_{}, y2_{};
};

/// The integral between two depths, for both halves of the circle.
real both_sides(Integrand integrand, real y1, real y2) {
    real s = 0;
    integrate_simpson(integrand, y1, y2, s, 1.0E-4F, 11);
    return 2 * s;
}

void write_heading() {
    write(results, "1X,98('-')/25X,'Position,x',21X,'Area',21X,'Perimeter'/"
                   "' Deg radians    y    x(act)  x(int)    dif.     A(act)   A(int)    dif.',"
                   "'     P(act)   P(int)    dif.'/1X,98('-')");
}

void write_row(int degrees, const FlowArea& exact, const FlowArea& fitted) {
    write(results, "I4,F7.4,4F8.3,2(2X,2F9.3,F8.3)", degrees, radians(static_cast<real>(degrees)), exact.Y, //
          exact.T / 2, fitted.T / 2, (exact.T - fitted.T) / 2,                                              //
          exact.A, fitted.A, exact.A - fitted.A,                                                            //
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
    const SplineWall wall(circle);
    FlowArea fitted;
    write_heading();
    write_row(0, {}, fitted);
    for (int degrees = inc; degrees <= 180; degrees += inc) {
        const FlowArea exact = circle.at_angle(radians(static_cast<real>(degrees)));
        fitted.A += both_sides([&](real y) { return wall.half_width(y); }, fitted.Y, exact.Y);
        fitted.P += both_sides([&](real y) { return wall.stretch(y); }, fitted.Y, exact.Y);
        fitted.T = 2 * wall.half_width(exact.Y);
        fitted.Y = exact.Y;
        write_row(degrees, exact, fitted);
    }
}

} // namespace thalweg
