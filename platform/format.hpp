// Output formats: how values become the text of records.
//
// A format lists fields, separated by commas:
//
//     Iw      an integer in w columns            'text'   the text itself ('' is an apostrophe)
//     Fw.d    a real with d decimals             nX       n blanks
//     Ew.d    a real as 0.ddddE+xx               /        the end of a record
//     A, Aw   a text, whole or in w columns      $        the last record is held open
//     3F8.2   three such fields                  2(...)   a group, twice
//
// When values are left over, a new record starts at the last outer group, or else at the first field. When the
// values run out, the record ends at the first field that would need one. Formats are checked when they are
// compiled.
#pragma once

#include "platform/value.hpp"

#include <array>
#include <cstddef>
#include <type_traits>

namespace thalweg {

/// One step through a format.
struct Field {
    enum class Kind { integer, fixed, exponent, text, literal, blank, new_record, hold, end, malformed };

    Kind kind = Kind::end;
    int width = 0;
    int decimals = 0;
    std::string_view literal{};

    constexpr bool takes_value() const { return kind <= Kind::text; }

    constexpr bool suits(Value::Kind value) const {
        switch (value) {
        case Value::Kind::integer: return kind == Kind::integer;
        case Value::Kind::number: return kind == Kind::fixed || kind == Kind::exponent;
        default: return kind == Kind::text;
        }
    }
};

/// Walks through the fields of a format, spelling out its counts and groups.
class FieldCursor {
public:
    constexpr explicit FieldCursor(std::string_view format) : format_(format) {}

    constexpr Field next() {
        while (repeats_ == 0) {
            while (take(',') || take(' ')) {
            }
            if (position_ == format_.size())
                return {depth_ == 0 ? Field::Kind::end : Field::Kind::malformed};
            if (!advance())
                return {Field::Kind::malformed};
        }
        --repeats_;
        return field_;
    }

    /// Goes back to where a further record starts when values are left over.
    constexpr void restart() { position_ = restart_; }

private:
    struct Group {
        std::size_t start = 0;
        int repeats = 0;
    };

    /// Passes one bracket or one field with its count. False if there is none.
    constexpr bool advance() {
        const std::size_t start = position_;
        const int count = number(1);
        if (take('(')) {
            if (depth_ == 0)
                restart_ = start;
            groups_.at(depth_++) = {position_, count};
        } else if (take(')')) {
            if (depth_ == 0)
                return false;
            if (--groups_.at(depth_ - 1).repeats > 0)
                position_ = groups_.at(depth_ - 1).start;
            else
                --depth_;
        } else {
            field_ = field();
            repeats_ = count;
        }
        return field_.kind != Field::Kind::malformed;
    }

    constexpr Field field() {
        using enum Field::Kind;
        if (take('\''))
            return quoted_text();
        if (take('X'))
            return {blank};
        if (take('/'))
            return {new_record};
        if (take('$'))
            return {hold};
        if (take('A'))
            return {text, number(0)};
        const Field::Kind kind = take('I') ? integer : take('F') ? fixed : take('E') ? exponent : malformed;
        const int width = number(0);
        const int decimals = kind == integer ? 0 : take('.') ? number(-1) : -1;
        return {width > 0 && decimals >= 0 ? kind : malformed, width, decimals};
    }

    /// Of a doubled apostrophe the first ends this text, and is part of it; the second opens the next.
    constexpr Field quoted_text() {
        const std::size_t start = position_;
        const std::size_t close = format_.find('\'', start);
        if (close == std::string_view::npos)
            return {Field::Kind::malformed};
        position_ = close + 1;
        const bool doubled = position_ < format_.size() && format_[position_] == '\'';
        return {.kind = Field::Kind::literal, .literal = format_.substr(start, close - start + (doubled ? 1 : 0))};
    }

    constexpr bool take(char wanted) {
        const bool found = position_ < format_.size() && format_[position_] == wanted;
        position_ += found ? 1 : 0;
        return found;
    }

