/*
 * Holds a table of the profile programs and uses it to write the input a program reads, to read
 * such input back, to predict the stations of its rows and to pick the rows out of its screen
 * text. In a table entry, the dialogue settles the order of the items, the ending settles the rule
 * for the stations, and the layouts settle the columns. Writing and reading input share one order,
 * so a change to it reaches both. Stations are worked out from the single-precision values of the
 * items, while the input line carries their text, so the two must agree.
 */
#include "bench/profile_programs.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace thalweg::sweep {
namespace {

// The spacing of float, not double, because the stations and items whose rounding it bounds are
// floats.
constexpr float epsilon = std::numeric_limits<float>::epsilon();
// In steps, not in units of length: a thousandth of a step.
constexpr double station_slack = 0.001;

double wide(float x) { return static_cast<double>(x); }

// Multiplies in double and rounds once, so errors do not pile up from row to row as they would if
// the step were added repeatedly.
float station(float from, double i, float step) { return static_cast<float>(wide(from) + i * wide(step)); }

/// A march from `from` towards `to` that takes at least one step: a station within the slack of the end is the
/// end, and either the last step is whole or it ends at `to`.
std::vector<float> course_stations(const Items& items, bool shortened) {
    const float from = items.from.value;
    const float to = items.to.value;
    const float step = items.step.value;
    const float rounding = epsilon * std::max(std::abs(from), std::abs(to));
    // The rounding of the ends is turned into steps and capped at a quarter step, so a tiny step
    // cannot make the slack swallow a whole one. From 0 to 1000 by 0.01 the rounding is about
    // 0.00012, or 0.012 steps, and the slack about 0.013.
    const double slack = station_slack + wide(std::min(rounding / std::abs(step), 0.25F));
    // Positive whenever the step points towards the end, so a march from 0 to -4000 by -4 is also
    // 1000 steps long.
    const double length_in_steps = (wide(to) - wide(from)) / wide(step);
    // With a slack of 0.001, 10.0005 steps count as 10 and 10.3 as 11. An end at or behind the
    // start still gives one step.
    const double count = std::max(1.0, std::ceil(length_in_steps - slack));

    std::vector<float> stations;
    for (double i = 0; i < count; ++i)
        stations.push_back(station(from, i, step));
    // At 10.3 steps the count is 11, which misses the end by 0.7: a shortened march then closes at
    // `to`, a whole one at station 11, beyond it.
    const bool lands_on_end = std::abs(count - length_in_steps) <= slack;
    stations.push_back(lands_on_end || shortened ? to : station(from, count, step));
    return stations;
}

/// |to - from|, with the rounding of the two ends counted in.
float length(const Items& items) {
    const float from = items.from.value;
    const float to = items.to.value;
    return std::abs(to - from) + epsilon * (std::abs(from) + std::abs(to)) / 2;
}

long steps_that_fit(const Items& items, float step, double allowance) {
    const double quotient = std::abs(wide(length(items)) / wide(step));
    return static_cast<long>(quotient * (1 + wide(epsilon)) + allowance);
}

// `count` is in steps of the integrator, of which one in `every` is a row: a count of 10 with
// every 4 gives the steps 0, 4 and 8.
std::vector<float> fitting_stations(const Items& items, long count, float step, long every = 1) {
    std::vector<float> stations;
    for (long i = 0; i <= count; i += every)
        stations.push_back(station(items.from.value, static_cast<double>(i), step));
    return stations;
}

std::vector<float> stations_to_the_end(const Items& items) {
    const long count = steps_that_fit(items, items.step.value, 0);
    std::vector<float> stations = fitting_stations(items, count, items.step.value);
    const float from = items.from.value;
    const float to = items.to.value;
    const float rounding = epsilon * (std::abs(from) + std::abs(to)) / 2;
    // Adds the end as a row of its own unless the last whole step already stands on it: 0 to 10 by
    // 3 gives 0, 3, 6, 9 and 10. The threshold grows with the stations, since four roundings near
    // 20000 come to about 0.005, more than the fixed 0.001.
    if (std::abs(to - stations.back()) >= std::max(0.001F, 4 * rounding))
        stations.push_back(to);
    return stations;
}

bool has_letters(const std::string& line) {
    // The cast is needed because isalpha is undefined for negative char values. A number with an
    // exponent, such as 1E5, counts as having letters.
    return std::ranges::any_of(line, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

/// A line of numbers among which stands a NaN or an infinity: a row that should never have been printed.
bool shows_non_finite(const std::string& line) {
    bool non_finite = false;
    std::size_t start = line.find_first_not_of(' ');
    while (start != std::string::npos) {
        const std::size_t end = line.find(' ', start);
        std::string word = line.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::ranges::transform(word, word.begin(),
                               [](char c) { return std::tolower(static_cast<unsigned char>(c)); });
        // Drops the sign, so that -inf and +nan are recognised too.
        const std::size_t sign = word.find_first_not_of("+-");
        const std::string bare = sign == std::string::npos ? "" : word.substr(sign);
        if (bare == "nan" || bare == "inf" || bare == "infinity")
            non_finite = true;
        else if (has_letters(word))
            return false;
        start = end == std::string::npos ? end : line.find_first_not_of(' ', end);
    }
    return non_finite;
}

/// The number in a field and its decimals; none if the field holds anything else.
std::optional<std::pair<double, int>> field(const std::string& line, std::size_t start, std::size_t width) {
    // A line too short to reach the field has no number there, and substr would throw for a start
    // beyond its end.
    if (start >= line.size())
        return std::nullopt;
    std::string text = line.substr(start, width);
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod must use up the whole trimmed text, so "12 34" and "****" are refused. It would also
    // accept "nan" and "inf", hence the demand for a digit.
    if (end != text.c_str() + text.size() || text.find_first_of("0123456789") == std::string::npos)
        return std::nullopt;
    const std::size_t point = text.find('.');
    // "12.50" has five characters with the point at index 2, which leaves 5 - 2 - 1 = 2 decimals.
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return std::pair{value, decimals};
}

} // namespace

// Rounds to significant digits and reads the text back, so the value is that of the text and not
// of the number passed in: 0.0123456 with 3 digits becomes "0.0123" and its float. Whatever is
// computed from the value then matches what is typed.
Typed typed(double value, int digits) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*g", digits, value);
    return {text, static_cast<float>(std::strtod(text, nullptr))};
}

const std::vector<ProgramSpec>& profile_programs() {
    using enum Dialogue;
    using enum Ending;
    // Built on the first call and kept until the process ends, so the pointers from find_program
    // stay valid.
    static const std::vector<ProgramSpec> programs{
        {.name = "PROFTRAP", .dialogue = standard, .ending = whole, .first_row = {15, 10}},
        {.name = "PROFTRP2", .dialogue = standard, .ending = shortened, .first_row = {7, 10}},
        {.name = "BACKWATR", .dialogue = standard, .ending = whole, .first_row = {12, 10}, .after = "0\n"},
        {.name = "PROFES", .dialogue = in_feet, .ending = whole, .first_row = {15, 10}, .CM_english = 1.49},
        {.name = "PROFOLD", .dialogue = in_feet, .ending = whole, .first_row = {15, 10}, .CM_english = 1.49},
        {.name = "DEPTHSTP", .dialogue = depth_steps, .ending = whole, .first_row = {15, 10}, .CM_english = 1.49},
        {.name = "PROFMOM", .dialogue = no_unit, .ending = whole, .first_row = {10, 11}},
        {.name = "PRISGVF", .dialogue = standard, .ending = whole, .first_row = {15, 10}},
        {.name = "PRISGVF2", .dialogue = standard, .ending = whole, .first_row = {15, 10}},
        {.name = "PROFRK",
         .dialogue = channel_first,
         .ending = fitting,
         .allowance = 0.001F,
         .fixed_tolerance = 1e-5F,
         .first_row = {9, 10}},
        {.name = "PROFRK2",
         .dialogue = channel_first,
         .ending = fitting,
         .allowance = 0.5F,
         .fixed_tolerance = 1e-5F,
         .first_row = {9, 10},
         .later_rows = {15, 10}},
        {.name = "PROFRK3", .dialogue = standard, .ending = whole, .first_row = {12, 10}},
        {.name = "RKPROF",
         .dialogue = channel_first,
         .ending = fixed_steps,
         .controls_error = false,
         .first_row = {9, 10}},
        {.name = "RKPROF1",
         .dialogue = channel_first,
         .ending = to_the_end,
         .controls_error = false,
         .first_row = {9, 10}},
        {.name = "TAPERPRO", .dialogue = taper, .ending = shortened, .first_row = {7, 10}},
    };
    return programs;
}

// Names must match exactly, case included; an unknown one gives null.
const ProgramSpec* find_program(const std::string& name) {
    for (const ProgramSpec& program : profile_programs()) {
        if (program.name == name)
            return &program;
    }
    return nullptr;
}

namespace {

/// The items in the order that the program reads them, IOUT aside.
template <class Items_>
auto reading_order(const ProgramSpec& program, Items_& items) {
    using Item = decltype(&items.TOL);
    // The pointers are const when the items are, so input_line can only read through them, while
    // items_of fills its items through the same list.
    std::vector<Item> order;
    switch (program.dialogue) {
    case Dialogue::standard:
    case Dialogue::in_feet:
    case Dialogue::depth_steps:
    case Dialogue::no_unit:
        order = {&items.TOL, &items.step, &items.start, &items.Q,    &items.FN,
                 &items.SO,  &items.B,    &items.FM,    &items.from, &items.to};
        // The other two dialogues here read no g, so items_of leaves its default in place for
        // them.
        if (program.dialogue == Dialogue::standard || program.dialogue == Dialogue::no_unit)
            order.push_back(&items.g);
        break;
    case Dialogue::taper:
        order = {&items.TOL, &items.step, &items.start, &items.Q,    &items.FN, &items.SO, &items.B,
                 &items.FM,  &items.B2,   &items.FM2,   &items.from, &items.to, &items.g};
        break;
    case Dialogue::channel_first:
        order = {&items.Q,    &items.B,  &items.FM,   &items.SO,    &items.FN,
                 &items.from, &items.to, &items.step, &items.start, &items.g};
        if (program.name == "PROFRK2" || program.name == "RKPROF")
            order.push_back(&items.extra);
        break;
    }
    return order;
}

} // namespace

// Uses the text of the items, never their float values, so the program gets the digits exactly as
// typed. Whatever follows the problem, such as the closing 0 of BACKWATR, comes after the line
// break.
std::string input_line(const ProgramSpec& program, const Items& items) {
    std::string line = program.dialogue == Dialogue::no_unit ? "" : "6";
    for (const Typed* item : reading_order(program, items))
        line += (line.empty() ? "" : " ") + item->text;
    return line + "\n" + program.after;
}

std::optional<Items> items_of(const ProgramSpec& program, const std::string& line) {
    Items items;
    items.g = Typed{"32.2", 32.2F};
    std::vector<std::string> words;
    for (std::size_t start = line.find_first_not_of(" \t\n"); start != std::string::npos;) {
        const std::size_t end = line.find_first_of(" \t\n", start);
        words.push_back(line.substr(start, end == std::string::npos ? end : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(" \t\n", end);
    }
    // The order starts after this word; left in, it would shift every item by one place.
    if (program.dialogue != Dialogue::no_unit && !words.empty())
        words.erase(words.begin()); // IOUT
    const auto order = reading_order(program, items);
    // Too few words give none, while surplus ones are ignored: a BACKWATR problem followed by a
    // line "1" has 12 words left for 11 items.
    if (words.size() < order.size())
        return std::nullopt;
    for (std::size_t i = 0; i < order.size(); ++i)
        *order[i] = Typed{words[i], static_cast<float>(std::strtod(words[i].c_str(), nullptr))};
    return items;
}

std::vector<float> row_stations(const ProgramSpec& program, const Items& items) {
    switch (program.ending) {
    case Ending::whole: return course_stations(items, false);
    case Ending::shortened: return course_stations(items, true);
    case Ending::fitting:
        return fitting_stations(items, steps_that_fit(items, items.step.value, program.allowance),
                                items.step.value);
    case Ending::fixed_steps: {
        // Nsetp must be at least 1, since it divides the step and also sets the stride between
        // rows. With a step of 10, an Nsetp of 4 and a length of 47, h is 2.5, 18 small steps fit,
        // and the rows fall on 0, 10, 20, 30 and 40.
        const long Nsetp = std::lround(items.extra.value);
        const float h = items.step.value / static_cast<float>(Nsetp);
        return fitting_stations(items, steps_that_fit(items, h, station_slack), h, Nsetp);
    }
    case Ending::to_the_end: return stations_to_the_end(items);
    }
    return {};
}

// Gives one entry for each line taken as a row, in screen order, so that entries can be matched by
// position with the stations of row_stations.
std::vector<std::optional<Row>> rows_of(const ProgramSpec& program, const std::string& screen) {
    std::vector<std::optional<Row>> rows;
    std::size_t start = 0;
    while (start < screen.size()) {
        std::size_t end = screen.find('\n', start);
        if (end == std::string::npos)
            end = screen.size();
        const std::string line = screen.substr(start, end - start);
        start = end + 1;
        // Headings and messages are passed over by their letters, but a row that shows NaN or
        // infinity has letters too and must stay in the list.
        if (line.find_first_not_of(" \r") == std::string::npos || (has_letters(line) && !shows_non_finite(line)))
            continue;
        // A station width of 0 in later_rows means that one layout serves all rows. PROFRK2 has a
        // station field of 9 columns in its first row and 15 in the others.
        const Layout layout =
            rows.empty() || program.later_rows.station_width == 0 ? program.first_row : program.later_rows;
        // A station that fills its field keeps the character that its line would have lost to line control.
        const std::size_t station_end = static_cast<std::size_t>(layout.station_width) + (line[0] == ' ' ? 0 : 1);
        const auto station = field(line, 0, station_end);
        const auto value = field(line, station_end, static_cast<std::size_t>(layout.value_width));
        if (station && value)
            rows.push_back(Row{station->first, value->first, station->second, value->second});
        else if (station)
            rows.push_back(Row{station->first, NAN, station->second, 0});
        else
            rows.emplace_back(std::nullopt);
    }
    return rows;
}

} // namespace thalweg::sweep
