// The problems of the section calculator: their variables, their equations and their closed formulas.
#pragma once

#include "hydraulics/sections.hpp"

#include <array>
#include <string_view>

namespace thalweg {

enum class ChannelType { rect = 1, trap, circ };
inline constexpr int channel_types = 3;

enum class ProblemType { UNIF = 1, ENER, ENE2, MOME, MOM2, CRIT, CRI2, E_UN, E_CR, E_CY, E_UY };
inline constexpr int problem_types = 11;

std::string_view name_of(ChannelType chan);
std::string_view name_of(ProblemType prob);

/// Y depth, b bottom width, m side slope, D diameter, Q discharge, n Manning's n, S bed slope, E specific energy,
/// K loss coefficient, M momentum function, F force, z rise of the bed, H reservoir level.
std::string_view letters_of(ProblemType prob, ChannelType chan);

/// The calculator shows more digits than the constants of a `UnitSystem` have.
struct PreciseUnits {
    double g;
    double CM;    ///< the factor of Manning's formula
    double gamma; ///< the unit weight of water
};
inline constexpr PreciseUnits precise_ES{32.2, 1.486, 62.4};
inline constexpr PreciseUnits precise_SI{9.81, 1.0, 9800};

using Water = BasicFlowArea<double>;

/// A letter alone means the variable of section 1. The depth of that section is always variable 1.
struct SectionProblem {
    std::array<double, 11> vars{}; ///< by number, from 1
    ChannelType chan{};
    ProblemType prob{};
    PreciseUnits unit = precise_ES;
    int unknown = 0;
    bool sameQ = false; ///< the unknown is the one discharge through two sections

    std::string_view varletters() const { return letters_of(prob, chan); }
    int varcount() const { return static_cast<int>(varletters().size()); }
    char letter(int number) const { return varletters()[number - 1]; }

    /// The number of a variable, and of its like in section 2; 0 if the problem has no such letter.
    int first(char symbol) const { return static_cast<int>(varletters().find(symbol) + 1); }
    int second(char symbol) const { return static_cast<int>(varletters().rfind(symbol) + 1); }

    /// A variable that the problem lacks is 0.
    double operator[](char symbol) const { return vars[first(symbol)]; }

    template <class... Types>
    bool is(Types... types) const {
        return ((prob == types) || ...);
    }
    bool has_two_sections() const { return is(ProblemType::ENE2, ProblemType::MOM2); }
    bool has_two_unknowns() const { return is(ProblemType::E_CY, ProblemType::E_UY); }
    bool yields_discharge() const { return first('Q') == 0; }

    /// Whether the user is to give this variable.
    bool is_known(int number) const {
        return number != unknown && !(sameQ && letter(number) == 'Q') && !(has_two_unknowns() && number == 1);
    }

    /// The section whose depth is variable i.
    Water section_properties(int i = 1) const {
        const double m = chan == ChannelType::trap ? vars[i + 2] : 0;
        return BasicSection<double>{chan == ChannelType::circ, vars[i + 1], m}.at(vars[i]);
    }
};

/// The discharge of section 1, whether it is a variable or follows from them.
double discharge(const SectionProblem& p);

/// The residual of the problem's equation; where there are two unknowns, of the entrance equation.
double probresid(const SectionProblem& p);

/// The further equation of those problems: the flow is critical, or uniform.
double channel_residual(const SectionProblem& p);

bool has_closed_formula(const SectionProblem& p);

/// The unknown by that formula. It is not finite where the problem has no solution.
double closed_formula(const SectionProblem& p);

} // namespace thalweg
