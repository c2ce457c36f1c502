// Checking what a program has written.
//
// A pattern matches any part of one line, and blanks never matter. In it {6.000} stands for a number within `rtol`
// and one unit of its last place ({6} within `rtol` alone), {6~0.05} for one within 0.05, and {} for any number.
#pragma once

#include "tests/support/examples.hpp"

#include <gtest/gtest.h>

namespace thalweg::test {

/// The patterns match lines of `text`, in this order.
testing::AssertionResult shows(const std::string& text, const Lines& patterns, double rtol = 5e-4);

/// No output of the run holds NaN, Inf or a field of asterisks.
testing::AssertionResult is_legible(const Outcome& outcome);

/// The lines of `text` that hold nothing but numbers.
std::vector<std::vector<double>> numeric_rows(const std::string& text);

/// One run and what must come of it.
struct Case {
    std::string title{};
    Problem problem{};
    int exit_code = 0;
    std::string output = "screen"; ///< where `shows` and `lacks` look: "screen" or the name of a file
    Lines shows{};
    Lines lacks{};
    std::string complaint{}; ///< a pattern for the standard error stream, which a run that ends with 0 leaves empty
    double rtol = 5e-4;
};

/// A run from guesses that lead nowhere: the failure keeps its own words on the standard error stream, and the
/// explanation follows them.
Case leads_nowhere(const Problem& problem, const std::string& failure, const std::string& explanation);

void expect_outcome(const Outcome& outcome, const Case& expected);
void expect_cases(const std::vector<Case>& cases);

} // namespace thalweg::test
