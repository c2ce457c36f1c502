// The figures are those of the equations solved by bracketing in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// CHANSYS works here with three unknowns and CHANSYSC with five, so the same depth and distance
// are X(1) and X(2) in one and X(3) and X(4) in the other.
TEST(ControlSection, BothProgramsAgreeOnAPrismaticChannel) {
    expect_cases({
        {.problem = example("chansys"), .shows = {"{7.7508} ,X(2)= {125.1787}"}, .lacks = {"DID NOT"}},
        {.problem = {"CHANSYSC", "5 10  10 0 .5 0 .015 .1 12 0 1.486 32.2  10 .5 7 120 .003"},
         .shows = {"X(3)= {7.7508}", "X(4)= {125.1787}"},
         .lacks = {"DID NOT"}},
    });
    EXPECT_TRUE(run(example("chansysc")).screen.find("SOLUTION\n----------\nX( 1)=    9.812") != std::string::npos);
}

// The first problem leaves the distance 125.1787 and the friction slope in X(2) and X(3). The
// second solves one equation from the estimate 6 and comes back to 7.7508 because those two are
// still in place; if they were cleared between problems, the depth would differ. The final 0 stops
// the run.
TEST(ControlSection, UnknownsBeyondTheCountKeepTheirValues) {
    const std::string spillway = "8\n10 .5 .015 .1 12 0 1.486 32.2\n";
    expect_cases({{.problem = {"CHANSYS", "3\n" + spillway + "7 120 .003\n1\n" + spillway + "6\n0\n"},
                   .shows = {"X(3)", "SOLUTION", "X(1)= {7.7508}", "Stop"}}});
}

// A count of 0 is the regular end of CHANSYSC and no error. An estimated depth of 0 gets past the
// checks on the counts, and the run then ends with exit code 3 on the floating-point error.
TEST(ControlSection, RefusesCountsAndReportsFailures) {
    expect_cases({
        {.problem = {"CHANSYS", "4\n"}, .exit_code = 1, .complaint = "equations must be from 1 to 3"},
        {.problem = {"CHANSYS", "3\n9\n"}, .exit_code = 1, .complaint = "knowns must be from 0 to 8"},
        {.problem = {"CHANSYSC", "6"}, .exit_code = 1, .complaint = "equations must be from 1 to 5"},
        {.problem = {"CHANSYSC", "0"}, .lacks = {"KNOWNS"}},
        {.title = "no flow area",
         .problem = {"CHANSYSC", "5 10  10 0 .5 0 .015 .1 12 0 1.486 32.2  10 .5 0 120 .003"},
         .exit_code = 3,
         .lacks = {"SOLUTION"},
         .complaint = "floating-point error"},
    });
}

// The estimates lead to roots that satisfy the equations but that no flow can have, so the run
// must fail on the sign of Sf instead of printing a solution.
TEST(ControlSection, ARootWithANegativeFrictionSlopeIsNoSolution) {
    expect_cases({
        {.problem = {"CHANSYS", "3\n8\n2.18 1.5 .015 .0248 2.26 0 1.486 32.2\n3.47 180 .003\n0\n"},
         .exit_code = 1,
         .complaint = "Sf is negative"},
        {.problem = {"CHANSYSC", "5 10  6.4 .01 0 0 .015 .0616 3.75 0 1.486 32.2  6.4 0 5.26 60.5 .003"},
         .exit_code = 1,
         .complaint = "Sf is negative"},
    });
}

// A search that runs off fails its own problem, with its message, and shows no solution for it; the run goes on and
// ends with exit code 1. The sound problems after it, worked in double precision: the example's control section
// (Y 7.750850, x 125.1787, Sf 0.0031999), and the trapezoid with m 1.5, E 5 ft and Q 500 ft³/s (Y 3.665732,
// b 9.215879).
TEST(ControlSection, ASearchThatRunsOffFailsThatProblemAlone) {
    // The counts and knowns are shared, so the two problems differ in their estimates alone: a
    // depth of 0.775 runs off, while 7 reaches the solution.
    const std::string channel = "3\n8\n10 0.5 0.015 0.1 12 0 1.486 32.2\n";
    expect_cases({
        {.problem = {"CHANSYS", channel + "0.775 125.18 0.0032\n" + channel + "7 120 .003\n0\n"},
         .exit_code = 1,
         .shows = {"ESTIMATES", "DID NOT CONVERGE {}", "HOW MAY EQS", "ESTIMATES", "SOLUTION",
                   ",X( 1)= {7.7508} ,X( 2)= {125.1787} ,X( 3)= {0.0032}", "Stop"},
         .lacks = {"X( 1)=    0.775"},
         .complaint = "warning: the control section has run off"},
        {.problem = {"CRITWID", "32.2 1.5 5 500 1.8 9.2\n32.2 1.5 5 500 3.5 9\n"},
         .exit_code = 1,
         .shows = {"Give", "Didnot converge", "Give", "Solution: Y = {3.666} b = {9.216}", "Stop"},
         .lacks = {"Y =    1.800"},
         .complaint = "warning: the critical section has run off"},
    });
}

