// CUBICTAB: a table of the roots of x³ - (1 + 2S/F) x + 2S/F² for six values of F and six of S.
#include "numlib/polynomials.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

/// 2 (1 - x)/S, the part of P = 1 - 1/(F x)² - 2x/S + 2/S that grows as S shrinks. Formed as it stands, it keeps
/// few digits where x lies near 1, as the larger root does for a small S. At a root of the cubic,
/// x (x - 1)(x + 1) = (2S/F²)(F x - 1), so that it is 4 (1 - F x)/(F² x (x + 1)), which keeps them all.
real gap_over_S(real F, real x) { return 4 * (1 - F * x) / (square(F) * x * (x + 1)); }

/// The figures of one row. What a row does not replace stays from the row before.
struct Row {
    std::array<real, 3> X{-2.0F, 0.302F, 2.0F}; ///< the real parts of the roots, and the next start values
    std::array<real, 2> P{};                    ///< of the smaller positive root, then of the larger
    std::array<real, 2> R{};                    ///< likewise

    void solve(real F, real S) {
        const real p = 1 + 2 * S / F;
        const std::array<complex, 4> cubic{2 * S / square(F), -p, 0, 1};
        // Where p is above 0 the roots lie about -√p, 0 and √p, and each of these starts leads to its own. Starts
        // carried over from the row before can run two searches onto one root, even where S is below 0.
        if (p > 0)
            X = {-std::sqrt(p), 0, std::sqrt(p)};

        int position = 2;
        for (int k = 3; k >= 1; --k) {
            complex root = X[k - 1];
            find_polynomial_root(cubic, 3, root, 1.0E-6F, false);
            write(screen, "I5,2E12.5", k, root.real(), root.imag());
            const real x = X[k - 1] = root.real();
            if (x > 0 && position > 0) {
                --position;
                P[position] = 1 - 1 / square(F * x) + gap_over_S(F, x);
                R[position] = S / (square(F) * cube(x));
            }
        }
    }
};

} // namespace

void cubictab_main() {
    std::array<real, 6> S_values{};
    read(keyboard, S_values);
    for (const real S : S_values)
        require_nonzero("S", S);

    Row row;
    for (const real F : {1.2F, 1.4F, 1.6F, 1.8F, 2.0F, 2.2F}) {
        for (const real S : S_values) {
            row.solve(F, S);
            write(results_unit, "2F6.1,7F8.4", F, S, row.X, row.P, row.R);
        }
    }
}

} // namespace thalweg
