// A small system of linear equations A·x = B, as the two demonstrations of `solveq` read, solve and print it.
#pragma once

#include "platform/real.hpp"

#include <array>
#include <string_view>

namespace thalweg {

class LinearSystem {
public:
    /// Reads N rows, each with its right-hand side, and each starting on a new line.
    LinearSystem(int unit, int N);

    /// Does what the mode of `solveq` asks. Warns if that is to solve or invert a singular system.
    void solve(int itype);

    /// Each row of A, as it now is, with its element of B. `rows` names what A now holds.
    void write_rows(int unit, std::string_view rows) const;
    void write_determinant(int unit) const;
    void write_solution(int unit) const;

private:
    static constexpr int np = 5;

    int N_;
    std::array<real, np * np> A_{}; ///< column after column
    std::array<real, np> B_{};
    real D_ = 0;
    bool regular_ = true; ///< no pivot of 0 had to be replaced
};

} // namespace thalweg
