#include "numdemo/linear_system.hpp"

#include "numlib/linear.hpp"
#include "platform/console.hpp"

namespace thalweg {

LinearSystem::LinearSystem(int unit, int N) : N_(N) {
    require_within("N", N, 1, np);
    for (int i = 0; i < N; ++i) {
        ListReader row(unit);
        for (int j = 0; j < N; ++j)
            row.take(A_[j * np + i]);
        row.take(B_[i]);
    }
}

void LinearSystem::solve(int itype) {
    std::array<int, np> indx{};
    const bool regular = solveq(N_, 1, np, A_, B_, itype, D_, indx);
    const bool solves_or_inverts = itype > 0 && itype != 3;
    if (!regular && solves_or_inverts)
        warn("the matrix is singular: it has no inverse, and the system no single solution. "
             "Do not rely on the figures.");
}

void LinearSystem::write_rows(int unit) const {
    for (int i = 0; i < N_; ++i) {
        Values row;
        for (int j = 0; j < N_; ++j)
            row.push_back(A_[j * np + i]);
        write(unit, "6E12.5", row, B_[i]);
    }
}

void LinearSystem::write_determinant(int unit) const { write(unit, "' Det=',E12.5", D_); }

void LinearSystem::write_solution(int unit) const { write(unit, "' Solution:'/6E12.5", std::span(B_).first(N_)); }

} // namespace thalweg
