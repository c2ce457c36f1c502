#include "numlib/polynomials.hpp"

#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>
#include <utility>

namespace thalweg {
namespace {

constexpr real rounding = 6.0E-8F;

/// A polynomial at one point, by Horner's rule.
struct Horner {
    complex b;    ///< the value
    complex d;    ///< the first derivative
    complex f;    ///< half the second derivative
    bool is_root; ///< the value is no larger than its own rounding error
};

Horner evaluate(std::span<const complex> a, int m, complex x) {
    Horner p{a[m], 0, 0, false};
    real err = std::abs(p.b);
    for (int j = m - 1; j >= 0; --j) {
        p.f = x * p.f + p.d;
        p.d = x * p.d + p.b;
        p.b = x * p.b + a[j];
        err = std::abs(p.b) + std::abs(x) * err;
    }
    p.is_root = std::abs(p.b) <= rounding * finite(err, "a polynomial");
    return p;
}

/// The square root of s, scaled so that it cannot overflow.
complex scaled_root(complex s) {
    const real t = std::max(std::abs(s.real()), std::abs(s.imag()));
    return t < 1.0E-12F ? 0 : std::sqrt(s / t) * std::sqrt(t);
}

complex laguerre_step(const Horner& p, int degree, complex (*square_root)(complex)) {
    const auto m = static_cast<real>(degree);
    const complex g = p.d / p.b;
    const complex h = g * g - 2.0F * p.f / p.b;
    const complex sq = square_root((m - 1) * (m * h - g * g));
    return m / (std::abs(g + sq) < std::abs(g - sq) ? g - sq : g + sq);
}

/// Divides the polynomial of degree m by (x - root), in place.
void deflate(std::span<complex> w, int m, complex root) {
    complex b = w[m];
    for (int k = m - 1; k >= 0; --k)
        b = root * b + std::exchange(w[k], b);
}

} // namespace

void find_polynomial_root(std::span<const complex> coef, int m, complex& root, real eps, bool polish) {
    real dxold = std::abs(root);
    for (int iteration = 1; iteration <= 100; ++iteration) {
        const Horner p = evaluate(coef, m, root);
        if (p.is_root)
            return;
        const complex dx = laguerre_step(p, m, [](complex s) { return std::sqrt(s); });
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

void cproots(std::span<const complex> a, int m, complex& x, real eps) {
    constexpr real level = 1.0E-8F;
    complex dx;
    for (int iteration = 1; iteration <= 50; ++iteration) {
        const Horner p = evaluate(a, m, x);
        if (p.is_root)
            return;
        const bool is_level = std::abs(p.d) <= level && std::abs(p.f) <= level;
        dx = is_level ? std::pow(std::abs(p.b / a[m]), 1 / static_cast<real>(m)) : laguerre_step(p, m, scaled_root);
        if (x - dx == x)
            return;
        x -= dx;
        if (std::abs(dx) <= eps * std::abs(x))
            return;
    }
    if (!is_settled(std::abs(dx), std::abs(x))) {
        say(" FAILED TO CONVERGE");
        warn("a root of the polynomial has not settled, and the roots found after it rest on it");
    }
}

std::vector<complex> polynomial_roots(std::span<const complex> coefficients) {
    constexpr real nearly_real = 1.0E-4F;
    std::vector<complex> w(coefficients.begin(), coefficients.end());
    std::vector<complex> roots(w.size() - 1);
    for (int j = static_cast<int>(roots.size()); j >= 1; --j) {
        complex x = 0;
        cproots(w, j, x, 1.0E-6F);
        if (std::abs(x.imag()) <= nearly_real * std::abs(x.real()))
            x.imag(0);
        finite(std::abs(x), "a root of the polynomial");
        roots[j - 1] = x;
        deflate(w, j, x);
    }
    std::ranges::stable_sort(roots, {}, [](complex root) { return root.real(); });
    return roots;
}

} // namespace thalweg
