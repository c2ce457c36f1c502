// Linear systems A·x = b. Rows and columns are counted from 0.
#pragma once

#include "platform/real.hpp"

#include <span>
#include <vector>

namespace thalweg {

/// A square matrix in the caller's storage.
template <class Real>
struct BasicMatrix {
    std::span<Real> cells;
    int n;
    int column_stride = n; ///< the leading dimension, for a matrix stored column after column
    int row_stride = 1;

    Real& operator()(int i, int j) const { return cells[i * row_stride + j * column_stride]; }
};
using Matrix = BasicMatrix<real>;

// ---- LU decomposition ----

/// The forms of `solveq` differ only in how they build an inverse and in what they print.
enum class SolverForm {
    standard,
    printing,    ///< prints the solution when it also inverts, and does not keep it
    scratch_file ///< prints likewise, and passes an inverse of more than 10 unknowns through "TEMP.DAT"
};

/// Factors A, of order n and stored by columns `np` apart, and then forms what `itype` asks for:
///
///     1 the solution    2 the inverse    3 the determinant    4 = 1 + 2    5 = 2 + 3    6 = all three
///
/// The solution replaces B, the inverse replaces A and the determinant goes to `dd`; an inverse without a solution
/// leaves its last column in B. A row of zeros ends the run with "Singular matrix."; any other zero pivot is
/// replaced by 1.0E-10, and then the result is false.
bool solveq(int n, int ignored_flag, int np, std::span<real> A, std::span<real> B, int itype, real& dd,
            std::span<int> indx, SolverForm form = SolverForm::standard);

/// `solveq` for a matrix stored row after row. Its pivot substitute is 1.0E-20, its failures end the run with exit
/// code 3, and every inverse passes through "TEMP.DAT" with seven decimals.
bool solveq(int n, std::span<real> A, std::span<real> B, int itype, real& dd, std::span<int> indx);

/// Replaces A by its LU factors (Crout, with pivots chosen on scaled rows). `indx` records the exchanges and `dd`
/// their parity. False if a zero pivot had to be replaced.
bool dcompos(std::span<real> A, int n, int np, std::span<int> indx, real& dd);

/// Replaces B by the solution, given the factors and exchanges from `dcompos`.
void finsol(std::span<real> A, int n, int np, std::span<const int> indx, std::span<real> B);

// ---- Solvers for a Newton correction: each replaces b by the solution and spoils A ----

template <class Real>
using LinearSolver = void (*)(BasicMatrix<Real> A, std::span<Real> b);

/// `solveq` in mode 1, and the same in its form for rows.
void by_solveq(Matrix A, std::span<real> b);
void by_solveq_on_rows(Matrix A, std::span<real> b);

/// Gaussian elimination in natural order. A zero pivot leaves a solution that is not finite.
template <class Real>
void eliminate(BasicMatrix<Real> A, std::span<Real> b);

/// The same with the largest entry of each column as its pivot.
template <class Real>
void eliminate_with_exchanges(BasicMatrix<Real> A, std::span<Real> b);

// ---- Band matrices ----

/// A matrix with entries only on the main diagonal and on `below` and `above` diagonals beside it; at first all 0.
template <class Real>
struct BandMatrix {
    int n;
    int below;
    int above;
    /// Each row has room for the `below` further diagonals that row exchanges fill.
    std::vector<Real> cells = std::vector<Real>(n * (2 * below + above + 1));

    Real& operator()(int i, int j) { return cells[i * (2 * below + above + 1) + j - i + below]; }
};

/// Band elimination with row exchanges. It replaces b by the solution and spoils A.
void band_solve(BandMatrix<float>& A, std::span<float> b);
void band_solve(BandMatrix<double>& A, std::span<double> b);

} // namespace thalweg
