// The variables of a problem in which the user chooses the unknown, by its letter or by its number.
#pragma once

#include "hydraulics/sections.hpp"
#include "numlib/iteration.hpp"

#include <array>
#include <string_view>

namespace thalweg {

/// The letters of the section are b and m, or D for a circle. Without an m the section is a rectangle.
template <class Real>
struct BasicVariableTable {
    std::string_view varletters{}; ///< one for each variable, in the order of their numbers
    std::array<Real, 11> vars{};   ///< by number, from 1; the first entry stands for a letter that is not there

    int varcount() const { return static_cast<int>(varletters.size()); }
    char letter(int number) const { return varletters[number - 1]; }

    /// The first variable with this letter; 0 if there is none.
    int number_of(char symbol) const { return static_cast<int>(varletters.find(symbol) + 1); }

    Real& operator[](char symbol) { return vars[number_of(symbol)]; }
    Real operator[](char symbol) const { return vars[number_of(symbol)]; }

    BasicSection<Real> section() const {
        const bool circular = number_of('D') != 0;
        return {circular, (*this)[circular ? 'D' : 'b'], (*this)['m']};
    }

    /// The flow area at the depth Y.
    BasicFlowArea<Real> water() const { return section().at((*this)['Y']); }
};
using VariableTable = BasicVariableTable<real>;

/// A slope or a roughness height may be smaller than the tolerance itself, and so may a depth or a discharge in a
/// flume or a far too wide section: each must settle by its own measure. Only a bottom width and a side slope may
/// be 0 at the root.
template <class Real>
bool small_unknown_has_settled(char symbol, Real x, Real d) {
    return symbol == 'b' || symbol == 'm' || is_settled(d, x);
}

} // namespace thalweg
