// The test of a root of the equations of a flow. Newton's method can settle where no water flows: residuals that
// shrink with the discharge or the area let the corrections fall below the tolerance while the unknowns collapse
// towards 0, and a cut of large corrections can halve a discharge pass by pass until they do.
#pragma once

#include "platform/run.hpp"

#include <cmath>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace thalweg {

/// An unknown that lies above 0 wherever water flows, such as a discharge or a depth, under its name.
template <class Real>
struct FlowingUnknown {
    std::string_view name;
    Real value;
};

/// One equation at a root: its residual, and the size of its terms, beside which a root leaves the residual small.
template <class Real>
struct Balance {
    Real residual;
    Real size;
};

/// A residual still this share of the size of its terms is far from 0. A sound root of equations that hold a
/// profile leaves theirs within about 1 % where its corrections meet a loose tolerance; one that has collapsed
/// leaves a residual of about the size of its terms.
inline constexpr double far_from_root = 0.05;

/// How a root is judged.
struct RootTest {
    /// Each equation must hold within this share of the size of its terms: 0.1 %, where the residuals are as
    /// smooth as the unknowns. Where a residual leaps with a small correction, as that of a profile, a root whose
    /// corrections meet the tolerance can leave it larger, and "far from 0" must be wider.
    double tolerance = 1.0E-3;
    std::string_view advice = "Try other guesses."; ///< what to try, where no flow has the root
};

/// Why no flow has a root; empty where one does. Its discharges and depths must lie above 0, and each equation
/// must hold within the tolerance.
template <class Real>
std::string fault_of_root(std::span<const FlowingUnknown<Real>> unknowns, std::span<const Balance<Real>> equations,
                          const RootTest& test = {}) {
    for (const FlowingUnknown<Real>& unknown : unknowns) {
        if (!(unknown.value > 0))
            return sentence({unknown.name, " is not above 0"});
    }
    for (const Balance<Real>& equation : equations) {
        if (!(std::abs(equation.residual) <= Real(test.tolerance) * std::abs(equation.size)))
            return "its equations are not met";
    }
    return {};
}

/// Warns where `fault` is not empty, and the run then ends with exit code 1. False then.
inline bool judge_root(std::string_view fault, std::string_view advice = RootTest{}.advice) {
    if (fault.empty())
        return true;
    warn("no flow has this root of the equations: ", fault, ". ", advice);
    return false;
}

/// The same for the root that these unknowns and equations describe. False where no flow has it.
template <class Real>
bool judge_root(std::span<const FlowingUnknown<Real>> unknowns, std::span<const Balance<Real>> equations,
                const RootTest& test = {}) {
    return judge_root(fault_of_root(unknowns, equations, test), test.advice);
}

template <class Real>
bool judge_root(std::initializer_list<FlowingUnknown<Real>> unknowns,
                std::initializer_list<Balance<Real>> equations, const RootTest& test = {}) {
    return judge_root(std::span(unknowns.begin(), unknowns.size()), std::span(equations.begin(), equations.size()),
                      test);
}

} // namespace thalweg
