// CONJTRAP: the conjugate depth of a hydraulic jump in a trapezoidal channel, as the root of a quartic.
#include "numlib/polynomials.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

struct Jump {
    real b = 0; ///< bottom width
    real m = 0; ///< side slope
    real Q = 0; ///< discharge
    real g = 0; ///< gravitational acceleration
    real Y = 0; ///< depth on one side of the jump

    /// Without a flow there is no jump, and the quartic gives a conjugate depth of 0.
    void check() const {
        require_positive("b", b);
        require_positive("m", m);
        require_nonzero("Q", Q);
        require_positive("g", g);
        require_positive("Y", Y);
    }

    /// Equal momentum functions give a quintic in u = m Y2/b. Without its root z = m Y/b this quartic is left,
    /// which has exactly one positive root.
    std::array<complex, 5> quartic() const {
        const real z = m * Y / b;
        const real F = cube(m / b) * square(Q / b) / g;
        const real t = z * (z + 1);
        return {-3 * F / z, z / 2 - 3 * F / t + t, 1.5F * (z + 1) + t, z + 2.5F, 1};
    }
};

/// A root finder that runs off has said so and leaves no roots, and so nothing to write for this jump.
void write_conjugate_depth(const Jump& jump) {
    const std::vector<complex> roots = polynomial_roots(jump.quartic(), Role::problem);
    if (roots.empty())
        return;
    std::optional<real> Y2;
    for (const complex u : roots) {
        write(screen, "2F12.4", u.real(), u.imag());
        if (u.imag() == 0 && u.real() >= 0)
            Y2 = u.real() * jump.b / jump.m;
    }
    write(screen, "' Conjugate depth to',F10.3,' equals ',F10.3//", jump.Y, Y2.value_or(jump.Y));
    if (!Y2)
        warn("no conjugate depth was found: the depth shown is Y itself");
}

} // namespace

void conjtrap_main() {
    Jump jump;
    int again{};
    do {
        ask(" Give: b,m,Q,g & Y or one of conjugate depths", jump.b, jump.m, jump.Q, jump.g, jump.Y);
        jump.check();
        write_conjugate_depth(jump);
        ask(" Give 1 if to solve another problem, otherwise 0", again);
    } while (again == 1);
    stop();
}

} // namespace thalweg
