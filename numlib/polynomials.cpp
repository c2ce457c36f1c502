#include "numlib/polynomials.hpp"

#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>
#include <numbers>
#include <utility>

namespace thalweg {
namespace {

constexpr real rounding = 6.0E-8F;

/// A polynomial at one point, by Horner's rule.
struct Horner {
    complex b;      ///< the value
    complex d;      ///< the first derivative
    complex f;      ///< half the second derivative
    bool is_finite; ///< and so is its rounding error
    bool is_root;   ///< the value is no larger than its own rounding error
};

Horner evaluate(std::span<const complex> a, int m, complex x) {
    Horner p{a[m], 0, 0, false, false};
    real err = std::abs(p.b);
    for (int j = m - 1; j >= 0; --j) {
        p.f = x * p.f + p.d;
        p.d = x * p.d + p.b;
        p.b = x * p.b + a[j];
        err = std::abs(p.b) + std::abs(x) * err;
    }
    p.is_finite = std::isfinite(err);
    p.is_root = p.is_finite && std::abs(p.b) <= rounding * err;
    return p;
}

/// The square root of s, scaled so that it cannot overflow. An s below 1E-12 of the size of the terms that form it
/// is taken as 0: measured so, and not absolutely, it keeps Laguerre's step for roots far from 1.
complex scaled_root(complex s, real size) {
    const real t = std::max(std::abs(s.real()), std::abs(s.imag()));
    return t <= 1.0E-12F * size ? 0 : std::sqrt(s / t) * std::sqrt(t);
}

/// Laguerre's step where g = p'/p is so large that g² has no finite value, as near a root far below 1: the same
/// formulas divided through by g², where h/g² = 1 - 2 f b/d².
complex laguerre_step_by_g(const Horner& p, real m) {
    const complex g = p.d / p.b;
    const complex h_by_g2 = 1.0F - 2.0F * (p.f / p.d) * (p.b / p.d);
    const complex sq_by_g = std::sqrt((m - 1) * (m * h_by_g2 - 1.0F));
    return m / (g * (std::abs(1.0F + sq_by_g) < std::abs(1.0F - sq_by_g) ? 1.0F - sq_by_g : 1.0F + sq_by_g));
}

complex laguerre_step(const Horner& p, int degree, complex (*square_root)(complex, real)) {
    const auto m = static_cast<real>(degree);
    const complex g = p.d / p.b;
    const complex h = g * g - 2.0F * p.f / p.b;
    if (!std::isfinite(std::abs(h)))
        return laguerre_step_by_g(p, m);
    const real size = (m - 1) * (m * std::abs(h) + std::abs(g * g));
    const complex sq = square_root((m - 1) * (m * h - g * g), size);
    return m / (std::abs(g + sq) < std::abs(g - sq) ? g - sq : g + sq);
}

/// The real step of the size of the m-th root of the scaled value, which replaces Laguerre's where the polynomial
/// is level at x.
real level_step(const Horner& p, std::span<const complex> a, int m) {
    return std::pow(std::abs(p.b / a[m]), 1 / static_cast<real>(m));
}

/// Level at x: over that step r the first derivative and half the second change the value by less than 1E-8 of
/// itself, |d| r and |f| r² both at most 1E-8 |b|, as for x^m + c at 0. Measured so, a polynomial is judged alike
/// whatever its coefficients are multiplied by and wherever its roots lie; for a monic one with roots of order 1
/// the test is much |d| and |f| at most 1E-8.
bool is_level(const Horner& p, real r) {
    constexpr double level = 1.0E-8;
    const double value = level * static_cast<double>(std::abs(p.b));
    const auto R = static_cast<double>(r);
    return static_cast<double>(std::abs(p.d)) * R <= value && static_cast<double>(std::abs(p.f)) * R * R <= value;
}

/// Divides the polynomial of degree m by (x - root), in place.
void deflate(std::span<complex> w, int m, complex root) {
    complex b = w[m];
    for (int k = m - 1; k >= 0; --k)
        b = root * b + std::exchange(w[k], b);
}

template <class Real>
BasicCubic<double> widened(const BasicCubic<Real>& cubic) {
    return {static_cast<double>(cubic.a), static_cast<double>(cubic.b), static_cast<double>(cubic.c)};
}

} // namespace

void find_polynomial_root(std::span<const complex> coef, int m, complex& root, real eps, bool polish) {
    real dxold = std::abs(root);
    for (int iteration = 1; iteration <= 100; ++iteration) {
        const Horner p = evaluate(coef, m, root);
        if (!p.is_finite)
            arithmetic_error("a polynomial");
        if (p.is_root)
            return;
        const complex dx = laguerre_step(p, m, [](complex s, real) { return std::sqrt(s); });
        if (root - dx == root)
            return;
        root -= dx;
        const real cdx = std::abs(dx);
        if ((iteration > 6 && cdx >= dxold) || (!polish && cdx <= eps * std::abs(root)))
            return;
        dxold = cdx;
    }
    pause_with("too many iterations");
    if (!is_settled(dxold, std::abs(root)))
        warn("a root of the polynomial has not settled");
}

bool cproots(std::span<const complex> a, int m, complex& x, real eps) {
    complex dx;
    for (int iteration = 1; iteration <= 50; ++iteration) {
        const Horner p = evaluate(a, m, x);
        if (!p.is_finite)
            return false;
        if (p.is_root)
            return true;
        const real r = level_step(p, a, m);
        dx = is_level(p, r) ? r : laguerre_step(p, m, scaled_root);
        if (x - dx == x)
            return true;
        x -= dx;
        if (std::abs(dx) <= eps * std::abs(x))
            return std::isfinite(std::abs(x));
    }
    if (!std::isfinite(std::abs(x)))
        return false;
    if (!is_settled(std::abs(dx), std::abs(x))) {
        say(" FAILED TO CONVERGE");
        warn("a root of the polynomial has not settled, and the roots found after it rest on it");
    }
    return true;
}

std::vector<complex> polynomial_roots(std::span<const complex> coefficients, Role role) {
    constexpr real nearly_real = 1.0E-4F;
    std::vector<complex> w(coefficients.begin(), coefficients.end());
    std::vector<complex> roots(w.size() - 1);
    for (int j = static_cast<int>(roots.size()); j >= 1; --j) {
        complex x = 0;
        if (!cproots(w, j, x, 1.0E-6F)) {
            if (role == Role::result)
                arithmetic_error("a root of the polynomial");
            if (role == Role::problem) {
                say(" FAILED TO CONVERGE");
                warn("a root of the polynomial has run off: the polynomial has no finite value there");
            }
            return {};
        }
        if (std::abs(x.imag()) <= nearly_real * std::abs(x.real()))
            x.imag(0);
        roots[j - 1] = x;
        deflate(w, j, x);
    }
    std::ranges::stable_sort(roots, {}, [](complex root) { return root.real(); });
    return roots;
}

template <class Real>
double BasicCubic<Real>::discriminant() const {
    // Multiplied out, the large terms cancel beforehand, and a double root at 0 gives exactly 0.
    const auto [A, B, C] = widened(*this);
    return (C * (27 * C + 4 * cube(A) - 18 * A * B) + square(B) * (4 * B - square(A))) / 108;
}

template <class Real>
std::array<std::complex<Real>, 3> BasicCubic<Real>::roots() const {
    // With x = y - a/3 the cubic becomes y³ - 3Q y + 2R, and D = R² - Q³.
    const BasicCubic<double> wide = widened(*this);
    const double Q = (square(wide.a) - 3 * wide.b) / 9;
    const double R = (2 * cube(wide.a) - 9 * wide.a * wide.b + 27 * wide.c) / 54;
    const double D = discriminant();
    const double s = std::sqrt(std::abs(D));
    const auto root = [&](double y, double imaginary = 0) {
        return std::complex<Real>(static_cast<Real>(y - wide.a / 3), static_cast<Real>(imaginary));
    };

    if (D > 0) { // Cardano's formulas
        const double A = -std::copysign(std::cbrt(std::abs(R) + s), R);
        const double B = Q / A;
        const double imaginary = std::numbers::sqrt3 / 2 * std::abs(A - B);
        return {root(A + B), root(-(A + B) / 2, -imaginary), root(-(A + B) / 2, imaginary)};
    }
    // cos(theta) = R/Q^1.5, but that quotient may round to beyond 1.
    const double theta = std::atan2(s, R);
    const auto y = [&](int k) {
        return -2 * std::sqrt(std::abs(Q)) * std::cos((theta + 2 * std::numbers::pi * k) / 3);
    };
    return {root(y(0)), root(y(1)), root(y(2))};
}

template <class Real>
Real BasicCubic<Real>::largest_real_root() const {
    return roots()[discriminant() > 0 ? 0 : 1].real();
}

template struct BasicCubic<float>;
template struct BasicCubic<double>;

} // namespace thalweg
