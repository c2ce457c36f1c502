/*
 * Builds the characteristic grid row by row and reports it. The input fixes the numbering of the
 * rows; the march then appends points strictly in that order, so the points that a new one is
 * found from are already in grid.points. Initial points come from the profile, end points from a
 * single neighbour, and inner points from the crossing solver that the caller passes in. The
 * screen gets each solved point at once, the table only after the march.
 */
#include "unsteady/characteristics/grid.hpp"

#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int most_initial_points = 15;
constexpr int most_outlet_pairs = 10;
constexpr int most_points = 200;
constexpr int most_rows = 30;

/// Each row that starts at an initial point is two points longer than the one before.
std::vector<GridRow> number_rows(int NX, int NP) {
    // A row's last number ignores NP. With NX = 3 and NP = 12 the final row is still 10-14, so
    // point 12 is solved as an inner point, not as one at the outlet.
    std::vector<GridRow> rows;
    for (int r = 0, first = 1; first <= NP && r < most_rows; ++r) {
        rows.push_back({first, first + 2 * std::min(r, NX - 1), r >= NX});
        first = rows.back().last + 1;
    }
    return rows;
}

/// The NX pairs (x, Y), from the outlet upstream.
std::vector<GridPoint> read_profile(const GridChannel& channel, int NX, real Q) {
    std::vector<GridPoint> profile;
    ListReader list(data_unit);
    for (int k = 0; k < NX; ++k) {
        real x{}, Y{};
        list.take(x, Y);
        require_positive("Y", Y);
        if (k > 0)
            require(x < profile.back().x, "x must decrease from pair to pair, but ", x, " follows ",
                    profile.back().x);
        profile.push_back(channel.point(x, 0, Y, Q / channel.section.at(Y).A));
    }
    return profile;
}

/// Reads the problem into the grid, and returns the initial points.
std::vector<GridPoint> read_problem(Grid& grid) {
    GridChannel& channel = grid.channel;
    real Q{}, g{};
    read(data_unit, grid.NX, grid.NP, Q, channel.bed.n, channel.bed.So, channel.section.b, g, channel.L, channel.KE,
         channel.H);
    require_within("NX", grid.NX, 2, most_initial_points);
    // The limit on rows can bind before that on points: with NX = 2, thirty rows hold 1 + 29 * 3 =
    // 88 points.
    require_within("NP", grid.NP, 1, std::min(most_points, number_rows(grid.NX, most_points).back().last));
    require_not_negative("n", channel.bed.n);
    require_positive("b", channel.section.b);
    require_positive("g", g);
    require_positive("L", channel.L);
    require_positive("H", channel.H);
    channel.bed.units = units_from_gravity(g);
    grid.rows = number_rows(grid.NX, grid.NP);

    const std::vector<GridPoint> profile = read_profile(channel, grid.NX, Q);
    channel.outlet = read_outlet_series(data_unit, "NC", most_outlet_pairs);
    // The time to cross the reach next to the outlet at the outlet's V + c. The reach is longer
    // than 0 because x falls strictly.
    channel.dt1 = (profile[0].x - profile[1].x) / (profile[0].wave.V + profile[0].wave.c);
    return profile;
}

void write_point(int unit, const Grid& grid, int j, Columns columns) {
    const GridPoint& at = grid.point(j);
    const auto [V, c, w, Sf] = at.wave;
    const real Q = grid.channel.discharge(at);
    if (columns == Columns::with_w)
        write(unit, "I4,7F9.3,F9.6", j, at.x, at.t, at.Y, V, Q, c, w, Sf);
    else
        write(unit, "I4,6F9.3,F9.6", j, at.x, at.t, at.Y, V, Q, c, Sf);
}

void write_table(const Grid& grid, Columns columns) {
    if (columns == Columns::with_w)
        write(results_unit, "' Pt.',6X,'x',8X,'t',8X,'Y',8X,'V',8X,'Q',8X,'c',8X,'w',7X,'Sf'/1X,76'-'");
    else
        write(results_unit, "' Pt.',6X,'x',8X,'t',8X,'Y',8X,'V',8X,'Q',8X,'c',8X,'Sf'/1X,68'-'");
    for (int j = 1; j <= grid.NP; ++j)
        write_point(results_unit, grid, j, columns);
}

// With NX = 3, point 7 is found from 3 and 6, point 9 from 8 alone, and point 10 from 6 alone.
GridPoint solve(const Grid& grid, const GridRow& row, int j, CrossingSolver crossing) {
    if (j == row.first)
        return newton_solve_3(grid.channel, j, End::upstream, grid.point(row.foot(j)));
    if (j == row.last)
        return newton_solve_3(grid.channel, j, End::downstream, grid.point(j - 1));
    return crossing(grid.channel, j, grid.point(row.foot(j)), grid.point(j - 1));
}

/// Whether point j lies before one that it was found from. The equations allow that, but no flow does.
bool runs_backward(const Grid& grid, const GridRow& row, int j) {
    // For the last point foot(j) is the row's own first point, not one it was found from, so that
    // comparison is left out.
    const real t = grid.point(j).t;
    return (j > row.first && t < grid.point(j - 1).t) || (j < row.last && t < grid.point(row.foot(j)).t);
}

} // namespace

Grid solve_grid(CrossingSolver crossing, Columns columns) {
    Grid grid;
    const std::vector<GridPoint> profile = read_problem(grid);
    auto initial = profile.begin();
    bool folded = false;
    for (const GridRow& row : grid.rows) {
        // This holds for at most the first NX rows, so the iterator stays within the profile.
        if (!row.from_reservoir)
            grid.points.push_back(*initial++);
        for (int j = row.from_reservoir ? row.first : row.first + 1; j <= std::min(row.last, grid.NP); ++j) {
            grid.points.push_back(solve(grid, row, j, crossing));
            write_point(screen, grid, j, columns);
            if (!folded && runs_backward(grid, row, j)) {
                folded = true;
                warn("time runs backward at point ", j, ": a bore has formed, or the flow is supercritical. ",
                     "Do not rely on the figures from there on.");
            }
        }
    }
    write_table(grid, columns);
    return grid;
}

} // namespace thalweg
