/*
 * Turns values into text in three notations: fields, free format and C conversions. format_records
 * walks a format with a FieldCursor and passes each value to value_field, which picks the layout.
 * Reals in fields get their digits from rounded_digits and their sign and width from real_field;
 * free_record and plain_text leave reals to snprintf. On each of these ways a real goes through
 * printable before its digits are made.
 */
#include "platform/format.hpp"

#include "platform/run.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace thalweg {
namespace {

constexpr int free_integer_width = 6;
constexpr int free_real_width = 14;

double printable(double x) { return finite(x, "a figure to be printed"); }

std::string digits_of(double x, std::chars_format style, int precision) {
    std::array<char, 400> buffer; // holds the largest double with every digit before the point
    return {buffer.data(), std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, style, precision).ptr};
}

/// The digits of a magnitude, a half in the last place rounded up (2.5 in F4.0 is "3."), as tables are read.
/// Of a value that is not a half, 30 more digits show at least one that is not 0.
std::string rounded_digits(double magnitude, std::chars_format style, int precision) {
    constexpr int further = 30;
    const std::string longer = digits_of(magnitude, style, precision + further);
    // The index of the first digit to be dropped. For 0.125 with precision 2 the point is at 1, so
    // this is 4, the "5".
    const std::size_t half = longer.find('.') + static_cast<std::size_t>(precision) + 1;
    const std::size_t end = std::min(longer.find('e'), longer.size());
    // A tie is a 5 with nothing but zeros up to the exponent or the end. 0.15 with precision 1 is
    // none: its double is slightly less, so the dropped digit is 4 and the result 0.1.
    const bool tie = longer[half] == '5' && longer.find_first_not_of('0', half + 1) >= end;
    // to_chars rounds a tie to the even digit, 2.5 to "2". The next larger double lies just above
    // the half and gives "3".
    return digits_of(tie ? std::nextafter(magnitude, HUGE_VAL) : magnitude, style, precision);
}

/// A number that is too wide for its field is still written in full, after one blank.
std::string right_aligned(const std::string& number, int width) {
    const int blanks = width - static_cast<int>(number.size());
    return std::string(blanks < 0 ? 1 : blanks, ' ') + number;
}

/// Signs a magnitude and aligns it. The zero of "0.5" gives way where it would take the field's last blank.
std::string real_field(std::string magnitude, bool negative, int width) {
    // No minus if only zeros are shown: -0.04 with one decimal is "0.0".
    const bool minus = negative && magnitude.find_first_of("123456789") != std::string::npos;
    const int length = static_cast<int>(magnitude.size()) + (minus ? 1 : 0);
    // "0.5" becomes ".5" in widths 3 and 2, but keeps its zero in width 4. The size test keeps a
    // bare "0." from shrinking to a point.
    if (magnitude.starts_with("0.") && magnitude.size() > 2 && (length == width || length == width + 1))
        magnitude.erase(0, 1);
    return right_aligned(minus ? '-' + magnitude : magnitude, width);
}

// 1234.5 in E12.4: the scientific digits are "1.235e+03"; the point moves one place left, so the
// exponent grows to 4, and the field is "0.1235E+04" after two blanks.
std::string exponent_field(double x, int width, int decimals) {
    const std::string scientific =
        rounded_digits(std::abs(printable(x)), std::chars_format::scientific, decimals - 1);
    const std::size_t letter = scientific.find('e');
    // Zero is set apart, since adding 1 would show it as 0.0000E+01.
    const long exponent = x == 0 ? 0 : std::strtol(&scientific[letter + 1], nullptr, 10) + 1;

    std::string mantissa = scientific.substr(0, letter);
    std::erase(mantissa, '.');
    const std::string power = (std::abs(exponent) < 10 ? "0" : "") + std::to_string(std::abs(exponent));
    return real_field("0." + mantissa + (exponent < 0 ? "E-" : "E+") + power, x < 0, width);
}

// Short text goes to the right, long text keeps its beginning: in width 3, "AB" becomes " AB" and
// "ABCDE" becomes "ABC". Width 0 stands for the whole text.
std::string text_field(std::string_view text, std::size_t width) {
    if (width == 0)
        return std::string(text);
    return std::string(width > text.size() ? width - text.size() : 0, ' ').append(text.substr(0, width));
}

