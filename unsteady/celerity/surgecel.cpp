// SURGECEL: the simple wave after a sudden change of discharge, for every real root of its cubic.
#include "platform/console.hpp"
#include "unsteady/celerity/celerity_cubic.hpp"

namespace thalweg {
namespace {

void write_real_roots(const SimpleWave& wave, real q) {
    const Cubic cubic = celerity_cubic(wave, q);
    // Ascending powers, constant term first; the closing 1 belongs to c³.
    const std::array<complex, 4> coefficients{cubic.c, cubic.b, cubic.a, 1};
    for (const complex root : polynomial_roots(coefficients, Role::problem)) {
        // Rounding can leave a real root with a small imaginary part, so the test is not against
        // 0.
        if (std::abs(root.imag()) > 1.0E-4F)
            continue;
        const real c = root.real();
        const real Y = wave.depth(c);
        // Avoids dividing by a vanishing depth: with q = 0 the cubic is c²(c + J/2), whose double
        // root c = 0 gives Y = 0.
        const real V = Y < 1.0E-5F ? 0 : q / Y;
        write(screen, "' Wave speed, c=',F10.3,' Depth=',F10.3,' Velocity=',F10.3,'Slope dx/dt=',F10.3", //
              c, Y, V, wave.speed(c));
    }
}

} // namespace

void surgecel_main() {
    real Vo{}, Yo{}, q{}, g{};
    int again{};
    do {
        ask(" Give: Vo,Yo,q,g", Vo, Yo, q, g);
        require_not_negative("Yo", Yo);
        require_positive("g", g);
        write_real_roots(SimpleWave(Yo, Vo, g), q);
        ask(" Give 1 if to solve another problem, otherwise 0", again);
    } while (again == 1);
    stop();
}

} // namespace thalweg
