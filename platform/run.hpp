// The start of a run, its warnings, and every way in which it can end.
#pragma once

#include "platform/value.hpp"

#include <cmath>

namespace thalweg {

/// Runs the main routine of a program and ends the process. The arguments become the file names of its units.
[[noreturn]] void run_program(const char* name, int argc, char** argv, void (*main_routine)());

/// The name of the running program.
std::string_view running_program();

/// Writes out everything and leaves with `exit_code`; with 1 in place of 0 after `note_failure`.
[[noreturn]] void end_run(int exit_code = 0);

/// The ordinary stop: "Stop - Program terminated."
[[noreturn]] void stop();

/// The same stop after the program has reported a failure in its own words; exit code 1.
[[noreturn]] void stop_after_failure();

/// A stop whose text, on the screen, reports a failure.
[[noreturn]] void fail(std::string_view text, int exit_code = 1);

/// The run goes on, but will not end with exit code 0.
void note_failure();

/// Writes one line, headed by the program's name, on the standard error stream.
void write_diagnostic(std::string_view message);

/// While one lives, a run that ends with a code other than 0 (a stop that reports a failure, a refusal, the
/// arithmetic error; not an error of input or output) also
/// says on the standard error stream what the failure most likely means and what to try. The newest one that has
/// something to say speaks.
/// A Newton solve or secant search started from the user's guesses sets one, so that an integration that cannot go
/// on, a singular matrix or a value with no finite value inside it is laid at the door of the guesses.
class FailureExplanation {
public:
    explicit FailureExplanation(std::string_view explanation);
    ~FailureExplanation();
    FailureExplanation(const FailureExplanation&) = delete;
    FailureExplanation& operator=(const FailureExplanation&) = delete;

    /// The text of the newest one that has something to say; empty if none has.
    static std::string_view newest();

private:
    std::string_view text_;
    const FailureExplanation* outer_;
};

/// Says why a result cannot be trusted. The run goes on and ends with exit code 1.
template <class... Parts>
void warn(const Parts&... parts) {
    write_diagnostic(sentence({"warning: ", parts...}));
    note_failure();
}

/// Says why the data cannot be used, or the computation cannot go on, and ends the run with exit code 1.
template <class... Parts>
[[noreturn]] void refuse(const Parts&... parts) {
    write_diagnostic(sentence({parts...}));
    end_run(1);
}

enum class Error { input, end_of_input, output, arithmetic };

/// Ends the run on an error of input, output or arithmetic.
[[noreturn]] void run_time_error(Error error, std::string_view message);

/// Reports a run-time error and returns the exit code.
using ErrorReporter = int (*)(Error error, std::string_view message);

/// Replaces the usual reporter, which writes a diagnostic and returns 1.
void report_errors_with(ErrorReporter reporter);

/// For the programs that print by plain formats: an arithmetic error ends them with exit code 3.
int plain_program_errors(Error error, std::string_view message);

/// Ends the run because `what` has no finite value. A `cause`, if given, says what has likely gone wrong.
[[noreturn]] void arithmetic_error(std::string_view what, std::string_view cause = {});

/// Returns `x`, or ends the run with the arithmetic error if it is not finite.
template <std::floating_point Real>
Real finite(Real x, std::string_view what) {
    if (!std::isfinite(x))
        arithmetic_error(what);
    return x;
}

/// The integer part of `x`. One that no integer can hold is the arithmetic error.
long whole_part(double x);
inline long whole_part(float x) { return whole_part(static_cast<double>(x)); }

} // namespace thalweg