std::string value_field(const Field& field, const Value& value) {
    // Still needed at run time, because the check at compile time stops at the first range in the
    // list.
    if (!field.suits(value.kind))
        run_time_error(Error::output, "a value does not suit its field");
    switch (field.kind) {
    case Field::Kind::integer: return right_aligned(std::to_string(value.integer), field.width);
    case Field::Kind::fixed: return fixed_field(value.number, field.width, field.decimals);
    case Field::Kind::exponent: return exponent_field(value.number, field.width, field.decimals);
    default: return text_field(value.text, field.width);
    }
}

template <class Argument>
std::string converted(const std::string& conversion, Argument argument) {
    // The first call only measures. The second may write size + 1 characters, as its closing null
    // falls on the string's own terminator.
    std::string text(std::snprintf(nullptr, 0, conversion.c_str(), argument), ' ');
    std::snprintf(text.data(), text.size() + 1, conversion.c_str(), argument);
    return text;
}

/// A value that rounds to zero is shown without a sign, as in the field notation.
std::string converted_real(const std::string& conversion, double x) {
    // -0.001 under "%.2f" would be "-0.00". Converting 0.0 with the same conversion drops the sign
    // and keeps the width.
    const std::string text = converted(conversion, printable(x));
    return text.find_first_of("123456789") == std::string::npos ? converted(conversion, 0.0) : text;
}

} // namespace

std::string fixed_field(double x, int width, int decimals) {
    std::string magnitude = rounded_digits(std::abs(printable(x)), std::chars_format::fixed, decimals);
    // With precision 0 to_chars writes no point, but the field shows one: "3.".
    if (decimals == 0)
        magnitude += '.';
    return real_field(std::move(magnitude), x < 0, width);
}

// Five integers under "2I4" give records of 2, 2 and 1: the end of the format is met after the
// second and fourth value and starts a new record, and the field after the fifth finds no value
// and returns.
std::vector<Record> format_records(std::string_view format, std::span<const Value> values) {
    std::vector<Record> records(1);
    FieldCursor cursor(format);
    std::size_t written = 0;
    std::size_t written_at_restart = 0;
    while (true) {
        const Field field = cursor.next();
        // Fetched anew at each step, since emplace_back may move the records.
        Record& record = records.back();
        switch (field.kind) {
        case Field::Kind::literal: record.text += field.literal; break;
        case Field::Kind::blank: record.text += ' '; break;
        case Field::Kind::hold: record.held_open = true; break;
        case Field::Kind::new_record: records.emplace_back(); break;
        case Field::Kind::malformed:
        case Field::Kind::end:
            // A pass that used no value would repeat for ever, so it ends the work even if values
            // are left.
            if (written == values.size() || written == written_at_restart)
                return records;
            written_at_restart = written;
            cursor.restart();
            records.emplace_back();
            break;
        default:
            if (written == values.size())
                return records;
            // Must come before the text is added, while an empty record still shows that the value
            // is first.
            record.starts_with_value |= record.text.empty();
            record.text += value_field(field, values[written++]);
        }
    }
}

// Numbers bring their own leading blank; a text gets one only after a number, and only if it does
// not start with one. 2.5 is written as "2.500000", right-aligned in 14 columns.
Record free_record(std::span<const Value> values) {
    Record record{" "};
    bool after_number = false;
    for (const Value& value : values) {
        if (value.kind == Value::Kind::integer)
            record.text += ' ' + right_aligned(std::to_string(value.integer), free_integer_width);
        else if (value.kind == Value::Kind::number)
            record.text += ' ' + right_aligned(converted_real("%#.7G", value.number), free_real_width);
        else
            record.text.append(after_number && !value.text.starts_with(' ') ? " " : "").append(value.text);
        after_number = value.kind != Value::Kind::text;
    }
    return record;
}

// Each value uses up the format through its next conversion, so there must be one for each value.
// For "%5d m" and 7, "%5" is cut out, "ld" is added to fit a long, and " m" is left for the end.
std::string plain_text(std::string_view format, std::span<const Value> values) {
    std::string text;
    for (const Value& value : values) {
        const std::size_t percent = format.find('%');
        const std::size_t letter = format.find_first_not_of("-.0123456789", percent + 1);
        const std::string conversion(format.substr(percent, letter - percent));
        text += format.substr(0, percent);
        if (value.kind == Value::Kind::integer)
            text += converted(conversion + "ld", value.integer);
        else if (value.kind == Value::Kind::number)
            text += converted_real(conversion + format[letter], value.number);
        else
            text += converted(conversion + 's', std::string(value.text).c_str());
        format.remove_prefix(letter + 1);
    }
    return text.append(format);
}

} // namespace thalweg
