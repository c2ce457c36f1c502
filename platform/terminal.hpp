// The terminal behind the console, if there is one. Only the platform includes this.
#pragma once

namespace thalweg {

/// Whether keyboard and screen are both a terminal's.
bool on_terminal();

/// Whether the keyboard is a terminal's, though the screen may be a pipe (as in `SECTCALC | tee log`). Keys are
/// then read one at a time, as on a terminal, while the screen is written as a pipe is.
bool keyboard_on_terminal();

struct TerminalSize {
    int columns = 80;
    int rows = 25;
};

TerminalSize terminal_size();

enum class KeyboardMode {
    lines,        ///< as the terminal was found: whole lines, echoed and edited
    hidden_lines, ///< whole lines without echo
    keys          ///< single keys without echo
};

/// From the first call on, the terminal is restored however the run ends. Without a terminal this does nothing.
void set_keyboard_mode(KeyboardMode mode);

/// Whether the keyboard sends more at once, as it does within the sequence of an arrow or function key.
bool more_bytes_follow();

} // namespace thalweg