// With m = 2, Y = 4 and b = -1 the section still has A = (-1 + 8) · 4 = 28 and T = -1 + 16 = 15.
// Then E = 4 + 28 / 30 = 4.9333 and Q = sqrt(32.2 · 28³ / 15) = 217.08, as typed. The sign of the
// area decides, not that of b.
TEST(CriticalWidth, ANegativeWidthIsASolutionOnlyWithAPositiveArea) {
    expect_cases({
        {.title = "a guess twice too wide",
         .problem = {"CRITWID", "32.2 2 1.71 93.5 1.2 22.6\n"},
         .exit_code = 1,
         .complaint = "the area is negative"},
        {.title = "Y = 4 and b = -1 give A = 28 and T = 15",
         .problem = {"CRITWID", "32.2 2 4.933333 217.0797 3.9 -.8\n"},
         .shows = {"Y = {4.000} b = {-1.000}"}},
    });
}

// In the first case Y = 2 · 3 / 3 = 2 and b = 9000 / sqrt(32.2 · 2³) = 560.750. A change in the
// last bit of so large a b must count as settled.
TEST(CriticalWidth, FailsOnlyWhereItHasNotSettled) {
    expect_cases({
        {.title = "a rectangle so wide that b cycles in its last bit: Y = 2E/3, b = Q/sqrt(g Y³)",
         .problem = {"CRITWID", "32.2 0 3 9000 1.8 500\n"},
         .shows = {"Y = {2.000} b = {560.750}", "Stop"},
         .lacks = {"Didnot"}},
        {.title = "a guess far too deep",
         .problem = {"CRITWID", "32.2 0 4 300 1e3 1e-3\n"},
         .exit_code = 1,
         .complaint = "the critical section"},
        {.problem = {"CRITWID", "32.2 0 4\n"}, .exit_code = 1, .complaint = "input ends"},
    });
}

// The critical condition holds Q squared, so -9000 gives the same section as 9000, and a discharge
// is refused for being 0, not for its sign.
TEST(CriticalWidth, RefusesAnEnergyOrADischargeWithoutAFlowByName) {
    expect_cases({
        {.problem = {"CRITWID", "32.2 1.5 -5 500 3.5 10\n"},
         .exit_code = 1,
         .complaint = "E must be above 0, but is -5"},
        {.problem = {"CRITWID", "32.2 1.5 5 0 3.5 10\n"}, .exit_code = 1, .complaint = "Q must not be 0"},
        {.title = "a flow the other way is critical at the same depth and width",
         .problem = {"CRITWID", "32.2 0 3 -9000 1.8 500\n"},
         .shows = {"Y = {2.000} b = {560.750}"}},
    });
}

// The example's control lies at x = 125.18 with Y = 7.751, and CRITWID's trapezoid has Y = 3.666, b = 9.216.
TEST(ControlSection, SaysWhatToEstimateWhereTheEstimatesLeadNowhere) {
    const std::string known = "10 0.5 0.015 0.1 12 0 1.486 32.2\n";
    const std::string run_off = "warning: the control section has run off";
    // The advice depends on the problem: with two equations CHANSYS gives a general hint. For
    // CRITWID with E = 5 the advised range of Y is 3.33 to 4, which holds the root 3.666 but not
    // the guess 1.8.
    expect_cases({
        leads_nowhere({"CHANSYS", "3\n8\n" + known + "0.775 125.18 0.0032\n0\n"}, run_off,
                      "the estimates lead nowhere: the search from them most likely takes the depth X(1) below 0. "
                      "Estimate the distance X(2) nearer the answer, and the depth as the critical depth of the "
                      "discharge q* x there"),
        leads_nowhere({"CHANSYS", "2\n8\n" + known + "0.775 125.18\n0\n"}, run_off,
                      "Try estimates nearer the answer"),
        leads_nowhere({"CRITWID", "32.2 1.5 5 500 1.8 9.2\n"}, "warning: the critical section has run off",
                      "the guesses lead nowhere: the search from them most likely takes Y below 0. Guess Y between "
                      "2E/3 and 4E/5, the critical depths of a rectangle and a triangle, and b nearer the answer"),
    });
    // This search ends on a singular matrix with exit code 3 instead of the run-off warning, and
    // must still explain the estimates. The advice names X(3) and X(4), the places of depth and
    // distance among five unknowns.
    const Outcome outcome =
        run({"CHANSYSC", "5\n10\n8 0.02 0.5 0.001 0.015 0.1 12 2 1.486 32.2\n9.8 0.59 6.34 9.06 "
                         "0.0031\n"});
    EXPECT_EQ(outcome.exit_code, 3);
    EXPECT_TRUE(shows(outcome.screen, {"Singular matrix in routine DCOMPOS"}));
    EXPECT_TRUE(
        shows(outcome.errors, {"the estimates lead nowhere: the search from them most likely takes the depth "
                               "X(3) below 0. Estimate the distance X(4) nearer the answer"}));
}

} // namespace
} // namespace thalweg::test
