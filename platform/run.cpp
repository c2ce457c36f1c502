/*
 * Starts a program and brings every way of ending it through end_run, which settles the exit code
 * and closes the outputs. Errors first pass through the current reporter, which writes the message
 * and chooses the code. FailureExplanation objects form a chain through the enclosing scopes, and
 * the innermost one with a text is written when a run fails.
 */
#include "platform/run.hpp"

#include "platform/connections.hpp"

#include <cstdio>
#include <cstdlib>

namespace thalweg {
namespace {

constexpr std::string_view stop_message = "Stop - Program terminated.";

int usual_errors(Error /*error*/, std::string_view message) {
    write_diagnostic(message);
    return 1;
}

// Only the pointer is kept, so the name must last for the whole run.
const char* program_name = "thalweg";
bool has_failed = false;
ErrorReporter error_reporter = usual_errors;
const FailureExplanation* newest_explanation = nullptr;

void write_newest_explanation() {
    const std::string_view text = FailureExplanation::newest();
    newest_explanation = nullptr; // said once, however the run then ends
    if (!text.empty())
        write_diagnostic(text);
}

[[noreturn]] void stop_with(std::string_view text, int exit_code) {
    flush_outputs(); // a file that cannot be written must not be followed by the stop message
    console_output().end_line();
    console_output().put_text(std::string(text) + '\n');
    end_run(exit_code);
}

} // namespace

void run_program(const char* name, int argc, char** argv, void (*main_routine)()) {
    program_name = name;
    if (argc > 1)
        set_file_arguments({argv + 1, argv + argc});
    main_routine();
    end_run();
}

std::string_view running_program() { return program_name; }

void end_run(int exit_code) {
    // Looks at the code as passed in: a noted failure turns 0 into 1 below but brings no
    // explanation, while a code such as 3 is kept.
    if (exit_code != 0)
        write_newest_explanation();
    close_outputs();
    std::exit(exit_code == 0 && has_failed ? 1 : exit_code);
}

void stop() { stop_with(stop_message, 0); }

void stop_after_failure() { stop_with(stop_message, 1); }

void fail(std::string_view text, int exit_code) { stop_with(text, exit_code); }

void note_failure() { has_failed = true; }

void write_diagnostic(std::string_view message) {
    // Ending and flushing the console's line first keeps the message behind the output that led to
    // it.
    console_output().end_line();
    console_output().flush();
    std::fprintf(stderr, "%s: %.*s\n", program_name, static_cast<int>(message.size()), message.data());
}

void run_time_error(Error error, std::string_view message) {
    if (error != Error::arithmetic)
        newest_explanation = nullptr; // bad data or a full disk is no fault of the guesses
    end_run(error_reporter(error, message));
}

FailureExplanation::FailureExplanation(std::string_view explanation)
    : text_(explanation), outer_(newest_explanation) {
    // The previous one was saved in outer_ before this. The destructor puts it back, so these
    // objects must end in the reverse order of their creation.
    newest_explanation = this;
}

FailureExplanation::~FailureExplanation() { newest_explanation = outer_; }

std::string_view FailureExplanation::newest() {
    const FailureExplanation* speaker = newest_explanation;
    // An empty explanation stays silent and lets the one around it speak.
    while (speaker != nullptr && speaker->text_.empty())
        speaker = speaker->outer_;
    return speaker != nullptr ? speaker->text_ : std::string_view{};
}

void report_errors_with(ErrorReporter reporter) { error_reporter = reporter; }

int plain_program_errors(Error error, std::string_view message) {
    write_diagnostic(message);
    return error == Error::arithmetic ? 3 : 1;
}

void arithmetic_error(std::string_view what, std::string_view cause) {
    run_time_error(Error::arithmetic, sentence({"floating-point error: ", what, " has no finite value",
                                                cause.empty() ? "" : ": ", cause}));
}

long whole_part(double x) {
    constexpr double largest = 9.0E18;
    // Written as a negation so that a NaN, which fails every comparison, is caught too. The limit
    // lies just below 2^63, about 9.22E18, so the cast fits a 64-bit long; it cuts -2.7 to -2.
    if (!(std::abs(x) < largest))
        run_time_error(Error::arithmetic, sentence({"floating-point error: ", x, " is too large for an integer"}));
    return static_cast<long>(x);
}

} // namespace thalweg
