/*
 * Checks what a program wrote against short patterns and reports the differences as gtest
 * failures. expect_outcome judges one case: it picks a text of the outcome and hands it to shows,
 * which splits it into lines and tries the patterns on them through matches, matches_from,
 * number_at and fits. These helpers hand on positions in the line and keep no state between calls.
 * A failed check does not stop the ones after it.
 */
#include "tests/support/expect.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

namespace thalweg::test {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The cap turns npos into the size of the string, so callers see the end by comparing with size().
std::size_t after_blanks(const std::string& line, std::size_t at) {
    return std::min(line.find_first_not_of(" \t\r\f", at), line.size());
}

/// Reads the number that starts at `at`, unless that is the middle of one.
std::optional<double> number_at(const std::string& line, std::size_t& at) {
    const char first = line[at];
    const char before = at > 0 ? line[at - 1] : ' ';
    const bool inside = is_digit(before) || before == '.' || before == '-';
    // A sign may start a number right behind a digit, so columns that touch are read apart:
    // "1.000-2.000" holds 1 and -2. A digit or point behind a digit, point or minus is refused, or
    // else {5} would match inside "15" and "-5".
    if (first != '-' && first != '+' && (inside || !(is_digit(first) || first == '.')))
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(&line[at], &end);
    if (end == &line[at])
        return std::nullopt;
    at = end - line.data();
    return value;
}

bool fits(const std::string& figure, double value, double rtol) {
    if (figure.empty())
        return std::isfinite(value);
    // stod stops at the tilde, so {966.8~1} wants 966.8 give or take 1, and rtol plays no part.
    const double wanted = std::stod(figure);
    if (const std::size_t tilde = figure.find('~'); tilde != std::string::npos)
        return std::abs(value - wanted) <= std::stod(figure.substr(tilde + 1));

    const std::size_t letter = std::min(figure.find_first_of("eE"), figure.size());
    const std::size_t point = std::min(figure.find('.'), letter);
    const int exponent = letter < figure.size() ? std::stoi(figure.substr(letter + 1)) : 0;
    const int decimals = point < letter ? static_cast<int>(letter - point - 1) : 0;
    // {6.000} has three decimals, so its last place is 0.001 and with an rtol of 5e-4 the
    // tolerance is 0.003 + 0.00101 = 0.00401. {1.5e3} has its last place at 100. For {0.000} the
    // relative part vanishes and the last place alone gives room.
    const double last_place = point < figure.size() ? std::pow(10.0, exponent - decimals) : 0;
    return std::abs(value - wanted) <= rtol * std::abs(wanted) + 1.01 * last_place;
}

bool matches_from(const std::string& line, std::size_t at, const std::string& pattern, double rtol) {
    for (std::size_t p = after_blanks(pattern, 0); p < pattern.size(); p = after_blanks(pattern, p + 1)) {
        at = after_blanks(line, at);
        if (at == line.size())
            return false;
        if (pattern[p] == '{') {
            const std::size_t close = pattern.find('}', p);
            const std::optional<double> value = number_at(line, at);
            if (!value || !fits(pattern.substr(p + 1, close - p - 1), *value, rtol))
                return false;
            // Matching goes on behind the brace, so each { in a pattern needs its }.
            p = close;
        } else if (line[at++] != pattern[p]) {
            return false;
        }
    }
    return true;
}

// An empty line offers no position to start from, so no pattern matches it.
bool matches(const std::string& line, const std::string& pattern, double rtol) {
    for (std::size_t at = 0; at < line.size(); ++at) {
        if (matches_from(line, at, pattern, rtol))
            return true;
    }
    return false;
}

bool holds_garbage(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto is_letter = [&](std::size_t i) { return i < text.size() && std::isalpha(text[i] & 0xFF) != 0; };
    // "infinity" needs its own entry, because the "inf" in it is followed by a letter; the same
    // test lets "information" pass.
    for (const std::string_view word : {"nan", "inf", "infinity"}) {
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            // At the start of the text, at - 1 wraps round to the largest index, which is_letter
            // rejects as beyond the end.
            if (!is_letter(at - 1) && !is_letter(at + word.size()))
                return true;
        }
    }
    return text.find("****") != std::string::npos;
}

} // namespace

testing::AssertionResult shows(const std::string& text, const Lines& patterns, double rtol) {
    const Lines lines = lines_of(text);
    auto next = lines.begin();
    for (const std::string& pattern : patterns) {
        next =
            std::find_if(next, lines.end(), [&](const std::string& line) { return matches(line, pattern, rtol); });
        if (next == lines.end())
            return testing::AssertionFailure() << "no line matches \"" << pattern << "\" in\n"
                                               << text.substr(0, 6000);
        // Stepping past the matched line makes two equal patterns need two lines.
        ++next;
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult is_legible(const Outcome& outcome) {
    Files outputs = outcome.files;
    outputs["the screen"] = outcome.screen;
    for (const auto& [name, text] : outputs) {
        if (holds_garbage(text))
            return testing::AssertionFailure() << name << " holds NaN, Inf or asterisks";
    }
    return testing::AssertionSuccess();
}

std::vector<std::vector<double>> numeric_rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    for (const std::string& line : lines_of(text)) {
        std::istringstream words(line);
        std::vector<double> row;
        for (double value = 0; words >> value;)
            row.push_back(value);
        // eof() tells a line read to its end from one that stopped at a word: "1 2 x" gives no
        // row.
        if (words.eof() && !row.empty())
            rows.push_back(row);
    }
    return rows;
}

Case leads_nowhere(const Problem& problem, const std::string& failure, const std::string& explanation) {
    // shows keeps to the order, so the explanation must stand on a later line than the failure.
    return {.title = failure + ", then " + explanation,
            .problem = problem,
            .exit_code = 1,
            .output = "errors",
            .shows = {failure, explanation}};
}

void expect_outcome(const Outcome& outcome, const Case& expected) {
    SCOPED_TRACE(expected.problem.program + ": " + expected.title);
    const std::string text = outcome.text(expected.output);
    EXPECT_EQ(outcome.exit_code, expected.exit_code) << outcome.screen.substr(0, 3000) << outcome.errors;
    EXPECT_TRUE(is_legible(outcome));
    EXPECT_TRUE(shows(text, expected.shows, expected.rtol));
    // Each pattern goes in alone, so a single match fails the case; passed together, they would
    // all have to match in order.
    for (const std::string& pattern : expected.lacks)
        EXPECT_FALSE(shows(text, {pattern}, expected.rtol)) << "a line matches \"" << pattern << "\" in\n" << text;
    // A case that expects a failure but names no complaint leaves the error stream unchecked here.
    if (!expected.complaint.empty()) {
        EXPECT_TRUE(shows(outcome.errors, {expected.complaint}, expected.rtol));
    } else if (expected.exit_code == 0) {
        EXPECT_EQ(outcome.errors, "");
    }
}

void expect_cases(const std::vector<Case>& cases) {
    for (const Case& expected : cases)
        expect_outcome(run(expected.problem), expected);
}

} // namespace thalweg::test
