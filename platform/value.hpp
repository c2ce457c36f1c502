// The values of an output list or a message.
#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace thalweg {

/// One integer, real or text. A text is only referred to, so it must outlive the value.
struct Value {
    enum class Kind { integer, number, text };

    Value(std::integral auto i) : kind(Kind::integer), integer(static_cast<long>(i)) {}
    Value(std::floating_point auto x) : kind(Kind::number), number(static_cast<double>(x)) {}
    Value(const char& c) : kind(Kind::text), text(&c, 1) {}
    Value(std::string_view s) : kind(Kind::text), text(s) {}
    Value(const char* s) : Value(std::string_view(s)) {}
    Value(const std::string& s) : Value(std::string_view(s)) {}

    Kind kind;
    long integer = 0;
    double number = 0;
    std::string_view text;
};

/// An output list put together at run time, such as the pairs (x, Y) of a profile.
using Values = std::vector<Value>;

/// Whether an argument of an output list is one value; anything else is a range of values.
template <class Item>
concept SingleValue = std::constructible_from<Value, const Item&>;

void append(Values& list, const Value& value);

template <class Range>
requires(!SingleValue<Range>) void append(Values& list, const Range& range) {
    for (const auto& element : range)
        append(list, element);
}

/// The values of `items` in one list, with ranges spelled out.
template <class... Items>
Values values_of(const Items&... items) {
    Values list;
    (append(list, items), ...);
    return list;
}

/// Texts and numbers run together into a sentence, the numbers as short as they can be written.
std::string sentence(std::initializer_list<Value> parts);

} // namespace thalweg
