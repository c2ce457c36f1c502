// Running a program at a pseudo-terminal of 80 columns and 24 rows, key by key.
#pragma once

#include "tests/support/process.hpp"

#include <sys/types.h>

namespace thalweg::test {

class Terminal {
public:
    /// With `screen_file`, the program's standard output goes to that file in its folder, as in `PROGRAM | tee
    /// FILE`.
    explicit Terminal(const std::string& program, const std::string& screen_file = "");
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    /// Types `keys`, and waits until the program has answered with `reply`. False if it does not.
    bool type(const std::string& keys, const std::string& reply);

    /// Types `keys`, and gives the exit code; 128 + the signal, if one ends the run.
    int finish_with(const std::string& keys);

    /// What the program has written since the last keys, escape sequences included.
    const std::string& output() const { return output_; }

    /// Whether the keyboard gives whole lines with echo, as it did at the start.
    bool in_line_mode() const;

    /// Waits until the program has put the keyboard into line mode, or out of it. False if it does not.
    bool await_line_mode(bool lines) const;

    /// The text of a file in the program's folder.
    std::string text(const std::string& name) const;

private:
    bool read_more();

    ScratchFolder folder_;
    int master_;
    pid_t child_ = 0;
    std::string output_;
};

} // namespace thalweg::test
