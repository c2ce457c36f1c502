// Solution, inverse and determinant by LU decomposition.
#include "numlib/linear.hpp"
#include "platform/console.hpp"
#include "platform/scratch_file.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace thalweg {
namespace {

constexpr const char* scratch_name = "TEMP.DAT";
// The test is n > 10, so an inverse of order 10 stays in memory and one of order 11 goes through
// the file.
constexpr int largest_inverse_in_memory = 10; // in the scratch-file form

/// What the form for rows does differently when it factors.
struct Singularity {
    // Takes the place of a pivot that is exactly 0, so that the divisions by the pivots can go on.
    real tiny;
    const char* message;
    int exit_code;
};
constexpr Singularity by_columns{1.0E-10F, "Singular matrix.", 1};
constexpr Singularity by_rows{1.0E-20F, "Singular matrix in routine DCOMPOS", 3};

struct Mode {
    // 1 solves, 2 inverts, 3 gives the determinant, 4 solves and inverts, 5 gives determinant and
    // inverse, and 6 does all three. A value below 1 sets no flag, so the matrix is only factored.
    explicit Mode(int itype)
        : detrm(itype == 3 || itype > 4), eqsol(itype == 1 || itype == 4 || itype == 6),
          invsol(itype == 2 || itype > 3) {}
    bool detrm, eqsol, invsol;
};

/// 1 over the largest magnitude in each row.
std::vector<real> row_scales(Matrix A, const Singularity& singularity) {
    std::vector<real> vv(A.n);
    for (int i = 0; i < A.n; ++i) {
        real largest = 0;
        for (int j = 0; j < A.n; ++j)
            largest = std::max(largest, std::abs(finite(A(i, j), "an entry of the matrix")));
        // A row of zeros has no scale, since 1 / largest would divide by 0.
        if (largest == 0)
            fail(singularity.message, singularity.exit_code);
        vv[i] = 1 / largest;
    }
    return vv;
}

// Crout's method, column by column, with both factors stored over A: the upper one on and above
// the diagonal, the multipliers of the lower one below it, its unit diagonal implied. Returns
// false if a pivot was exactly 0. On return dd is the parity of the row exchanges, 1 or -1.
bool factor(Matrix A, std::span<int> indx, real& dd, const Singularity& singularity) {
    std::vector<real> vv = row_scales(A, singularity);
    bool regular = true;
    dd = 1;
    for (int j = 0; j < A.n; ++j) {
        int p = j;
        for (int i = 0; i < A.n; ++i) {
            // Rows must be taken in ascending order: A(k, j) has to be reduced before a lower row
            // uses it.
            for (int k = 0; k < std::min(i, j); ++k)
                A(i, j) -= A(i, k) * A(k, j);
            // Candidates are compared relative to their row's largest entry: 2 in a row with
            // largest 100 counts as 0.02 and loses to 1 in a row with largest 1. On a tie the
            // lower row wins.
            if (i > j && vv[i] * std::abs(A(i, j)) >= vv[p] * std::abs(A(p, j)))
                p = i;
        }
        if (p != j) {
            // Whole rows are exchanged, so the multipliers already found move with them.
            for (int k = 0; k < A.n; ++k)
                std::swap(A(p, k), A(j, k));
            dd = -dd;
            // Only the scale of the row moved down is kept, as later columns never look at row j
            // for a pivot.
            vv[p] = vv[j];
        }
        indx[j] = p;
        if (A(j, j) == 0) {
            A(j, j) = singularity.tiny;
            regular = false;
        }
        for (int i = j + 1; i < A.n; ++i)
            A(i, j) /= A(j, j);
    }
    return regular;
}

// Solves in place, leaving A and indx as they are, so that one factoring serves many right-hand
// sides.
void substitute(Matrix A, std::span<const int> indx, std::span<real> B) {
    for (int i = 0; i < A.n; ++i) {
        // The exchanges are replayed in the order factor made them. As indx[i] is never below i,
        // the elements already solved stay put.
        std::swap(B[i], B[indx[i]]);
        for (int j = 0; j < i; ++j)
            B[i] -= A(i, j) * B[j];
    }
    for (int i = A.n - 1; i >= 0; --i) {
        for (int j = i + 1; j < A.n; ++j)
            B[i] -= A(i, j) * B[j];
        B[i] /= A(i, i);
    }
}

/// The determinant, the parity times the pivots. The product is formed in double precision, so that it does not
/// leave the range of single precision on the way to a determinant within it; one beyond that range comes out as
/// infinite or as 0.
real product_of_pivots(Matrix A, real parity) {
    double product = parity;
    for (int j = 0; j < A.n; ++j)
        product *= static_cast<double>(A(j, j));
    constexpr auto largest = static_cast<double>(std::numeric_limits<real>::max());
    constexpr real infinite = std::numeric_limits<real>::infinity();
    // Tested before the cast, because converting a double beyond the range of real is undefined.
    if (std::abs(product) > largest)
        return product > 0 ? infinite : -infinite;
    return static_cast<real>(product);
}

/// Everything of `solveq` but the inverse.
bool factor_and_solve(Matrix A, std::span<real> B, Mode mode, real& dd, std::span<int> indx,
                      const Singularity& singularity) {
    const bool regular = factor(A, indx, dd, singularity);
    // Without this flag dd keeps the parity from factor.
    if (mode.detrm)
        dd = product_of_pivots(A, dd);
    if (mode.eqsol)
        substitute(A, indx, B);
    return regular;
}

/// Replaces the factors by the inverse, whose columns pass through B and then through `keep`.
void invert(Matrix A, std::span<const int> indx, std::span<real> B, void (*keep)(std::span<real> columns)) {
    // The columns are collected apart, because substitute needs the factors in A until the last
    // one is solved. B ends up holding the last column of the inverse.
    std::vector<real> columns;
    for (int j = 0; j < A.n; ++j) {
        std::ranges::fill(B, 0.0F);
        B[j] = 1;
        substitute(A, indx, B);
        columns.insert(columns.end(), B.begin(), B.end());
    }
    keep(columns);
    for (int j = 0; j < A.n; ++j) {
        for (int i = 0; i < A.n; ++i)
            A(i, j) = columns[j * A.n + i];
    }
}

void in_memory(std::span<real> /*columns*/) {}

void through_binary_file(std::span<real> columns) {
    ScratchFile file(scratch_name);
    file.put(std::as_bytes(columns));
    file.rewind();
    file.get(std::as_writable_bytes(columns));
}

void through_text_file(std::span<real> columns) {
    std::string text;
    // Seven decimals survive the text, so 1/3 comes back as 0.3333333 and 0.00000001 as 0.
    for (const real entry : columns)
        text += plain_text("%15.7f\n", values_of(entry));

    ScratchFile file(scratch_name);
    if (!file.is_open())
        fail("Data file TEMP.DAT cannot be opened", by_rows.exit_code);
    file.put(std::as_bytes(std::span(text)));
    file.rewind();
    file.get(std::as_writable_bytes(std::span(text)));

    // strtof skips the line break and padding before each number and moves next past it.
    char* next = text.data();
    for (real& entry : columns)
        entry = std::strtof(next, &next);
}

void print_solution_plainly(std::span<const real> B) {
    print(screen, "\nSolution Vector\n");
    for (std::size_t i = 0; i < B.size(); ++i)
        print(screen, "%10.3f%s", B[i], i % 8 == 0 ? "\n" : "");
}

// A is overwritten by its factors and b by the solution.
void solve_only(Matrix A, std::span<real> b, const Singularity& singularity) {
    std::vector<int> indx(A.n);
    real dd = 0;
    factor_and_solve(A, b, Mode(1), dd, indx, singularity);
}

} // namespace

