// Running a program at a pseudo-terminal of 80 columns and 24 rows, key by key.
#pragma once

#include "tests/support/process.hpp"

#include <sys/types.h>

namespace thalweg::test {

class Terminal {
public:
    explicit Terminal(const std::string& program);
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

private:
    bool read_more();

    ScratchFolder folder_;
    int master_;
    pid_t child_ = 0;
    std::string output_;
};

} // namespace thalweg::test
