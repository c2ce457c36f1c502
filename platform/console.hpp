// The dialogue with the user. This header brings in all that a line-mode program needs of the platform.
#pragma once

#include "platform/checks.hpp"
#include "platform/real.hpp"
#include "platform/run.hpp"
#include "platform/units.hpp"

namespace thalweg {

/// One free-format line on the screen.
template <class... Items>
void say(const Items&... items) {
    write_free(screen, items...);
}

/// A prompt, then one free-format read from the keyboard.
template <class... Items>
void ask(std::string_view prompt, Items&&... items) {
    say(prompt);
    read(keyboard, items...);
}

void scan_variable(Variable variable);

/// Plain input: words separated by blanks or line ends. The rest of a line is kept for the next call.
template <class... Items>
void scan(Items&... items) {
    (scan_variable(&items), ...);
}

/// Waits for one line and drops it. At the end of input it returns at once.
void wait_for_enter();

/// Shows `text` and waits for one line. A line typed at a terminal is run as a command; piped data never is.
void pause_with(std::string_view text);

} // namespace thalweg
