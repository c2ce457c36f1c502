/*
 * Builds output lists and runs message parts together in the order given, with "(undefined)" in
 * place of a real that is infinite or not a number.
 */
#include "platform/value.hpp"

#include <array>
#include <cmath>
#include <cstdio>

namespace thalweg {

void append(Values& list, const Value& value) { list.push_back(value); }

std::string sentence(std::initializer_list<Value> parts) {
    std::string text;
    for (const Value& part : parts) {
        if (part.kind == Value::Kind::text) {
            text += part.text;
        } else if (part.kind == Value::Kind::integer) {
            text += std::to_string(part.integer);
        } else if (std::isfinite(part.number)) {
            // Six significant digits at most, so even "-1.23457e+308" fits with room to spare.
            std::array<char, 32> digits{};
            std::snprintf(digits.data(), digits.size(), "%g", part.number);
            text += digits.data();
        } else {
            text += "(undefined)";
        }
    }
    return text;
}

} // namespace thalweg
