// Gaussian elimination. A full matrix is a band as wide as itself, so one routine serves both.
#include "numlib/linear.hpp"

#include <algorithm>
#include <cmath>

namespace thalweg {
namespace {

enum class Pivots { natural, largest };

// Reduces A to an upper triangle in place, then substitutes backwards, leaving the solution in b.
// Entries below the diagonal are not cleared, since nothing reads them again.
template <class Entries, class Real>
void gauss(Entries& A, std::span<Real> b, int below, int above, Pivots pivots) {
    const auto last_row = [&](int k) { return std::min(k + below, A.n - 1); };
    // An exchange can bring up a row from `below` places further down, whose entries reach `above`
    // columns past its own diagonal. With one band on either side, row 3 may thus fill out to
    // column 5, and A must have room for that.
    const auto last_column = [&](int k) { return std::min(k + below + above, A.n - 1); };

    for (int k = 0; k < A.n; ++k) {
        int pivot = k;
        // In natural order this loop does not run, so each diagonal element must be nonzero when
        // its turn comes. Among equal candidates the upper row stays.
        for (int i = k + 1; pivots == Pivots::largest && i <= last_row(k); ++i)
            pivot = std::abs(A(i, k)) > std::abs(A(pivot, k)) ? i : pivot;
        for (int j = k; pivot != k && j <= last_column(k); ++j)
            std::swap(A(k, j), A(pivot, j));
        std::swap(b[k], b[pivot]);

        for (int i = k + 1; i <= last_row(k); ++i) {
            const Real q = A(i, k) / A(k, k);
            for (int j = k + 1; j <= last_column(k); ++j)
                A(i, j) -= q * A(k, j);
            b[i] -= q * b[k];
        }
    }
    // Going upwards, b[j] below row i already holds a finished unknown.
    for (int i = A.n - 1; i >= 0; --i) {
        for (int j = i + 1; j <= last_column(i); ++j)
            b[i] -= A(i, j) * b[j];
        b[i] /= A(i, i);
    }
}

} // namespace

template <class Real>
void eliminate(BasicMatrix<Real> A, std::span<Real> b) {
    // Widths of n are more than enough: gauss cuts them off at the last row and column.
    gauss(A, b, A.n, A.n, Pivots::natural);
}

template <class Real>
void eliminate_with_exchanges(BasicMatrix<Real> A, std::span<Real> b) {
    gauss(A, b, A.n, A.n, Pivots::largest);
}

// The template bodies are visible only here, so another element type needs its own instantiation.
template void eliminate(BasicMatrix<float>, std::span<float>);
template void eliminate(BasicMatrix<double>, std::span<double>);
template void eliminate_with_exchanges(BasicMatrix<float>, std::span<float>);
template void eliminate_with_exchanges(BasicMatrix<double>, std::span<double>);

void band_solve(BandMatrix<float>& A, std::span<float> b) { gauss(A, b, A.below, A.above, Pivots::largest); }

void band_solve(BandMatrix<double>& A, std::span<double> b) { gauss(A, b, A.below, A.above, Pivots::largest); }

} // namespace thalweg
