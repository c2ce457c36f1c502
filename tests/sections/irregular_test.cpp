// The figures are those of the equations solved on the exact polygon.
#include "tests/support/expect.hpp"

#include <algorithm>

namespace thalweg::test {
namespace {

const std::string rectangle = "4 6 T\n0 10  0 0  10 0  10 10\n";
const std::string river = "7 6 T\n0 110  8 104.4  14 101.2  22 100  30 100.8  38 104  47 110\n";

Problem table_of(const std::string& record) { return {"IRREGSEC", "", {"section"}, {{"section", record}}}; }

/// The answers are given with blanks between them, and typed one to a line.
Problem solver(std::string answers, const std::string& records = river) {
    std::ranges::replace(answers, ' ', '\n');
    return {"XSECSOLV", answers, {"section"}, {{"section", records}}};
}

TEST(Irregular, WritesItsTableToAFileColumnForColumn) {
    const Outcome outcome = run({"IRREGSEC", "", {"in", "table"}, {{"in", "4 4 .TRUE.\n0 10 0 0 10 0 10 10"}}});
    const Lines table = lines_of(outcome.text("table"));
    EXPECT_EQ(outcome.screen, "");
    ASSERT_EQ(table.size(), 26U);
    EXPECT_EQ(table[0], "   1     0.000     0.000    10.000    10.000");
    EXPECT_EQ(table[25], "  26    10.000   100.000    30.000    10.000");
}

TEST(Irregular, GivesEachValueTheDecimalsThatSuitIt) {
    // E = 2 + 0.9 (12345/20)²/64.4
    const std::string screen = run(solver("1 2 3 2 12345 5000 -0.1 0", rectangle)).screen;
    EXPECT_NE(screen.find(" Solution:\nY =   2.00000\nQ =   12345.0\nE =   5326.50\nK =  -0.10000\n"),
              std::string::npos)
        << screen;
}

TEST(Irregular, FindsASlopeFromAnyGuess) {
    for (const std::string S : {"0", "0.0003", "0.002", "0.0048", "0.01"}) {
        expect_cases({
            {.title = "alone", .problem = solver("1 1 4 6.2 600 .03 " + S + " 0"), .shows = {"S = {0.00112}"}},
            {.title = "with H",
             .problem = solver("1 6 3 6 6.2 600 6.5 .2 .03 " + S + " 0"),
             .shows = {"H = {6.506}", "S = {0.00112}"}},
        });
    }
}

TEST(Irregular, WarnsOfADischargeBackIntoTheReservoir) {
    expect_cases({{.problem = solver("1 7 1 2 9 600 7 .2 0"), .exit_code = 1, .complaint = "Guess Y below H"}});
}

TEST(Irregular, TakesTwoUnknownsInEitherOrder) {
    for (const std::string pair : {"1 5", "5 1"}) {
        expect_cases({{.problem = solver("1 6 " + pair + " 6 600 7 .2 .03 .001 0"),
                       .shows = {"Y = {6.764}", "n = {0.03410}"},
                       .rtol = 1e-3}});
    }
}

TEST(Irregular, FindsALossCoefficientOf0) {
    // E = 2 + 1.5²/19.62 with no loss, and n = 20 (20/14)^(2/3) sqrt(0.001)/30. The search for K once ended on a
    // floating-point error: close to 0, an increment of 0.2 % of K did not change the energy.
    expect_cases({
        {.title = "alone", .problem = solver("2 2 4 2 30 2.114679 .05 0", rectangle), .shows = {"K = {0.00000}"}},
        {.title = "with n",
         .problem = solver("2 6 4 5 2 30 2.114679 .05 .02 .001 0", rectangle),
         .shows = {"K = {0.00000}", "n = {0.02674}"}},
        // The equations hold K only as 1 + K: its corrections once were judged beside K itself, and a K of 0 never
        // settled. The normal depth is 1.239079, and H = Y + V²/(2g); the critical depth (30²/(9.81·100))^(1/3).
        {.title = "with the normal depth",
         .problem = solver("2 6 4 1 1.2 30 1.5378548 .3 .013 .001 0", rectangle),
         .shows = {"Y = {1.23908}", "K = {0.00000}"},
         .lacks = {"Failed"}},
        {.title = "with the critical depth",
         .problem = solver("2 7 4 1 1 30 1.4575242 .3 0", rectangle),
         .shows = {"Y = {0.97168}", "K = {0.00000}"},
         .lacks = {"Failed"}},
    });
}

TEST(Irregular, SolvesASmallFlumeToItsOwnScale) {
    // A flume 0.3 m wide: Yc = (q²/g)^(1/3) with q = 0.01/0.3; and where H = Yc + (1 + K) Yc/2 with H = K = 0.1,
    // Yc = 0.1/1.55 and Q = 0.3 sqrt(g Yc³). Both searches once stopped far from the root, the first at 0.00562 m.
    const std::string flume = "5 6 T\n0 0.4  0 0  0.15 0  0.3 0  0.3 0.4\n";
    expect_cases({
        {.title = "critical depth", .problem = solver("2 4 1 0.3 0.01 0", flume), .shows = {"Y = {0.04838}"}},
        {.title = "a reservoir entrance",
         .problem = solver("2 7 1 2 0.02 0.001 0.1 0.1 0", flume),
         .shows = {"Y = {0.06452}", "Q = {0.01540}"}},
    });
}

TEST(Irregular, GoesOnToTheNextSectionInTheSameUnits) {
    // Q = 10 sqrt(9.81 · 2³)
    expect_cases({{.problem = solver("2 5 1 5 7 2 4 2 2 50 3", river + rectangle),
                   .shows = {"Y = {5.257}", "No. Depth", "{26} {10.000} {100.000}", "Q = {88.589}", "Stop"},
                   .rtol = 1e-3}});
}

TEST(Irregular, AProblemWithoutASolutionFails) {
    expect_cases({
        {.title = "less energy than the critical",
         .problem = solver("1 2 1 6 600 4.8 0 0"),
         .exit_code = 1,
         .complaint = "warning"},
        {.title = "a search that ends below the bed",
         .problem = solver("1 2 1 2 200 5 0 0", rectangle),
         .exit_code = 1,
         .complaint = "a depth that is not above 0"},
    });
}

TEST(Irregular, RefusesDataByName) {
    expect_cases({{.problem = table_of("21 6 T"),
                   .exit_code = 1,
                   .shows = {"Program dimension to allow only 20 coordinate pairs", "Stop"}}});

    const std::pair<Problem, const char*> cases[] = {
        {table_of("1 6 T\n0 0"), "N must be at least 2"},
        {table_of("2 6 T\n0 3 10 3"), "holds no water"},
        {table_of("3 6 T\n10 5 5 0 0 5"), "from left to right"},
        {solver("1 8"), "the type of problem must be from 1 to 7"},
        {solver("1 4 3"), "the number of an unknown must be from 1 to 2"},
        {solver("1 6 2 2"), "the two unknowns must differ"},
        {solver("1 6 6 5"), "n and S cannot both be unknown"},
        {solver("1 7 3 4"), "H and K cannot both be unknown"},
        {solver("1 1 1 6.2 600 .03 0"), "S must be above 0"},
        {solver("1 4 2 5 0"), "the guess for Q must be other than 0"},
        {solver("1 7 1 2 5 0"), "the guess for Q must be other than 0"},
    };
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.problem = problem, .exit_code = 1, .lacks = {"Solution"}, .complaint = complaint}});
}

