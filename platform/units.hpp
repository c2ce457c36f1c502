// Numbered units: the streams through which programs read their data and write their results.
//
// Units 0, 5 and 6 are the console. Any other unit is connected to a file when it is first used: to the next
// command-line argument or, when none is left, to a name that the user is asked for. A file that the run reads is
// never opened for writing, nor one file for two output units.
#pragma once

#include "platform/format.hpp"
#include "platform/list_reader.hpp"

namespace thalweg {

inline constexpr int keyboard = 5;
inline constexpr int screen = 6;

// The files of the programs that do not ask for a unit.
inline constexpr int data_unit = 2;
inline constexpr int results_unit = 3;
inline constexpr int plot_unit = 4;

constexpr bool is_console(int unit) { return unit == 0 || unit == keyboard || unit == screen; }

/// Connect a unit to a named file or device ("CON", "USER", "LPT1" to "LPT4", "COM1", "LINE").
void open_input(int unit, const std::string& name);
void open_output(int unit, const std::string& name);

/// The same where a name is always that of a file.
void open_plain_output(int unit, const std::string& name);

/// Completes an output file. The end of the run does so for every unit.
void close_unit(int unit);

void write_records(int unit, std::span<const Record> records);
void write_text(int unit, std::string_view text);

/// Formatted output; see format.hpp. An item is a value or a range of values.
template <class... Items>
void write(int unit, Format<Items...> format, const Items&... items) {
    write_records(unit, format_records(format.text, values_of(items...)));
}

/// One record in free format.
template <class... Items>
void write_free(int unit, const Items&... items) {
    const Record record = free_record(values_of(items...));
    write_records(unit, {&record, 1});
}

/// Plain output in the manner of the C library: no line control, and line ends only where the format has them.
template <class... Items>
void print(int unit, PlainFormat<Items...> format, const Items&... items) {
    write_text(unit, plain_text(format.text, values_of(items...)));
}

/// One free-format read; see list_reader.hpp.
template <class... Items>
void read(int unit, Items&&... items) {
    ListReader list(unit);
    list.take(items...);
}

/// The next line, as typed.
std::string read_line(int unit);

/// The first character of the next line; a blank if the line is empty.
char read_character(int unit);

/// Whether anything but blanks is left to read. On the keyboard this waits for the user.
bool more_input(int unit);

std::string_view trimmed(std::string_view text);

} // namespace thalweg
