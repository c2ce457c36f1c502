// The characteristic grid of CHARGRID, CHARPTS and CHARPLOT.
//
// Its rows are the C+ characteristics, and its points are numbered along them, downstream to the outlet. The first
// NX rows start at the points of the initial profile, from x = L back to x = 0; all later ones at the reservoir.
// With NX = 3 the rows are 1, 2-4, 5-9, 10-14, 15-19, ... and the initial points are 1, 2 and 5.
#pragma once

#include "unsteady/characteristics/newton_pair.hpp"

namespace thalweg {

struct GridRow {
    int first; ///< the numbers of its points, were it not cut short by NP
    int last;
    bool from_reservoir; ///< else it starts at an initial point

    /// The point of the row before from which C- leads to point j.
    int foot(int j) const { return j - (last - first); }
};

struct Grid {
    GridChannel channel{};
    int NX = 0; ///< number of initial points
    int NP = 0; ///< number of points in all
    std::vector<GridRow> rows{};
    std::vector<GridPoint> points{};

    const GridPoint& point(int j) const { return points[j - 1]; }
};

/// Whether the table shows the stage variable w.
enum class Columns { with_w, without_w };

/// Finds an inner point, as `newton_solve_5` does.
using CrossingSolver = GridPoint (*)(const GridChannel&, int j, const GridPoint& A, const GridPoint& B);

/// Reads the problem from unit 2, shows each point as it is found, and writes the table of all to unit 3.
Grid solve_grid(CrossingSolver crossing, Columns columns);

} // namespace thalweg
