// Checks of the data that describe a channel, under the names that the prompt gives them.
#pragma once

#include "hydraulics/sections.hpp"
#include "hydraulics/variable_table.hpp"
#include "platform/checks.hpp"

namespace thalweg {

/// Refuses a trapezoid that can hold no water. Walls that lean inward (m < 0) are allowed.
template <class Real>
void require_section(std::string_view b_name, std::string_view m_name, const BasicTrapezoid<Real>& section) {
    require_not_negative(b_name, section.b);
    require(section.b > 0 || section.m > 0, m_name, " must be above 0 where ", b_name, " is 0");
}

/// Refuses a depth at which a section has no flow area or no free surface.
template <class Real>
void require_depth(std::string_view name, const BasicFlowArea<Real>& water) {
    require_positive(name, water.Y);
    require(water.A > 0 && water.T > 0 && std::isfinite(water.A), name, " = ", water.Y,
            " is no depth that the section can hold");
}

/// Refuses a known variable of a problem in which the user chooses the unknowns, under its letter: a slope S, a
/// roughness n, a diameter D, a depth Y (or y) or a reservoir level H not above 0, or a bottom width b or a
/// roughness height e below 0. Each of these would leave the equations without a finite value. Other letters may
/// take any value.
template <class Real>
void require_known(char letter, Real value) {
    const std::string_view name{&letter, 1};
    if (std::string_view{"SnDYyH"}.find(letter) != std::string_view::npos)
        require_positive(name, value);
    else if (letter == 'b' || letter == 'e')
        require_not_negative(name, value);
}

/// The same for each variable of the table for which is_known(number) holds; then a trapezoid must have a width or
/// sides, and a depth in a pipe must lie below its crown.
template <class Real, class Known>
void require_knowns(const BasicVariableTable<Real>& table, const Known& is_known) {
    const auto known = [&](char letter) {
        return table.number_of(letter) != 0 && is_known(table.number_of(letter));
    };
    for (int i = 1; i <= table.varcount(); ++i) {
        if (is_known(i))
            require_known(table.letter(i), table.vars[i]);
    }
    if (known('b') && known('m'))
        require_section("b", "m", BasicTrapezoid<Real>{table['b'], table['m']});
    const char Y = table.number_of('y') != 0 ? 'y' : 'Y';
    if (known(Y) && known('D'))
        require(table[Y] <= table['D'], Y, " must not lie above the crown at D = ", table['D'], ", but is ",
                table[Y]);
}

/// Where the roughness height is sought: true, after a warning, where the flow, Q or V by its letter, is more than
/// the `smooth` one that a smooth wall carries in the same section on the same slope. No roughness height then
/// gives it, and no guess can help.
template <class Real>
bool beyond_a_smooth_wall(char letter, Real flow, Real smooth) {
    if (flow <= smooth)
        return false;
    warn(std::string_view{&letter, 1}, " = ", flow, " is more than a smooth wall carries: with e = 0 it is ",
         smooth, " at the most, so no roughness height e gives it");
    return true;
}

/// What has likely gone wrong when a march in time finds no flow at a node.
inline constexpr std::string_view no_unsteady_flow =
    "the channel runs dry, the flow turns critical, or the computation is unstable";

} // namespace thalweg
