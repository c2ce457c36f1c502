// FORCEINT: force on a curved face, by Simpson's rule in axes turned by 45°, from a table of the curve.
#include "hydraulics/march.hpp"
#include "numdemo/curved_face.hpp"
#include "numlib/interpolation.hpp"
#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int most_entries = 200;

struct Point {
    real x;
    real y;
};

/// The curve at 50ths of the interval, up to the first point beyond the line x + y = Xe/sin 45°.
std::vector<Point> tabulate(const CurvedFace& face) {
    const real XL = face.Xe / s45;
    std::vector<Point> table{{face.Xb, face.Yo}};
    for (const auto [x1, x2] : Steps(face.Xb, (face.Xe - face.Xb) / 50, most_entries - 1, "(Xe - Xb)/50")) {
        const real y2 = follow_face(x1, table.back().y, x2, 1.0E-6F);
        table.push_back({x2, y2});
        if (x2 + y2 >= XL)
            return table;
    }
    refuse("the curve through Xb, Yo does not reach the line x + y = ", XL, ", which belongs to Xe, within ",
           most_entries, " table entries");
}

/// x - y where the line x + y = u first crosses the table's straight segments. The end ones are extended.
real offset_at(std::span<const Point> table, real u) {
    const auto beyond = std::find_if(table.begin() + 1, table.end() - 1, [u](Point p) { return p.x + p.y > u; });
    const Point a = *(beyond - 1);
    const Point b = *beyond;
    return along_line(a.x + a.y, a.x - a.y, b.x + b.y, b.x - b.y, u);
}

} // namespace

void forceint_main() {
    const CurvedFace face = CurvedFace::asked_with(" Give: Xb,Xe,H,Yo,Gamma,ERR,MAX");
    require(face.Xe > face.Xb, "Xe must be above Xb");

    const std::vector<Point> table = tabulate(face);
    const auto integrand = [&](real t) { return offset_at(table, t / s45) * s45 + face.H; };
    const real area = face.area(integrand);
    write(screen, "' Area=',F10.3/' Force=',F10.3", area, face.Gamma * area);
}

} // namespace thalweg
