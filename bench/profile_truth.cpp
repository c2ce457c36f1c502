#include "bench/profile_truth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace thalweg::sweep {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

/// The root of a function that falls from above 0 to below 0 between lo and hi, to the last bit, by bisection in
/// the logarithm of the depth.
template <class Falling>
double bisect_depth(Falling f, double lo, double hi) {
    for (int i = 0; i < 400 && hi - lo > 4 * std::numeric_limits<double>::epsilon() * hi; ++i) {
        const double mid = hi / lo > 4 ? std::sqrt(lo * hi) : (lo + hi) / 2;
        (f(mid) > 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

template <class Falling>
double falling_root(Falling f) {
    double lo = 1e-6;
    double hi = 1.0;
    while (f(lo) <= 0 && lo > 1e-300)
        lo /= 16;
    while (f(hi) > 0 && hi < 1e300)
        hi *= 16;
    return bisect_depth(f, lo, hi);
}

// The 15-point Kronrod rule and the 7-point Gauss rule embedded in it, on [-1, 1]; the last node is the centre.
constexpr std::array<double, 8> kronrod_nodes{
    0.991455371120812639206854697526329, 0.949107912342758524526189684047851,
    0.864864423359769072789712788640926, 0.741531185599394439863864773280788,
    0.586087235467691130294144845693013, 0.405845151377397166906606412076961,
    0.207784955007898467600689403773245, 0.0};
constexpr std::array<double, 8> kronrod_weights{
    0.022935322010529224963732008058970, 0.063092092629978553290700663189204, 0.104790010322250183839876322541518,
    0.140653259715525918745189590510238, 0.169004726639267902826583426598550, 0.190350578064785409913256402421014,
    0.204432940075298892414161999234649, 0.209482141084727828012999174891714};
constexpr std::array<double, 4> gauss_weights{
    0.129484966168869693270611432679082, 0.279705391489276667901467771423780, 0.381830050505118944950369775488975,
    0.417959183673469387755102040816327};

struct Estimate {
    double value;
    double error;
    double magnitude; ///< the integral of |f|, which sets the rounding of the value
};

template <class F>
Estimate kronrod(F f, double a, double b) {
    const double centre = (a + b) / 2;
    const double half = (b - a) / 2;
    const double f0 = f(centre);
    double kronrod_sum = kronrod_weights[7] * f0;
    double gauss_sum = gauss_weights[3] * f0;
    double magnitude = kronrod_weights[7] * std::abs(f0);
    for (std::size_t i = 0; i < 7; ++i) {
        const double left = f(centre - half * kronrod_nodes[i]);
        const double right = f(centre + half * kronrod_nodes[i]);
        kronrod_sum += kronrod_weights[i] * (left + right);
        magnitude += kronrod_weights[i] * (std::abs(left) + std::abs(right));
        if (i % 2 == 1)
            gauss_sum += gauss_weights[i / 2] * (left + right);
    }
    return {kronrod_sum * half, std::abs((kronrod_sum - gauss_sum) * half), magnitude * std::abs(half)};
}

/// Halves [a, b] until each part meets its share of the tolerance. Where the integrand is steep (next to the
/// normal depth) the parts grow short, so the mesh is graded by itself. There So - Sf also loses digits to
/// cancellation, so no part is asked for more than 1e-12 of its own magnitude.
template <class F>
double adaptive(F f, double a, double b, double tolerance, int depth, long& budget) {
    const Estimate whole = kronrod(f, a, b);
    const double rounding = 1e-12 * whole.magnitude;
    const bool shortest = std::abs(b - a) <= 64 * std::numeric_limits<double>::epsilon() * std::abs(a);
    if (whole.error <= std::max(tolerance, rounding) || depth > 60 || shortest || --budget < 0 ||
        !std::isfinite(whole.value))
        return whole.value;
    const double mid = (a + b) / 2;
    return adaptive(f, a, mid, tolerance / 2, depth + 1, budget) +
           adaptive(f, mid, b, tolerance / 2, depth + 1, budget);
}

} // namespace

double Channel::top_width(double Y) const { return b + 2 * m * Y; }

double Channel::perimeter(double Y) const { return wide ? b : b + 2 * std::sqrt(1 + m * m) * Y; }

double Channel::friction_slope(double Y) const {
    const double A = area(Y);
    const double conveyance_factor = n * Q / CM;
    return conveyance_factor * conveyance_factor * std::pow(perimeter(Y) / A, 4.0 / 3.0) / (A * A);
}

double Channel::froude_squared(double Y) const {
    const double A = area(Y);
    return Q * Q * top_width(Y) / (g * A * A * A);
}

double Channel::dx_dY(double Y) const { return (1 - froude_squared(Y)) / (So - friction_slope(Y)); }

double critical_depth(const Channel& channel) {
    return falling_root([&](double Y) { return channel.froude_squared(Y) - 1; });
}

std::optional<double> normal_depth(const Channel& channel) {
    if (!(channel.So > 0))
        return std::nullopt;
    return falling_root([&](double Y) { return channel.friction_slope(Y) - channel.So; });
}

double distance(const Channel& channel, double Y1, double Y2) {
    if (Y1 == Y2)
        return 0;
    const auto f = [&](double Y) { return channel.dx_dY(Y); };
    const double rough = kronrod(f, Y1, Y2).magnitude;
    // Within a few units in the last place of the normal depth the rounding of So - Sf alone would keep on
    // splitting: there the parts take what they have, past this many.
    long budget = 20000;
    return adaptive(f, Y1, Y2, 1e-11 * std::max(rough, 1e-3), 0, budget);
}

double depth_approached(const Channel& channel, double Y0, double step) {
    const bool rising = (channel.dx_dY(Y0) > 0) == (step > 0);
    double approached = rising ? infinity : 0;
    std::array<double, 2> depths{critical_depth(channel), normal_depth(channel).value_or(-1)};
    for (const double Y : depths) {
        if (Y > 0 && (rising ? Y > Y0 && Y < approached : Y < Y0 && Y > approached))
            approached = Y;
    }
    return approached;
}

Profile::Profile(const Channel& channel, double x0, double Y0, double step)
    : channel_(channel), direction_(step > 0 ? 1 : -1), limit_(depth_approached(channel, Y0, step)), x_(x0),
      Y_(Y0) {
    if (limit_ == critical_depth(channel))
        critical_station_ = x0 + distance(channel, Y0, limit_);
}

std::optional<double> Profile::depth_at(double x) {
    if ((x - x_) * direction_ < 0)
        return std::nullopt;
    if (x == x_)
        return Y_;
    if (critical_station_ && (x - *critical_station_) * direction_ > 0)
        return std::nullopt;

    // way(Y) grows from below 0 at the last station to above 0 at x, on the way from Y_ to the depth approached.
    const auto way = [&](double Y) { return (x_ + distance(channel_, Y_, Y) - x) * direction_; };
    double near = Y_;
    double far = limit_;
    if (!critical_station_) {
        far = Y_;
        for (int k = 1; k < 64 && way(far) < 0; ++k) {
            if (std::isfinite(limit_))
                far = limit_ + (Y_ - limit_) * std::ldexp(1.0, -k);
            else
                far = Y_ * std::ldexp(1.0, k);
        }
        if (way(far) < 0) { // within the rounding of the normal depth
            x_ = x;
            Y_ = far;
            return far;
        }
    }

    // Newton's method on the distance, kept within the bracket by halving it where a step would leave it.
    double Y = (near + far) / 2;
    for (int i = 0; i < 300; ++i) {
        const double value = way(Y);
        (value < 0 ? near : far) = Y;
        const double slope = channel_.dx_dY(Y) * direction_;
        double next = Y - value / slope;
        if (!std::isfinite(next) || (next - near) * (next - far) >= 0)
            next = (near + far) / 2;
        const double change = std::abs(next - Y);
        Y = next;
        if (change <= 1e-14 * Y || std::abs(far - near) <= 1e-14 * Y)
            break;
    }
    x_ = x;
    Y_ = Y;
    return Y;
}

namespace {

/// One Dormand-Prince step of dy/dt = f(t, y) from t by h: the fifth-order value, and its difference from the
/// fourth-order one.
template <class F>
std::pair<double, double> dormand_prince(F f, double t, double y, double h) {
    const double k1 = f(t, y);
    const double k2 = f(t + h / 5, y + h * (k1 / 5));
    const double k3 = f(t + 3 * h / 10, y + h * (3 * k1 / 40 + 9 * k2 / 40));
    const double k4 = f(t + 4 * h / 5, y + h * (44 * k1 / 45 - 56 * k2 / 15 + 32 * k3 / 9));
    const double k5 =
        f(t + 8 * h / 9, y + h * (19372 * k1 / 6561 - 25360 * k2 / 2187 + 64448 * k3 / 6561 - 212 * k4 / 729));
    const double k6 = f(
        t + h, y + h * (9017 * k1 / 3168 - 355 * k2 / 33 + 46732 * k3 / 5247 + 49 * k4 / 176 - 5103 * k5 / 18656));
    const double y5 = y + h * (35 * k1 / 384 + 500 * k3 / 1113 + 125 * k4 / 192 - 2187 * k5 / 6784 + 11 * k6 / 84);
    const double k7 = f(t + h, y5);
    const double y4 = y + h * (5179 * k1 / 57600 + 7571 * k3 / 16695 + 393 * k4 / 640 - 92097 * k5 / 339200 +
                               187 * k6 / 2100 + k7 / 40);
    return {y5, y5 - y4};
}

constexpr double taper_tolerance = 1e-12;

/// The flow is marched in Y once 1 - Fr² is below this.
constexpr double near_critical = 0.1;

double step_factor(double error, double allowed) {
    return error == 0 ? 5 : std::clamp(0.9 * std::pow(allowed / error, 0.2), 0.1, 5.0);
}

} // namespace

Channel Taper::at(double x) const {
    Channel section = flow;
    section.b = b1 + (b2 - b1) * x / L;
    section.m = m1 + (m2 - m1) * x / L;
    return section;
}

double Taper::dY_dx(double x, double Y) const {
    const Channel section = at(x);
    const double A = section.area(Y);
    const double dA_dx = ((m2 - m1) * Y + (b2 - b1)) * Y / L;
    const double Q = flow.Q;
    return (flow.So - section.friction_slope(Y) + Q * Q * dA_dx / (flow.g * A * A * A)) /
           (1 - section.froude_squared(Y));
}

TaperProfile::TaperProfile(const Taper& taper, double x0, double Y0, double step, double reach)
    : taper_(taper), direction_(step > 0 ? 1 : -1) {
    const auto in_x = [&](double x, double Y) { return taper_.dY_dx(x, Y); };
    const auto in_y = [&](double Y, double x) { return 1 / taper_.dY_dx(x, Y); };
    const auto gap = [&](double x, double Y) { return 1 - taper_.at(x).froude_squared(Y); };
    const bool subcritical = gap(x0, Y0) > 0;
    const double x_end = x0 + direction_ * reach;
    double x = x0;
    double Y = Y0;
    double hx = direction_ * 1e-4 * reach;
    double hy = 1e-4 * Y0;
    points_.push_back({x, Y, false});
    for (long i = 0; i < 4000000 && (x_end - x) * direction_ > 0; ++i) {
        if (std::abs(gap(x, Y)) > near_critical) {
            if ((x + hx - x_end) * direction_ > 0)
                hx = x_end - x;
            const auto [Y_next, error] = dormand_prince(in_x, x, Y, hx);
            const double allowed = taper_tolerance * std::max(std::abs(Y), 1e-6);
            if (!std::isfinite(Y_next) || std::abs(error) > allowed) {
                hx *= std::isfinite(Y_next) ? step_factor(std::abs(error), allowed) : 0.1;
                continue;
            }
            if ((gap(x + hx, Y_next) > 0) != subcritical || Y_next <= 0) {
                hx /= 4;
                continue;
            }
            x += hx;
            Y = Y_next;
            points_.push_back({x, Y, false});
            hx *= step_factor(std::abs(error), allowed);
            hy = std::copysign(std::abs(hy), taper_.dY_dx(x, Y) * direction_);
            continue;
        }
        // Next to the critical depth: step the depth, towards critical, and find where Fr² = 1.
        hy = std::copysign(std::abs(hy), in_x(x, Y) * direction_);
        const auto [x_next, error] = dormand_prince(in_y, Y, x, hy);
        const double allowed = taper_tolerance * std::max(std::abs(x - x0), 1e-3 * reach);
        if (!std::isfinite(x_next) || std::abs(error) > allowed) {
            hy *= std::isfinite(x_next) ? step_factor(std::abs(error), allowed) : 0.1;
            continue;
        }
        if ((x_next - x) * direction_ <= 0) {
            sound_ = false; // the profile turns back in x away from the critical depth: none of ours
            return;
        }
        points_.back().in_depth = true;
        if ((gap(x_next, Y + hy) > 0) != subcritical) {
            double inside = 0;
            double outside = 1;
            for (int k = 0; k < 100; ++k) {
                const double s = (inside + outside) / 2;
                const double x_s = dormand_prince(in_y, Y, x, s * hy).first;
                ((gap(x_s, Y + s * hy) > 0) == subcritical ? inside : outside) = s;
            }
            critical_station_ = dormand_prince(in_y, Y, x, inside * hy).first;
            points_.push_back({*critical_station_, Y + inside * hy, false});
            return;
        }
        x = x_next;
        Y += hy;
        points_.push_back({x, Y, false});
        hy *= step_factor(std::abs(error), allowed);
    }
}

std::optional<double> TaperProfile::depth_at(double x) const {
    if (!sound_ || (x - points_.front().x) * direction_ < 0 || (x - points_.back().x) * direction_ > 0)
        return std::nullopt;
    // The last point at or before x.
    std::size_t lo = 0;
    std::size_t hi = points_.size() - 1;
    while (hi - lo > 1) {
        const std::size_t mid = (lo + hi) / 2;
        ((points_[mid].x - x) * direction_ <= 0 ? lo : hi) = mid;
    }
    const Point& from = (points_[hi].x - x) * direction_ <= 0 ? points_[hi] : points_[lo];
    if (from.x == x)
        return from.Y;
    if (!from.in_depth)
        return dormand_prince([&](double t, double Y) { return taper_.dY_dx(t, Y); }, from.x, from.Y, x - from.x)
            .first;
    const Point& to = points_[&from - points_.data() + 1];
    const auto in_y = [&](double Y, double t) { return 1 / taper_.dY_dx(t, Y); };
    double inside = 0;
    double outside = 1;
    for (int k = 0; k < 100; ++k) {
        const double s = (inside + outside) / 2;
        const double x_s = dormand_prince(in_y, from.Y, from.x, s * (to.Y - from.Y)).first;
        ((x_s - x) * direction_ < 0 ? inside : outside) = s;
    }
    return from.Y + (inside + outside) / 2 * (to.Y - from.Y);
}

} // namespace thalweg::sweep