// A search that runs off fails its own problem, and shows no solution for it; the run goes on with the same section
// and ends with exit code 1. On the survey, 140.8286 ft² lie below a depth of 6 ft, which carries
// Q = A sqrt(2 g 0.5 ft/1.1) = 761.9428 ft³/s with E 6.5 ft and K 0.1.
TEST(Irregular, ASearchThatRunsOffFailsThatProblemAlone) {
    const std::string sound = " 1 2 2 6 300 6.5 0.1 0";
    const Lines shows = {"Failed to converge", "same channel", "Solution:", "Q = {761.943}", "Stop"};
    expect_cases({
        {.title = "one unknown",
         .problem = solver("1 2 2 6 0.6 6.5 0.1" + sound),
         .exit_code = 1,
         .shows = shows,
         .lacks = {"Q =   0.60000"},
         .complaint = "warning: the search for Q has run off"},
        {.title = "two unknowns",
         .problem = solver("1 7 1 2 150 900 7 0.2" + sound),
         .exit_code = 1,
         .shows = shows,
         .lacks = {"Y =   150.000"},
         .complaint = "warning: the search for Y and Q has run off"},
    });
}

// Each of these once ended on the floating-point error alone. Now the problem fails alone.
TEST(Irregular, SaysWhichWayToGuessWhereAGuessLeadsNowhere) {
    const std::string failure = "has run off: a residual or correction has no finite value";
    expect_cases({
        leads_nowhere(solver("1 2 2 6 0.6 6.5 0.1 0"), failure,
                      "the guess for Q leads nowhere: the search from it most likely meets equations that hardly "
                      "change with Q. Guess Q nearer the answer"),
        leads_nowhere(
            solver("1 7 1 2 150 900 7 0.2 0"), failure,
            "the guesses for Y and Q lead nowhere: the search from them most likely takes Y far above the "
            "survey or below the bed, or meets equations that hardly change with Q. Guess Y below H and Q "
            "nearer the answer"),
    });
}

TEST(Irregular, ASlashKeepsTheTypeAndTheUnknownsOfTheProblemBefore) {
    const std::pair<Problem, Problem> pairs[] = {
        {solver("1 1 1 4 600 .03 .001 1 / / 4 500 .03 .001 0"),
         solver("1 1 1 4 600 .03 .001 1 1 1 4 500 .03 .001 0")},
        {solver("1 6 1 2 6 600 6.5 .1 .03 .001 1 / / 6 500 6.5 .1 .03 .001 0"),
         solver("1 6 1 2 6 600 6.5 .1 .03 .001 1 6 1 2 6 500 6.5 .1 .03 .001 0")},
    };
    for (const auto& [slashed, typed] : pairs) {
        const Outcome outcome = run(slashed);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
        EXPECT_EQ(outcome.screen, run(typed).screen);
        EXPECT_TRUE(shows(outcome.screen, {"Solution:", "Solution:"}));
    }
}

} // namespace
} // namespace thalweg::test
