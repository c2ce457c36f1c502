// The examples, as their files NAME.expected describe them; see examples/README.md.
#pragma once

#include "tests/support/process.hpp"

namespace thalweg::test {

struct Example {
    std::string name{}; ///< the stem of its file
    Problem problem{};
    int exit_code = 0;
    double rtol = 5e-4;
    std::map<std::string, Lines> expected{}; ///< the lines that each output must show
};

const std::vector<Example>& all_examples();

/// The problem of the example with this name, to run or to vary.
Problem example(const std::string& name);

} // namespace thalweg::test
