// POLYROOT: all roots of C0 x^ND + C1 x^(ND-1) + ... + CND, by Laguerre's method and deflation.
#include "numlib/polynomials.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

constexpr int highest_degree = 9;

/// Returns the coefficients with the constant term first, which is typed last.
std::vector<complex> ask_for_polynomial() {
    say(" ND, C0,C1,C2,..CND");
    ListReader list(keyboard);
    int ND{};
    list.take(ND);
    require_within("ND", ND, 1, highest_degree);
    std::vector<real> C(ND + 1);
    list.take(C);
    require_nonzero("C0", C[0]);
    return {C.rbegin(), C.rend()};
}

} // namespace

void polyroot_main() {
    for (const complex root : polynomial_roots(ask_for_polynomial())) {
        if (root.imag() == 0 && root.real() >= 0)
            write(screen, "' A positive real root is',F10.3", root.real());
        write(screen, "2F14.8", root.real(), root.imag());
    }
}

} // namespace thalweg
