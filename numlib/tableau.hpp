// Embedded Runge-Kutta pairs, and the one step that all of them share. Only the library includes this.
#pragma once

#include "numlib/callback.hpp"

#include <array>

namespace thalweg {

/// Stage k is evaluated at x + c[k]·h with y + h·Σ a[k][j]·W[j].
template <std::size_t Stages>
struct Tableau {
    using Weights = std::array<double, Stages>;
    Weights c;
    std::array<Weights, Stages> a;
    Weights higher; ///< weights of the solution of higher order
    Weights lower;  ///< and of lower order
};

// clang-format off
inline constexpr Tableau<6> fehlberg_pair{
    .c = {0, 1. / 4, 3. / 8, 12. / 13, 1, 1. / 2},
    .a = {{{},
           {1. / 4},
           {3. / 32,      9. / 32},
           {1932. / 2197, -7200. / 2197, 7296. / 2197},
           {439. / 216,   -8,            3680. / 513,   -845. / 4104},
           {-8. / 27,     2,             -3544. / 2565, 1859. / 4104, -11. / 40}}},
    .higher = {16. / 135, 0, 6656. / 12825, 28561. / 56430, -9. / 50, 2. / 55},
    .lower  = {25. / 216, 0, 1408. / 2565,  2197. / 4104,   -1. / 5,  0}};

inline constexpr Tableau<8> verner_pair{
    .c = {0, 1. / 6, 4. / 15, 2. / 3, 5. / 6, 1, 1. / 15, 1},
    .a = {{{},
           {1. / 6},
           {4. / 75,        16. / 75},
           {5. / 6,         -8. / 3,    5. / 2},
           {-165. / 64,     55. / 6,    -425. / 64,      85. / 96},
           {12. / 5,        -8,         4015. / 612,     -11. / 36,    88. / 255},
           {-8263. / 15000, 124. / 75,  -643. / 680,     -81. / 250,   2484. / 10625,  0},
           {3501. / 1720,   -300. / 43, 297275. / 52632, -319. / 2322, 24068. / 84065, 0, 3850. / 26703}}},
    .higher = {3. / 40,   0, 875. / 2244,  23. / 72, 264. / 1955, 0,       125. / 11592, 43. / 616},
    .lower  = {13. / 160, 0, 2375. / 5984, 5. / 16,  12. / 85,    3. / 44, 0,            0}};
// clang-format on

/// One trial step of size h from (x, y). `W` has a column of `rows` reals for each stage, and on entry the
/// derivatives at x in the first. `trial` receives the solution of higher order, and the second column of W the
/// difference of the two solutions divided by h.
template <std::size_t Stages>
void embedded_step(const Tableau<Stages>& pair, Slope slope, real x, real h, std::span<const real> y,
                   std::span<real> W, std::size_t rows, std::span<real> trial) {
    const auto combine = [&](std::size_t i, std::size_t stages, const auto& weight) {
        real sum = 0;
        for (std::size_t j = 0; j < stages; ++j)
            sum += static_cast<real>(weight(j)) * W[j * rows + i];
        return sum;
    };
    for (std::size_t k = 1; k < Stages; ++k) {
        for (std::size_t i = 0; i < y.size(); ++i)
            trial[i] = y[i] + h * combine(i, k, [&](std::size_t j) { return pair.a[k][j]; });
        slope(x + static_cast<real>(pair.c[k]) * h, trial, W.subspan(k * rows, y.size()));
    }
    for (std::size_t i = 0; i < y.size(); ++i) {
        trial[i] = y[i] + h * combine(i, Stages, [&](std::size_t j) { return pair.higher[j]; });
        W[rows + i] = combine(i, Stages, [&](std::size_t j) { return pair.lower[j] - pair.higher[j]; });
    }
}

} // namespace thalweg
