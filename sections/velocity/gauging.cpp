/*
 * Two tables from the data unit become three splines, and Simpson's rule then integrates powers of
 * those splines. Both integrals only read the splines, so they can be taken in either order and
 * for several k.
 */
#include "sections/velocity/gauging.hpp"

#include "numlib/integrators.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

constexpr int most_levels = 20;

/// One read: a count and that many rows, in increasing order of their first column. Returns the columns.
template <std::size_t width>
std::array<std::vector<real>, width> read_table(std::string_view count_name, int capacity, std::string_view first) {
    ListReader list(data_unit);
    int count = 0;
    list.take(count);
    require_within(count_name, count, 2, capacity);

    std::array<std::vector<real>, width> columns;
    for (int row = 0; row < count; ++row) {
        // Rows are split into columns as they arrive: the rows 0 0 and 0.5 1 give {0, 0.5} and {0,
        // 1}.
        for (std::vector<real>& column : columns)
            list.take(column.emplace_back());
    }
    require_increasing(first, columns.front());
    return columns;
}

} // namespace

real Gauging::profile_integral(int k, real accuracy, int agreeing_halvings) const {
    const auto profile_integrand = [&](real t) { return std::pow(profile(t), static_cast<real>(k)); };
    real integral = 0;
    integrate_simpson(profile_integrand, 0, 1, integral, accuracy, most_levels, agreeing_halvings);
    return integral;
}

real Gauging::section_integral(int k, real accuracy, int agreeing_halvings) const {
    // The depth stays outside the power, so k = 0 gives the plain area under the depth spline.
    const auto table_integrand = [&](real t) { return depth(t) * std::pow(velocity(t), static_cast<real>(k)); };
    real integral = 0;
    integrate_simpson(table_integrand, depth.first_x(), depth.last_x(), integral, accuracy, most_levels,
                      agreeing_halvings);
    return integral;
}

Gauging read_gauging() {
    // The order of these two calls is the order of the tables in the input.
    const auto [X, Y] = read_table<2>("N", 20, "the positions X of the profile");
    const auto [T1, T2, T3] = read_table<3>("M", 30, "the positions T1 across the section");
    return {.profile = {X, Y}, .depth = {T1, T2}, .velocity = {T1, T3}};
}

} // namespace thalweg