bool solveq(int n, int /*ignored_flag*/, int np, std::span<real> A, std::span<real> B, int itype, real& dd,
            std::span<int> indx, SolverForm form) {
    const Matrix matrix{A, n, np};
    const Mode mode(itype);
    B = B.first(n);
    const bool regular = factor_and_solve(matrix, B, mode, dd, indx, by_columns);
    if (!mode.invsol)
        return regular;

    // Written before invert, which uses B as its work space.
    if (mode.eqsol && form != SolverForm::standard)
        write(screen, "' SOLUTION VECTOR'/(8F10.2)", B);
    const std::vector<real> solution(B.begin(), B.end());
    const bool too_large = form == SolverForm::scratch_file && n > largest_inverse_in_memory;
    invert(matrix, indx, B, too_large ? through_binary_file : in_memory);
    // Only the standard form hands the solution back in B; in the others B keeps the last column
    // of the inverse.
    if (mode.eqsol && form == SolverForm::standard)
        std::ranges::copy(solution, B.begin());
    return regular;
}

bool solveq(int n, std::span<real> A, std::span<real> B, int itype, real& dd, std::span<int> indx) {
    const Matrix matrix{.cells = A, .n = n, .column_stride = 1, .row_stride = n};
    const Mode mode(itype);
    B = B.first(n);
    const bool regular = factor_and_solve(matrix, B, mode, dd, indx, by_rows);
    // The solution has to be printed here, since invert then overwrites B and nothing restores it.
    if (mode.invsol && mode.eqsol)
        print_solution_plainly(B);
    if (mode.invsol)
        invert(matrix, indx, B, through_text_file);
    return regular;
}

// Gives dd as the parity only, not the determinant; A and indx are then what finsol expects.
bool dcompos(std::span<real> A, int n, int np, std::span<int> indx, real& dd) {
    return factor({A, n, np}, indx, dd, by_columns);
}

void finsol(std::span<real> A, int n, int np, std::span<const int> indx, std::span<real> B) {
    substitute({A, n, np}, indx, B);
}

void by_solveq(Matrix A, std::span<real> b) { solve_only(A, b, by_columns); }

void by_solveq_on_rows(Matrix A, std::span<real> b) { solve_only(A, b, by_rows); }

} // namespace thalweg
