// Roots of polynomials: of any with complex coefficients, stored constant term first, by Laguerre's method, and of
// a real cubic in closed form.
#pragma once

#include "numlib/iteration.hpp"
#include "platform/real.hpp"

#include <array>
#include <complex>
#include <span>
#include <vector>

namespace thalweg {

using complex = std::complex<real>;

/// Improves `root` to a root of the polynomial of degree m: to the relative accuracy `eps` or, with `polish`, as
/// far as the arithmetic allows. After 100 iterations it pauses with "too many iterations".
void find_polynomial_root(std::span<const complex> coef, int m, complex& root, real eps, bool polish);

/// The same for any start value, even one where the polynomial is level. After 50 iterations it writes
/// " FAILED TO CONVERGE" and keeps the last x. Returns false where x runs off to where the polynomial, or x itself,
/// has no finite value.
bool cproots(std::span<const complex> a, int m, complex& x, real eps);

/// All roots, by `cproots` and deflation, in ascending order of their real parts. Nearly real roots are made real.
/// A root that runs off is the arithmetic error; in the role `problem` it writes " FAILED TO CONVERGE", warns and
/// returns no roots, and in the role `trial` it only returns none.
std::vector<complex> polynomial_roots(std::span<const complex> coefficients, Role role = Role::result);

/// The cubic x³ + a x² + b x + c. Its closed form loses digits, so it always works in double precision.
template <class Real>
struct BasicCubic {
    Real a = 0;
    Real b = 0;
    Real c = 0;

    /// D = r²/4 + p³/27 of the reduced cubic y³ + p y + r: above 0 where two roots are complex, 0 at a double root.
    double discriminant() const;

    /// Three real roots come as lowest, highest, middle. A single real root comes first, and then the complex pair,
    /// the negative imaginary part first. Where rounding has turned a double root into such a pair, their real part
    /// is that root.
    std::array<std::complex<Real>, 3> roots() const;

    Real largest_real_root() const;
};
using Cubic = BasicCubic<real>;

} // namespace thalweg
