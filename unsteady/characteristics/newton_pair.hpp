// A new point of the characteristic grid in a rectangular channel, found by Newton's method from the one or two
// known points whose characteristics lead to it.
#pragma once

#include "hydraulics/characteristics.hpp"
#include "hydraulics/root_checks.hpp"
#include "numlib/iteration.hpp"
#include "unsteady/characteristics/outlet_series.hpp"

namespace thalweg {

struct GridPoint {
    real x = 0;
    real t = 0;
    real Y = 0;
    WaveState wave{};
};

/// The channel and the conditions at its ends.
struct GridChannel {
    Trapezoid section{};
    Bed bed{};
    real L = 0;  ///< length
    real KE = 0; ///< entrance loss coefficient
    real H = 0;  ///< level of the reservoir above the bed at x = 0
    OutletSeries outlet{};
    real dt1 = 0; ///< a first guess of the time from a point to the next

    /// A point whose celerity c is an unknown of its own.
    GridPoint point(real x, real t, real Y, real V, real c) const;

    /// A point with the celerity of its depth.
    GridPoint point(real x, real t, real Y, real V) const;

    real discharge(const GridPoint& at) const { return section.at(at.Y).A * at.wave.V; }
};

/// F(0..3) := the residuals of the path and of the compatibility along C+ from B, and then along C- from A.
void crossing_residuals(const GridChannel& channel, const GridPoint& A, const GridPoint& B, const GridPoint& head,
                        std::span<real> F);

/// The first guess for the point where C- from A crosses C+ from B.
GridPoint crossing_guess(const GridChannel& channel, const GridPoint& A, const GridPoint& B);

/// Solves the equations of point number j in place, and tells whether the search has settled.
bool solve_point(int j, std::span<real> U, Residuals<real> residuals);

/// Judges a settled point, reached from `foot` (the earlier one) along the characteristics whose residuals F are
/// pairs of path and compatibility: its depth and celerity must be above 0, each path must close within 5 % of the
/// distance that a wave runs in the step, and each compatibility within 5 % of |V| + c. `further` are the other
/// equations, with the sizes of their terms.
void judge_point(const GridPoint& foot, const GridPoint& head, std::span<const real> F,
                 std::span<const Balance<real>> further = {});

/// Point j, where C- from A crosses C+ from B. The unknowns are x, t, c, V and Y.
GridPoint newton_solve_5(const GridChannel& channel, int j, const GridPoint& A, const GridPoint& B);

enum class End { upstream, downstream };

/// Point j, where the characteristic from `foot` reaches an end of the channel. The unknowns are t, V and Y.
GridPoint newton_solve_3(const GridChannel& channel, int j, End end, const GridPoint& foot);

} // namespace thalweg