    constexpr int number(int otherwise) {
        const std::size_t start = position_;
        int value = 0;
        while (position_ < format_.size() && format_[position_] >= '0' && format_[position_] <= '9')
            value = 10 * value + (format_[position_++] - '0');
        return position_ > start ? value : otherwise;
    }

    std::string_view format_;
    std::size_t position_ = 0;
    std::size_t restart_ = 0;
    std::array<Group, 4> groups_{};
    std::size_t depth_ = 0;
    Field field_{};
    int repeats_ = 0;
};

/// What the compiler knows of one argument of an output list.
struct ItemType {
    bool is_range;
    Value::Kind kind;
};

template <class Item>
constexpr ItemType item_type() {
    constexpr bool whole = std::is_integral_v<Item> && !std::is_same_v<Item, char>;
    using enum Value::Kind;
    return {!SingleValue<Item>, std::is_floating_point_v<Item> ? number : whole ? integer : text};
}

/// Whether a format is well formed and has one suitable field for each item, up to the first range among them.
constexpr bool format_suits(std::string_view format, std::initializer_list<ItemType> items) {
    FieldCursor cursor(format);
    const ItemType* item = items.begin();
    for (Field field = cursor.next(); field.kind != Field::Kind::end; field = cursor.next()) {
        if (field.kind == Field::Kind::malformed)
            return false;
        if (field.takes_value() && (item == items.end() || !(item->is_range || field.suits(item++->kind))))
            return false;
    }
    return item == items.end() || item->is_range;
}

/// Whether the conversions of a format such as "%10.3f %d %s" suit the items, one for each.
constexpr bool conversions_suit(std::string_view format, std::initializer_list<ItemType> items) {
    constexpr std::array<std::string_view, 3> letters{"d", "feEgG", "s"}; // in the order of Value::Kind
    std::size_t position = 0;
    for (const ItemType& item : items) {
        position = format.find('%', position);
        if (position != std::string_view::npos)
            position = format.find_first_not_of("-.0123456789", position + 1);
        if (position == std::string_view::npos || item.is_range ||
            letters.at(static_cast<std::size_t>(item.kind)).find(format[position]) == std::string_view::npos)
            return false;
    }
    return format.find('%', position) == std::string_view::npos;
}

/// Never defined: a format that reaches this call does not compile.
void format_does_not_suit_its_values();

template <auto suits, class... Items>
struct CheckedFormat {
    consteval CheckedFormat(const char* format) : text(format) {
        if (!suits(text, {item_type<Items>()...}))
            format_does_not_suit_its_values();
    }
    std::string_view text;
};

/// A format in the field notation, checked against the values that go with it.
template <class... Items>
using Format = std::type_identity_t<CheckedFormat<format_suits, Items...>>;

/// A format with the conversions of the C library, checked likewise.
template <class... Items>
using PlainFormat = std::type_identity_t<CheckedFormat<conversions_suit, Items...>>;

/// One line of output, first column included.
struct Record {
    std::string text{};
    bool starts_with_value = false; ///< then a leading "0", "1" or "+" is no line control
    bool held_open = false;
};

// All of these end the run with the arithmetic error when a value is not finite.

std::vector<Record> format_records(std::string_view format, std::span<const Value> values);

/// Free format: a blank for line control, texts as they are, reals with 7 significant digits.
Record free_record(std::span<const Value> values);

std::string plain_text(std::string_view format, std::span<const Value> values);

/// The field Fw.d, for a width or decimals that are chosen at run time.
std::string fixed_field(double x, int width, int decimals);
inline std::string fixed_field(float x, int width, int decimals) {
    return fixed_field(static_cast<double>(x), width, decimals);
}

/// The text of a one-record format, as for a label.
template <class... Items>
std::string formatted(Format<Items...> format, const Items&... items) {
    return format_records(format.text, values_of(items...)).front().text;
}

} // namespace thalweg
