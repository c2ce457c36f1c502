/*
 * Runs a cursor dialogue on a terminal or on pipes, keeping its own count of the cursor position
 * instead of asking the terminal. Moves, written text and typed lines all update that shared
 * position. On a pipe a move writes at most a line end, and the blanks up to the column follow
 * with the next text. A recognised escape sequence comes back as two successive keys.
 */
#include "platform/screen.hpp"

#include "platform/connections.hpp"
#include "platform/terminal.hpp"

#include <algorithm>
#include <utility>

namespace thalweg {
namespace {

constexpr char escape = '\x1b';
constexpr char end_of_transmission = '\x04';
constexpr int full_screen_rows = 25;

struct Cursor {
    int column = 1;
    int row = 1;
    int written = 0; ///< on a pipe, how many characters the current line holds
};

Cursor cursor;
std::optional<char> waiting_code; ///< the second half of an extended key

void steer(std::string_view command) {
    if (on_terminal())
        console_output().put_control(sentence({"\x1b[", command}));
}

void start_row() { cursor = {.row = cursor.row + 1}; }

char next_key_byte() {
    const std::optional<char> byte = console_input().next_byte();
    // In key mode the terminal delivers this byte as ordinary input, so it is tested here.
    // ended_early does not return, which keeps the dereference below valid.
    if (!byte || (keyboard_on_terminal() && *byte == end_of_transmission))
        console_input().ended_early();
    return *byte;
}

/// Reads what follows an escape, and gives the extended code of the key; none for a key that has no use here.
std::optional<char> extended_code() {
    constexpr std::pair<std::string_view, char> known[] = {{"A", key::up},   {"B", key::down}, {"C", key::right},
                                                           {"D", key::left}, {"P", key::f1},   {"11~", key::f1},
                                                           {"[A", key::f1}};
    const char opening = next_key_byte();
    std::string name;
    // A sequence ends at its first byte from '@' upward: "A" is complete after one byte, "11~"
    // after three. A '[' on its own is such a byte too, but reading goes on so that "[A" arrives
    // whole.
    while ((opening == '[' || opening == 'O') && (name.empty() || name.back() < '@' || name == "[") &&
           more_bytes_follow())
        name += next_key_byte();
    for (const auto& [sequence, code] : known) {
        if (name == sequence)
            return code;
    }
    return std::nullopt;
}

} // namespace

void clear_screen() {
    console_output().end_line();
    steer("H");
    steer("2J");
    cursor = {};
}

void clear_to_end_of_line() { steer("K"); }

void move_cursor(int column, int row) {
    if (on_terminal()) {
        steer(sentence({row, ";", column, "H"}));
    } else if (row != cursor.row || column <= cursor.written) {
        // A pipe cannot go back: with 10 characters written, column 11 continues the line but
        // column 5 needs a new one.
        console_output().end_line();
        cursor.written = 0;
    }
    cursor.column = column;
    cursor.row = row;
}

int cursor_row() { return cursor.row; }

int bottom_row() { return std::min(full_screen_rows, terminal_size().rows); }

void dim_text() { steer("2m"); }

void normal_text() { steer("0m"); }

void put_text(std::string_view text) {
    if (!on_terminal() && !text.empty())
        console_output().put_text(std::string(cursor.column - 1 - cursor.written, ' '));
    console_output().put_text(text);
    const int columns = terminal_size().columns;
    for (const char c : text) {
        // A full row wraps only when another character comes, so a newline right after it counts
        // as one row, not two.
        if (c == '\n' || (on_terminal() && cursor.column > columns))
            start_row();
        if (c != '\n')
            cursor.written = cursor.column++;
    }
}

std::string number_text(double x, int width, int decimals) {
    if (decimals > 0)
        return fixed_field(x, width, decimals);
    std::string text = fixed_field(x, width + 1, 0);
    text.pop_back();
    return text;
}

char read_key() {
    if (waiting_code)
        return *std::exchange(waiting_code, std::nullopt);
    set_keyboard_mode(KeyboardMode::keys);
    flush_outputs();
    while (true) {
        const char byte = next_key_byte();
        if (byte == '\r' && keyboard_on_terminal())
            return key::enter;
        if (byte == '\r')
            continue; // the first half of a line end
        // An escape with nothing behind it is returned as a key of its own; on a pipe it is a byte
        // like others.
        if (byte != escape || !keyboard_on_terminal() || !more_bytes_follow())
            return byte;
        if ((waiting_code = extended_code()))
            return key::extended;
    }
}

std::string read_typed_line() {
    waiting_code.reset();
    set_keyboard_mode(KeyboardMode::lines);
    std::string line = read_line(keyboard);
    start_row();
    return line;
}

void read_typed_variables(std::initializer_list<Variable> variables) {
    std::string line;
    for (const Variable& variable : variables) {
        // Numbers may share a line or be spread over several: from "3 4" the first variable takes
        // "3" and the second finds " 4" left.
        while (trimmed(line).empty())
            line = read_typed_line();
        line = std::string(trimmed(line));
        const std::size_t length = line.find_first_of(" \t");
        convert(console_input(), line.substr(0, length), variable);
        line.erase(0, length);
    }
}

int numbered_errors(Error error, std::string_view message) {
    constexpr int first_number = 10;
    constexpr std::array places{"input", "input", "output", "computation"}; // in the order of Error
    // An end of input has index 1, which gives exit code 11 and the place "input".
    const int index = static_cast<int>(error);
    normal_text();
    steer("J");
    write_diagnostic(
        sentence({"Runtime error ", first_number + index, " in the ", places.at(index), ": ", message}));
    return first_number + index;
}

} // namespace thalweg
