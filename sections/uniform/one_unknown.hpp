// What the uniform-flow programs share: the search for whichever variable the user has left unknown.
#pragma once

#include "hydraulics/variable_table.hpp"
#include "numlib/iteration.hpp"

namespace thalweg {

/// A slope or a roughness height may be smaller than the tolerance itself, so it must settle by its own measure.
template <class Real>
bool small_unknown_has_settled(char symbol, Real x, Real d) {
    return (symbol != 'S' && symbol != 'e') || is_settled(d, x);
}

/// A side slope may well be 0, where a relative increment would drown in rounding.
inline Increment increment_for(char symbol, double relative) {
    return {.relative = relative, .floor = symbol == 'm' ? 0.001 : 0};
}

/// Solves residual(table) = 0 for the variable with the number `unknown`, starting from its present value.
template <class Real, class Residual>
BasicIteration<Real> solve_for(BasicVariableTable<Real>& table, int unknown, const Residual& residual,
                               BasicSecantOptions<Real> options) {
    const char symbol = table.letter(unknown);
    const Real tolerance = options.tolerance;
    options.what = "the search for the unknown";
    options.increment = increment_for(symbol, options.increment.relative);
    options.converged = [=](Real x, Real d) {
        return std::abs(d) <= tolerance && small_unknown_has_settled(symbol, x, d);
    };
    const auto F = [&](Real x) {
        BasicVariableTable<Real> trial = table;
        trial.vars[unknown] = x;
        return residual(trial);
    };
    return secant(table.vars[unknown], F, options);
}

} // namespace thalweg
