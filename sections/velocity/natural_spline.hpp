// A smooth curve through measured points.
#pragma once

#include "numlib/interpolation.hpp"

#include <vector>

namespace thalweg {

/// The cubic spline with natural ends through points with increasing x. Beyond them its end cubics go on.
class NaturalSpline {
public:
    NaturalSpline(std::vector<real> x, std::vector<real> y) : x_(std::move(x)), y_(std::move(y)), y2_(x_.size()) {
        spline_second_derivatives(x_, y_, y2_);
    }

    real operator()(real x) const { return spline_value(x_, y_, y2_, x); }

    real first_x() const { return x_.front(); }
    real last_x() const { return x_.back(); }

private:
    std::vector<real> x_, y_, y2_;
};

} // namespace thalweg
