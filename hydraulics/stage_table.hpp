// The stage variable of a trapezoid, w(Y) = ∫ sqrt(g T/A) dY. It takes the place that 2c has in a rectangle:
// without slope and friction, V + w and V - w are constant along the characteristics dx/dt = V + c and V - c.
#pragma once

#include "hydraulics/sections.hpp"

#include <vector>

namespace thalweg {

/// The depths of a stage table.
struct StageDepths {
    real first = 0.01F; ///< w is counted from here; only its differences have a meaning
    real dY = 0;
    int entries = 200;
};

class StageTable {
public:
    /// Each entry adds a trapezoidal sum over 10 equal parts of dY to the one before.
    StageTable(const Trapezoid& section, real g, const StageDepths& depths);

    /// w(Y) by linear interpolation, and by extrapolation from the end intervals.
    real operator()(real Y) const;

    // The entries are counted from 0.
    int last() const { return depths_.entries - 1; }
    real depth(int k) const { return depths_.first + static_cast<real>(k) * depths_.dY; }
    real stage(int k) const { return w_[k]; }

private:
    StageDepths depths_;
    std::vector<real> w_;
};

} // namespace thalweg
