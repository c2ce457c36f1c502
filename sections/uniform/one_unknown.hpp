// What the uniform-flow programs share: the search for whichever variable the user has left unknown.
#pragma once

#include "hydraulics/channel_checks.hpp"
#include "numlib/iteration.hpp"

namespace thalweg {

/// The law of the friction: Manning's n, or Colebrook's C from the roughness height and the Reynolds number.
enum class Resistance { manning, colebrook };

/// Refuses a known variable that leaves the equation without a finite value, under its letter: besides the section,
/// the slope, the roughness and the depth, the discharge Q and the velocity V must not be negative. Colebrook's law
/// needs a Reynolds number, and so a flow: there they must be above 0.
template <class Real, class Known>
void require_uniform_knowns(const BasicVariableTable<Real>& table, Resistance law, const Known& is_known) {
    require_knowns(table, is_known);
    for (const char letter : {'Q', 'V'}) {
        const int number = table.number_of(letter);
        const std::string_view name{&letter, 1};
        if (number == 0 || !is_known(number))
            continue;
        if (law == Resistance::colebrook)
            require_positive(name, table.vars[number]);
        else
            require_not_negative(name, table.vars[number]);
    }
}

/// The same where every variable but the unknown is known.
template <class Real>
void require_uniform_knowns(const BasicVariableTable<Real>& table, Resistance law, int unknown) {
    require_uniform_knowns(table, law, [=](int number) { return number != unknown; });
}

/// A side slope may well be 0, where a relative increment would drown in rounding.
inline Increment increment_for(char symbol, double relative) {
    return {.relative = relative, .floor = symbol == 'm' ? 0.001 : 0};
}

/// Which way the user's guesses had better err, by letter: one too far the other way can take the search out of
/// the values for which its equation has a value.
struct Leaning {
    std::string_view low{};
    std::string_view high{};
};

/// What to say where the search from the user's guess for the variable with the number `unknown` ends on a value
/// that is not finite: that the guess leads nowhere, what the search most likely did, and which guess to try.
template <class Real>
std::string poor_guess(const BasicVariableTable<Real>& table, int unknown, Leaning leaning) {
    const char symbol = table.letter(unknown);
    const std::string_view name{&symbol, 1};
    const bool pipe = table.section().circular;
    const bool depth = symbol == 'Y' || symbol == 'y';
    const std::string_view depth_name = table.number_of('y') != 0 ? "y" : "Y";

    std::string cause = sentence({"takes ", name, " below 0"});
    if (depth && pipe)
        cause = sentence({"takes ", name, " out of the pipe, above its crown or below its invert"});
    else if (symbol == 'D')
        cause = sentence({"takes D below ", depth_name});
    else if (symbol == 'b' || symbol == 'm')
        cause = "leaves the section without area";

    std::string_view advice = depth && pipe ? "nearer the answer, below D" : "nearer the answer";
    if (leaning.low.find(symbol) != std::string_view::npos)
        advice = "low";
    else if (leaning.high.find(symbol) != std::string_view::npos && !pipe)
        advice = "high";
    return sentence({"the guess for ", name, " leads nowhere: the search from it most likely ", cause, ". Guess ",
                     name, " ", advice});
}

/// Solves residual(table) = 0 for the variable with the number `unknown`, starting from its present value. A search
/// that runs off leaves that value as it was, for the next problem to start from.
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
    const Real start = table.vars[unknown];
    const BasicIteration<Real> outcome = secant(table.vars[unknown], F, options);
    if (outcome.diverged)
        table.vars[unknown] = start;
    return outcome;
}

} // namespace thalweg
