// LATINFLO and SIDEFLOW: a tapering trapezoidal channel with an inflow that brings momentum along it.
#pragma once

#include "hydraulics/lateral_flow.hpp"

namespace thalweg {

struct InflowTable {
    int IOUT;
    real g;
    Steps steps;
    InflowProfile profile;

    static InflowTable from_keyboard();

    /// Marches with the program's own integrator.
    void write_by(const Stepper& advance) const;
};

} // namespace thalweg
