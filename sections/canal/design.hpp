// The lined trapezoidal canal that carries a given discharge, in uniform flow, at the least cost per unit length.
#pragma once

#include "hydraulics/sections.hpp"

#include <string_view>

namespace thalweg {

struct CanalData {
    double Q = 0;  ///< capacity
    double S0 = 0; ///< bottom slope
    double n = 0;  ///< Manning's roughness
    double Rv = 0; ///< free board
    double Eb = 0; ///< thickness of the side lining
    double Er = 0; ///< thickness of the bottom lining
    double Cb = 0; ///< cost of the side lining, per volume
    double Cr = 0; ///< cost of the bottom lining, per volume
    double Cx = 0; ///< cost of excavation, per volume
    double Ce = 0; ///< cost of the right of way, per area
    double p = 0;  ///< 1 where the edges of the bottom lining follow the side slope, 0 where they are vertical
    double CM = 1;

    /// K0 = n Q/(CM sqrt(S0)), the value that A R^(2/3) must have.
    double K0() const { return n * Q / (CM * std::sqrt(S0)); }
};

struct CanalDesign {
    double y = 0; ///< uniform depth
    double b = 0; ///< bottom width
    double m = 0; ///< side slope

    BasicTrapezoid<double> section() const { return {b, m}; }
    BasicFlowArea<double> water() const { return section().at(y); }
};

/// The side slope of half a hexagon, which has the least perimeter of all trapezoids.
inline constexpr double best_hydraulic_slope = std::numbers::inv_sqrt3;

/// The canal of least wetted perimeter for the side slope m: where the search for the cheapest one starts.
CanalDesign best_hydraulic_section(const CanalData& canal, double m);

/// The cost of a unit of length.
double canal_cost(const CanalData& canal, const CanalDesign& X);

struct DesignSearch {
    std::string_view what = "the design";
    bool slope_is_free = true;
    int limit = 25; ///< the search gives up once it has made more passes than this
};

/// The cheapest canal, sought from `start`. A search that fails says so and returns its last figures.
CanalDesign canal_newton(const CanalData& canal, const CanalDesign& start, const DesignSearch& search);

} // namespace thalweg
