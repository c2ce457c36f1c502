// The classical fourth-order Runge-Kutta step, and step doubling around it: each step is taken once whole and once
// in two halves, and the difference both measures the error and improves the result.
#include "numlib/integrators.hpp"
#include "numlib/leap_test.hpp"
#include "platform/checks.hpp"

#include <algorithm>
#include <array>

namespace thalweg {
namespace {

constexpr int most_equations = 5;
// Far more than any profile needs over one call. Now that every step is tested, a stiff one (a slope of 999, say)
// takes RK4's short stable steps all the way, and a larger limit would only make a Newton program that fails on
// such data fail slowly.
constexpr int most_attempts = 20000;
constexpr real negligible = 1.0E-7F; // a smaller component has no relative error to speak of

using Vector = std::array<real, most_equations>;

bool all_finite(std::span<const real> values) {
    return std::ranges::all_of(values, [](real value) { return std::isfinite(value); });
}

/// Turns `ytt` into y - ytt and returns the largest of these differences, relative to y.
real relative_difference(std::span<const real> y, std::span<real> ytt) {
    real largest = 0;
    for (std::size_t i = 0; i < y.size(); ++i) {
        ytt[i] = y[i] - ytt[i];
        if (std::abs(y[i]) >= negligible)
            largest = std::max(largest, std::abs(ytt[i] / y[i]));
    }
    return largest;
}

/// The slope of one equation, and the test of its steps against dx/dy. The slope at the end of a step is kept for
/// the start of the next, so that a step costs one slope more.
class OneEquation {
public:
    explicit OneEquation(Slope slope) : slope_(slope) {}

    real operator()(real x, real y) const {
        real slope = 0;
        slope_(x, {&y, 1}, {&slope, 1});
        return slope;
    }

    bool reaches_as_far_as_inverse(real x, real h, real y0, real y1, real error) {
        const real f0 = x == x_known_ && y0 == y_known_ ? f_known_ : (*this)(x, y0);
        const real f1 = (*this)(x + h, y1);
        const OneStep step{x, h, y0, f0, y1};
        const auto f = [&](real at, real y) { return (*this)(at, y); };
        if (!thalweg::reaches_as_far_as_inverse(step, f1, adaptive_leeway(step, error, std::abs(y0)), f))
            return false;
        x_known_ = x + h;
        y_known_ = y1;
        f_known_ = f1;
        return true;
    }

private:
    Slope slope_;
    real x_known_ = undefined;
    real y_known_ = undefined;
    real f_known_ = undefined;
};

} // namespace

void ruku4s(int nm, real x, real dx, std::span<real> y, Slope slope) {
    require_within("the number of equations", nm, 1, most_equations);
    const auto slope_ahead = [&](real h, const Vector& direction) {
        Vector t{};
        Vector derivative{};
        for (int i = 0; i < nm; ++i)
            t[i] = y[i] + h * direction[i];
        slope(x + h, std::span(t).first(nm), std::span(derivative).first(nm));
        return derivative;
    };
    const Vector d1 = slope_ahead(0, {});
    const Vector d2 = slope_ahead(dx / 2, d1);
    const Vector d3 = slope_ahead(dx / 2, d2);
    const Vector d4 = slope_ahead(dx, d3);
    for (int i = 0; i < nm; ++i)
        y[i] += dx * ((d1[i] + d4[i]) / 6 + (d2[i] + d3[i]) / 3);
}

void rk4_step_scalar(real x, real h, real& y, SlopeXY slope_xy) { ruku4s(1, x, h, {&y, 1}, as_system(slope_xy)); }

bool rukust(int neq, real& dxs, real xbeg, real xend, real error, std::span<real> y, std::span<real> ytt,
            Slope slope, bool pole_free) {
    require_within("the number of equations", neq, 1, most_equations);
    y = y.first(neq);
    ytt = ytt.first(neq);
    if (xbeg == xend)
        return true;
    if (dxs == 0)
        return false;
    dxs = std::copysign(dxs, xend - xbeg);

    real x = xbeg;
    Vector yori{};
    OneEquation equation(slope);
    for (int attempt = 0; attempt < most_attempts; ++attempt) {
        const bool last = dxs > 0 ? x + dxs >= xend : x + dxs <= xend;
        const real h = dxs = last ? xend - x : dxs;
        std::ranges::copy(y, yori.begin());
        std::ranges::copy(y, ytt.begin());

        // The step that lands on xend is tested like any other: where the profile has settled to its normal depth,
        // the two results agree to the last bit over any step, and a step grown on that alone can be far too long
        // for the method to be stable. The halves come last, so that the last slope evaluated lies at xend.
        ruku4s(neq, x, h, ytt, slope);
        ruku4s(neq, x, h / 2, y, slope);
        ruku4s(neq, x + h / 2, h / 2, y, slope);

        const bool usable = all_finite(y) && all_finite(ytt);
        const real e = usable ? relative_difference(y, ytt) / error : undefined;
        dxs = !usable ? h / 4 : e == 0 ? 5 * h : h / std::pow(e, 0.2F);
        if (e <= 1) {
            for (int i = 0; i < neq; ++i)
                y[i] += ytt[i] / 15;
            if (neq == 1 && !pole_free && !equation.reaches_as_far_as_inverse(x, h, yori[0], y[0], error)) {
                // The two results agree on the near side of a pole that the profile meets within the step.
                y[0] = yori[0];
                dxs = h / 2;
                if (x + dxs == x)
                    return false;
                continue;
            }
            if (last)
                return true;
            x += h;
        } else {
            std::copy_n(yori.begin(), neq, y.begin());
            if (dxs == h) // e so near 1 that its fifth root is 1: the same trial would be made for ever
                dxs *= 0.9F;
            if (x + dxs == x)
                return false;
        }
    }
    return false;
}

bool rukust(real& dxs, real xbeg, real xend, real error, real& y, SlopeXY slope, bool pole_free) {
    real ytt = 0;
    return rukust(1, dxs, xbeg, xend, error, {&y, 1}, {&ytt, 1}, as_system(slope), pole_free);
}

} // namespace thalweg
