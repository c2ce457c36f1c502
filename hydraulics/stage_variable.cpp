#include "hydraulics/stage_variable.hpp"

namespace thalweg {
namespace {

constexpr real least_side_slope = 1.0E-5F;
constexpr real first_W = 0.138F; // any value would do, as only differences of w have a meaning

/// W(z) is the stage variable of the section b = m = 1 under g = 1.
StageTable stagetab() { return {Trapezoid{1, 1}, 1, {.first = 0.01F, .dY = 0.005F, .entries = 399}}; }

/// W, but for a constant, where the section is almost a rectangle.
real shallow_series(real z) { return std::sqrt(z) * (2 + z / 3); }

/// W, but for a constant, where it is almost a triangle.
real deep_series(real z) {
    const real root = std::sqrt(2 * z + 1);
    return 2 * root - 1 / (3 * cube(root));
}

} // namespace

StageVariable::StageVariable(const Trapezoid& section, real g) : section_(section), g_(g) {
    if (section.m >= least_side_slope)
        table_ = stagetab();
}

real StageVariable::operator()(real Y) const {
    if (!table_)
        return 2 * std::sqrt(g_ * Y);
    const real depth_scale = section_.b / section_.m;
    return std::sqrt(g_ * depth_scale) * W(Y / depth_scale);
}

real StageVariable::W(real z) const {
    const StageTable& table = *table_;
    const real lowest = table.depth(0);
    const real highest = table.depth(table.last());
    if (z < lowest)
        return first_W + (shallow_series(z) - shallow_series(lowest));
    if (z > highest)
        return first_W + table.stage(table.last()) + (deep_series(z) - deep_series(highest));
    return first_W + table(z);
}

} // namespace thalweg
