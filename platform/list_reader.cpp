/*
 * Reads a list of values from an input stream and stores them in variables of several types. For
 * each variable, take_variable asks at_end to move to the next value, has next_value parse a fresh
 * one if no copies are left, and then converts the stored text. Between calls the reader remembers
 * the pending copies, whether a comma is still owed to the last value, and whether a slash has
 * been met.
 */
#include "platform/list_reader.hpp"

#include "platform/connections.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace thalweg {
namespace {

constexpr std::string_view digits = "0123456789";
constexpr std::string_view separators = " \t\r,/";

// Stored sets the accepted range and Integer the variable's own type, so 40000 is refused for an
// int although it would fit.
template <class Stored, class Integer>
void convert_integer(const InputStream& source, const std::string& text, Integer& variable) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The test for an empty text is needed because strtol would stop at its end and look
    // successful.
    if (text.empty() || end != text.c_str() + text.size())
        source.bad_text(text, "is not a whole number");
    if (!std::in_range<Stored>(value))
        source.bad_text(text, "is out of range for a whole number");
    variable = static_cast<Integer>(value);
}

template <class Real>
void convert_real(const InputStream& source, const std::string& text, Real& variable) {
    std::string spelling = text;
    // strtod does not know the exponent letter d: 1.5D3 has to become 1.5e3 to give 1500.
    std::ranges::replace_if(
        spelling, [](char c) { return c == 'd' || c == 'D'; }, 'e');
    char* end = nullptr;
    const double value = std::strtod(spelling.c_str(), &end);
    // Keeps out spellings that strtod accepts but a list may not hold, such as inf, nan and
    // hexadecimal numbers.
    const bool decimal = !text.empty() && spelling.find_first_not_of("+-.0123456789eE") == std::string::npos;
    if (!decimal || end != spelling.c_str() + spelling.size())
        source.bad_text(text, "is not a number");
    // An overflow in strtod gives infinity, which fails this test for a double as well; 1e39 fails
    // it for a float.
    if (std::abs(value) > static_cast<double>(std::numeric_limits<Real>::max()))
        source.bad_text(text, "is too large a number");
    variable = static_cast<Real>(value);
}

void convert_logical(const InputStream& source, std::string_view text, bool& variable) {
    // Only the first letter after an optional point counts, so .TRUE., T and true are the same.
    const std::string_view word = text.substr(text.starts_with('.') ? 1 : 0);
    if (word.find_first_of("TtFf") != 0)
        source.bad_text(text, "is not a logical value (T or F)");
    variable = word.find_first_of("Tt") == 0;
}

} // namespace

void convert(const InputStream& source, std::string_view text, Variable variable) {
    // strtol and strtod need a terminating null, which a string_view does not promise.
    const std::string typed(text);
    if (int** count = std::get_if<int*>(&variable))
        convert_integer<std::int16_t>(source, typed, **count);
    else if (long** wide = std::get_if<long*>(&variable))
        convert_integer<std::int32_t>(source, typed, **wide);
    else if (float** single = std::get_if<float*>(&variable))
        convert_real(source, typed, **single);
    else if (double** precise = std::get_if<double*>(&variable))
        convert_real(source, typed, **precise);
    else if (bool** logical = std::get_if<bool*>(&variable))
        convert_logical(source, typed, **logical);
    else if (std::string** word = std::get_if<std::string*>(&variable))
        **word = typed;
}

ListReader::ListReader(int unit) : stream_(input_of(unit)) {}

ListReader::~ListReader() { stream_.discard_line(); }

bool ListReader::at_end() {
    if (slashed_ || copies_ > 0)
        return false;
    // Only the first comma after a value is used up. In 5,,7 the second one remains and makes
    // next_value find an empty value. Clearing the flag also lets at_end be called repeatedly
    // without skipping more commas.
    if (stream_.skip_blanks() && after_value_ && stream_.rest().front() == ',') {
        stream_.use(1);
        after_value_ = false;
    }
    return !stream_.skip_blanks();
}

void ListReader::take_variable(Variable variable) {
    if (at_end())
        stream_.ended_early();
    if (!slashed_ && copies_ == 0)
        next_value();
    if (slashed_)
        return;
    // An empty value uses up a copy too, so 3*, passes over three variables.
    --copies_;
    if (value_)
        convert(stream_, *value_, variable);
}

void ListReader::next_value() {
    // The slash is not consumed, so slashed_ has to be tested before the copies, which are set to
    // 1 here all the same.
    slashed_ = stream_.rest().front() == '/';
    copies_ = repeat_count();
    after_value_ = true;

    const std::string_view rest = stream_.rest();
    // For a quoted text this may end at a blank inside it, so only the first character is used and
    // quoted_text reads from rest again.
    const std::string_view word = rest.substr(0, rest.find_first_of(separators));
    if (word.empty()) {
        value_.reset();
    } else if (word.front() == '\'' || word.front() == '"') {
        value_ = quoted_text();
    } else {
        value_ = word;
        stream_.use(word.size());
    }
}

/// Takes the r* of r*v; 1 if there is none.
int ListReader::repeat_count() {
    const std::string_view rest = stream_.rest();
    const std::size_t star = rest.find_first_not_of(digits);
    // Plain digits, as in 12, are a value and not a count. For 3*0.5 star is 1, the count is 3,
    // and 0.5 remains to be read.
    if (star == 0 || star == std::string_view::npos || rest[star] != '*')
        return 1;
    int count = 0;
    convert(stream_, rest.substr(0, star), &count);
    if (count == 0)
        stream_.bad_text(rest.substr(0, rest.find_first_of(separators)), "repeats a value 0 times");
    stream_.use(star + 1);
    return count;
}

std::string ListReader::quoted_text() {
    const std::string_view rest = stream_.rest();
    const char quote = rest.front();
    std::string text;
    for (std::size_t i = 1; i < rest.size(); ++i) {
        // A doubled quote stands for one. In 'it''s' the quote at 3 is followed by another at 4,
        // which is added; the one at 6 is the last character, so 7 characters are used and the
        // text is it's.
        if (rest[i] == quote && (++i == rest.size() || rest[i] != quote)) {
            stream_.use(i);
            return text;
        }
        text += rest[i];
    }
    stream_.bad_text(rest, "lacks its closing apostrophe");
}

} // namespace thalweg
