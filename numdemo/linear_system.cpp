/*
 * Reads up to five equations row by row, hands them to solveq, and prints what that leaves behind.
 * Solving works in place: A, B and the determinant are overwritten, so the writers show the
 * equations before it and the results after it.
 */
#include "numdemo/linear_system.hpp"

#include "numlib/linear.hpp"
#include "platform/console.hpp"

#include <limits>

namespace thalweg {

LinearSystem::LinearSystem(int unit, int N) : N_(N) {
    require_within("N", N, 1, np);
    // Elements are typed by rows but stored by columns, np apart whatever N is. With N = 2, the
    // second row goes to A_[1] and A_[6].
    for (int i = 0; i < N; ++i) {
        ListReader row(unit);
        for (int j = 0; j < N; ++j)
            row.take(A_[j * np + i]);
        row.take(B_[i]);
    }
}

void LinearSystem::solve(int itype) {
    std::array<int, np> indx{};
    regular_ = solveq(N_, 1, np, A_, B_, itype, D_, indx);
    // Mode 3 asks for the determinant alone and modes up to 0 for the factors, which a singular
    // matrix can still give.
    const bool solves_or_inverts = itype > 0 && itype != 3;
    if (!regular_ && solves_or_inverts)
        warn("the matrix is singular: it has no inverse, and the system no single solution. "
             "Do not rely on the figures.");
}

void LinearSystem::write_rows(int unit, std::string_view rows) const {
    for (int i = 0; i < N_; ++i) {
        Values row;
        for (int j = 0; j < N_; ++j)
            row.push_back(finite(A_[j * np + i], rows));
        write(unit, "6E12.5", row, B_[i]);
    }
}

void LinearSystem::write_determinant(int unit) const {
    // The rows before and the solution after keep their figures: only Det cannot be held.
    if (!std::isfinite(D_)) {
        write_diagnostic(sentence({"floating-point error: Det has no finite value in single precision",
                                   std::isinf(D_) ? " (it lies beyond 3.4E+38)" : "", ", so it is not written"}));
        note_failure();
        return;
    }
    write(unit, "' Det=',E12.5", D_);
    // A regular matrix can have a determinant too small to hold: five pivots of 1E-10 give 1E-50,
    // stored as 0. Hence regular_, not D_, tells whether it is singular.
    if (std::abs(D_) < std::numeric_limits<real>::min() && regular_)
        warn("Det lies below 1.2E-38, the range of single precision, so it shows ",
             D_ == 0 ? "as 0" : "with few of its digits", ", though the matrix is not singular");
}

void LinearSystem::write_solution(int unit) const {
    for (int i = 0; i < N_; ++i)
        finite(B_[i], "an element of the solution");
    write(unit, "' Solution:'/6E12.5", std::span(B_).first(N_));
}

} // namespace thalweg
