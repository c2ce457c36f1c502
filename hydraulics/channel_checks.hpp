// Checks of the data that describe a channel, under the names that the prompt gives them.
#pragma once

#include "hydraulics/sections.hpp"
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

/// What has likely gone wrong when a march in time finds no flow at a node.
inline constexpr std::string_view no_unsteady_flow =
    "the channel runs dry, the flow turns critical, or the computation is unstable";

} // namespace thalweg
