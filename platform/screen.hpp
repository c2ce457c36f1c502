// The cursor screen: text placed at a column and row, and answers by single keys.
//
// Without a terminal the same dialogue runs on pipes. The keys are then the bytes of the input, no escape sequence
// is written, and text placed on another row starts a new line.
#pragma once

#include "platform/console.hpp"

namespace thalweg {

/// Clears the screen and puts the cursor at (1,1).
void clear_screen();
void clear_to_end_of_line();

/// Columns and rows count from 1.
void move_cursor(int column, int row);

/// The row that the text written since `clear_screen` has reached, as if the screen never scrolled.
int cursor_row();

/// Row 25, or the last one of a terminal that has fewer.
int bottom_row();

void dim_text();
void normal_text();

void put_text(std::string_view text);

/// Writes texts and whole numbers at the cursor.
template <class... Parts>
void put(const Parts&... parts) {
    put_text(sentence({parts...}));
}

template <class... Parts>
void put_line(const Parts&... parts) {
    put(parts..., "\n");
}

/// A real in `width` characters. Without decimals it has no point.
std::string number_text(double x, int width, int decimals);

/// An arrow or function key arrives as two: `extended`, and then its code.
namespace key {
inline constexpr char enter = '\n';
inline constexpr char extended = '\0';
inline constexpr char up = 'H';
inline constexpr char down = 'P';
inline constexpr char left = 'K';
inline constexpr char right = 'M';
inline constexpr char f1 = ';';
} // namespace key

/// One key, without echo. The end of the input is a run-time error.
char read_key();

/// The line typed at the cursor.
std::string read_typed_line();

void read_typed_variables(std::initializer_list<Variable> variables);

/// Numbers typed at the cursor. The rest of their line is dropped.
template <class... Numbers>
void read_typed(Numbers&... numbers) {
    read_typed_variables({&numbers...});
}

/// For the programs of the cursor screen: "Runtime error" with a number, which is also the exit code.
int numbered_errors(Error error, std::string_view message);

} // namespace thalweg
