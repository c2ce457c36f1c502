/*
 * Serves the dialogue from the single stream of console_input: scan_variable takes one word at a
 * time, while the two waiting functions each consume a line.
 */
#include "platform/console.hpp"

#include "platform/connections.hpp"

#include <cstdlib>
#include <unistd.h>

namespace thalweg {

void scan_variable(Variable variable) {
    InputStream& stream = console_input();
    if (!stream.skip_blanks())
        stream.ended_early();
    // Without a separator, find_first_of gives npos and the word runs to the line's end.
    const std::string_view word = stream.rest().substr(0, stream.rest().find_first_of(" \t\r"));
    convert(stream, word, variable);
    stream.use(word.size());
}

void wait_for_enter() {
    console_input().next_line();
    console_input().discard_line();
}

void pause_with(std::string_view text) {
    say(text);
    InputStream& stream = console_input();
    stream.next_line();
    // Copied before the line it comes from is dropped.
    const std::string command(trimmed(stream.rest()));
    stream.discard_line();
    if (!command.empty() && ::isatty(STDIN_FILENO) != 0 && std::system(command.c_str()) == -1)
        write_diagnostic("the command could not be started");
}

} // namespace thalweg
