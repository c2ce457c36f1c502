// Checks of input. Each refuses the data, with exit code 1, under the name that the prompt gives the item.
#pragma once

#include "platform/real.hpp"
#include "platform/run.hpp"

namespace thalweg {

// The parts go to refuse only when the condition fails, so a passing check builds no message.
template <class... Parts>
void require(bool condition, const Parts&... complaint) {
    if (!condition)
        refuse(complaint...);
}

// A NaN compares false with 0, so it is refused just as 0 is.
template <class Number>
void require_positive(std::string_view name, Number value) {
    require(value > 0, name, " must be above 0, but is ", value);
}

template <class Number>
void require_not_negative(std::string_view name, Number value) {
    require(value >= 0, name, " must not be negative, but is ", value);
}

template <class Number>
void require_nonzero(std::string_view name, Number value) {
    require(value != 0, name, " must not be 0");
}

inline void require_at_least(std::string_view name, long value, long least) {
    require(value >= least, name, " must be at least ", least, ", but is ", value);
}

// Both ends are allowed: from 1 to 4, the values 1 and 4 pass and 5 is refused.
inline void require_within(std::string_view name, long value, long least, long most) {
    require(value >= least && value <= most, name, " must be from ", least, " to ", most, ", but is ", value);
}

// Equal neighbours are refused too: 1, 3, 3 fails at i = 2. With fewer than two values there is
// nothing to compare, and the list passes.
inline void require_increasing(std::string_view name, std::span<const real> values) {
    for (std::size_t i = 1; i < values.size(); ++i)
        require(values[i] > values[i - 1], name, " must increase, but ", values[i], " follows ", values[i - 1]);
}

} // namespace thalweg
