// Roots of polynomials with complex coefficients, by Laguerre's method. Coefficients are stored constant term
// first.
#pragma once

#include "platform/real.hpp"

#include <complex>
#include <span>
#include <vector>

namespace thalweg {

using complex = std::complex<real>;

/// Improves `root` to a root of the polynomial of degree m: to the relative accuracy `eps` or, with `polish`, as
/// far as the arithmetic allows. After 100 iterations it pauses with "too many iterations".
void find_polynomial_root(std::span<const complex> coef, int m, complex& root, real eps, bool polish);

/// The same for any start value, even one where the polynomial is level. After 50 iterations it writes
/// " FAILED TO CONVERGE" and keeps the last x.
void cproots(std::span<const complex> a, int m, complex& x, real eps);

/// All roots, by `cproots` and deflation, in ascending order of their real parts. Nearly real roots are made real.
std::vector<complex> polynomial_roots(std::span<const complex> coefficients);

} // namespace thalweg
