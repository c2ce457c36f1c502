// The figures are those of the cost minimised directly under Manning's law.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// Here K0 = Q n / sqrt(S0) = 8 · 0.01 / 0.01 = 8, so the depth is 2, the width 4, the velocity 8 /
// 8 = 1 and the cost 10 · 8 = 80. The answer y fixes the side slope at the 0 typed after it.
TEST(Canal, WritesItsDialogueAndResultsColumnForColumn) {
    // Where only excavation costs anything, the best rectangle is twice as wide as deep: y = (K0/2^(1/3))^(3/8).
    const Lines screen = lines_of(run({"LINEDCAN", "1\n8\n.0001\n.01\n0\n0\n0\n0\n0\n10\n0\ny\n0\n"}).screen);
    // The count must hold before lines are picked by index, so a mismatch ends the test here.
    ASSERT_EQ(screen.size(), 26U);
    EXPECT_EQ(screen[6], "                   Q Canal maximum Capacity (m3/s)           =  ");
    EXPECT_EQ(
        Lines(screen.begin() + 20, screen.end()),
        (Lines{"                    Side Slope  m = ", "               Uniform depth (m) =                2.000000",
               "               Bottom width (m)=                  4.000000",
               "               Side slope  =                      0.000000",
               "               Flow velocity (m/s) =                 1.000",
               "               Canal total cost  ($)  =             80.000"}));
}

// The answer N leaves the side slope to the design. Half a hexagon has m = 1/√3 = 0.577350 and b =
// 2Y/√3, here 1.154701 · 2.11085 = 2.43740.
TEST(Canal, FindsHalfAHexagonWhereOnlyExcavationCosts) {
    expect_cases({{.problem = {"CANALCST", "2\n1\n8\n.0001\n.01\n0\n0\n0\n0\n0\n10\n0\nN\n"},
                   .shows = {"Uniform depth (m) = {2.11085}", "Bottom width (m)= {2.43740}", "slope = {0.577350}"},
                   .rtol = 1e-5}});
}

// The slope sinks to 0.001 without settling. The last design is still printed, and exit code 1
// with the complaint marks it as unsettled.
TEST(Canal, ReportsThatDearLandLeavesNoBestSideSlope) {
    expect_cases({{.problem = {"LINEDCAN", "2\n20\n.0004\n.014\n.5\n.1\n.1\n20\n20\n10\n20\nn\n"},
                   .exit_code = 1,
                   .shows = {"Does not converge after: {26} ITERATIONS", "Side slope = {0.001000}", "total cost"},
                   .complaint = "the design has not settled"}});
}

TEST(Canal, TheStudyNamesItsFailuresAndStillWritesEveryRow) {
    const Outcome outcome = run({"CANALTAB", "20 .0004 .014 .5 .1", {"designs"}});
    expect_outcome(outcome, {.exit_code = 1,
                             .shows = {"Does not converge after: {36} ITERATIONS"},
                             .complaint = "the design for Cx = 10 and Cb = 20 has not settled"});

    EXPECT_EQ(lines_of(outcome.screen).at(3), " Give: Q,So,n,R,thickness"); // after three empty lines

    const Lines table = lines_of(outcome.text("designs"));
    ASSERT_EQ(table.size(), 110U);
    // The table is ten blocks of eleven lines: ten rows, the first starting with 200.0 and the
    // last with 20.0, then a line of one space. A row left out for a failed design would shift
    // what follows and break these checks.
    for (std::size_t block = 0; block < 110; block += 11) {
        EXPECT_TRUE(table[block].starts_with("   200.0 "));
        EXPECT_TRUE(table[block + 9].starts_with("    20.0 "));
        EXPECT_EQ(table[block + 9].size(), 68U);
        EXPECT_EQ(table[block + 10], " ");
    }
}

// A complaint uses the symbol of the program concerned, S0 in LINEDCAN but So in CANALTAB. Costs
// that are all zero are refused too, as they leave nothing to minimise.
TEST(Canal, RefusesDataByName) {
    const std::pair<Problem, const char*> cases[] = {
        {{"LINEDCAN", "1\n20\n0\n"}, "S0 must be above 0"},
        {{"LINEDCAN", "1\n20\n.001\n.014\n-1\n"}, "Rv must not be negative"},
        {{"LINEDCAN", "1\n20\n.001\n.014\n0\n0\n0\n0\n0\n0\n0\nn\n"}, "one of the costs"},
        {{"CANALCST", "1\n0\n"}, "the units must be 1 (SI) or 2 or more (ES), but are 0"},
        {{"CANALTAB", "20 -.001 .014 .5 .1"}, "So must be above 0"},
    };
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.problem = problem, .exit_code = 1, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
