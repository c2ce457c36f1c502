// The figures are those of equal momentum on two profiles, integrated in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

TEST(Jumps, WriteTheirResultsColumnForColumn) {
    const Outcome tables = run({"TWOPROF", "3 400 10 1.5 .001 .014 480 4.8 1.2 100 180 32.2", {"jump"}});
    const Lines lines = lines_of(tables.text("jump"));
    ASSERT_EQ(lines.size(), 10U); // each table stops one step short of the far end
    EXPECT_EQ(lines[2], "    300.00     4.684     223.4");
    EXPECT_EQ(lines[5], "    100.00     1.507     282.1");
    EXPECT_TRUE(shows(tables.screen, {"{4} {3} {2} {3}", lines.back()}));

    const Outcome root = run({"JUMPLOC", "3 400 10 1.5 .001 .014 480 4.8 1.2 32.2 250 2 4.2", {"jump"}});
    EXPECT_EQ(lines_of(root.text("jump")).back(), " x =    240.63 Y1 =      1.94 Y2 =      4.65");
}

TEST(Jumploc, FindsTheJumpOrSaysThatItHasNot) {
    expect_cases({
        {.title = "each trial starts afresh at a free overfall",
         .problem = {"JUMPLOC", "6 200 6 0 .0005 .02 2000 0 1 32.2 3 .9 8"},
         .shows = {"Depth = {3.256}", "Depth at end of channel is critical", "x = {2.28} Y1 = {1.02} Y2 = {7.73}"},
         .lacks = {"Stop"}},
        {.title = "nearly a rectangle",
         .problem = {"JUMPLOC", "6 200 6 2e-5 .0005 .02 2000 0 1 32.2 3 .9 8"},
         .shows = {"Depth = {3.2556}", "x = {2.28}"}},
        {.title = "a drowned gate, from a guess of x = 0",
         .problem = {"JUMPLOC", "6 400 10 1.5 .001 .014 1000 7.5 1.2 32.2 0 1.2 6"},
         .shows = {"x = {-28.99} Y1 = {1.11} Y2 = {6.53}"}},
        // Both profiles in double precision: the jump stands at x = 7.21, from 0.74 to 3.57 m. The second trial,
        // x = -109.5, lies beyond the gate, where the supercritical profile has run dry: it carries on through.
        {.title = "a trial beyond the gate, past where its profile runs dry",
         .problem = {"JUMPLOC", "6 45 6 0 0.001 0.02 300 3.6 0.7 9.81 100 1.3 3.3"},
         .shows = {"x = {7.21} Y1 = {0.74} Y2 = {3.57}"}},
        {.title = "a guess that the supercritical flow does not reach",
         .problem = {"JUMPLOC", "6 400 10 1.5 .001 .014 1000 4.8 1.2 32.2 800 2 4.2"},
         .exit_code = 1,
         .lacks = {"x = {}"},
         .complaint = "cannot get past {504~1}"},
        // Yc = 1.04238822; integrated in double precision, the jump stands at x = 65.755 from 0.7094 to 1.4670 m.
        // From WS = Yc it was placed at x = 2.51, from 0.41 to 2.15 m, without a word.
        {.title = "WS typed as the critical depth",
         .problem = {"JUMPLOC", "6 10 3 0 .001 .015 200 1.0423882 .4 9.81 66 .7 1.47"},
         .exit_code = 1,
         .shows = {"Depth = {1.042388}", "x = {}"},
         .complaint = "WS = 1.04239 is the critical depth"},
        {.title = "WS 0.1 % above the critical depth",
         .problem = {"JUMPLOC", "6 10 3 0 .001 .015 200 1.0434306 .4 9.81 66 .7 1.47"},
         .shows = {"x = {65.75} Y1 = {0.71} Y2 = {1.47}"}},
    });
}

TEST(Jumploc, LaysAProfileThatCannotReachTheTrialAtTheDoorOfTheEstimates) {
    // The supercritical flow turns critical at x = 504, short of both guesses.
    for (const char* x : {"800", "2000"}) {
        expect_cases(
            {{.title = x,
              .problem = {"JUMPLOC", std::string("6 400 10 1.5 .001 .014 1000 4.8 1.2 32.2 ") + x + " 2 4.2"},
              .exit_code = 1,
              .lacks = {"x = {}"},
              .complaint = "the estimates lead nowhere: try an x nearer the entrance on a mild slope"}});
    }
}

TEST(Twoprof, EndsEachTableAtTheCriticalDepth) {
    expect_cases({
        {.title = "the backwater on a steep slope",
         .problem = {"TWOPROF", "6 477 15 1.5 .019 .025 500 7.05 1.5 20 25 32.2"},
         .shows = {"Position x= {339.4~1.5}"}},
        {.title = "the flow from a gate, critical at x = 504",
         .problem = {"TWOPROF", "6 400 10 1.5 .001 .014 1000 4.8 1.2 75 100 32.2"},
         .shows = {"{450.00} {} {}", "Position x= {290~3}"},
         .lacks = {"{525~0.01} {} {}"}},
        {.title = "many downstream rows to one upstream step",
         .problem = {"TWOPROF", "6 480 15 1.5 .019 .025 500 7 1.5 100 5 32.2"},
         .shows = {"Position x= {342.74~0.3}"}},
        {.title = "lines extended far beyond their tables",
         .problem = {"TWOPROF", "6 509 15.2 1.5 .00676 .0299 950 7.931 3.093 8.8 18 9.81"},
         .exit_code = 1,
         .complaint = "this is no jump"},
        // Yc = 3.1211; the supercritical flow is still 2.605 deep at x = L = 400, so it leaves the channel without
        // a jump. The lines then cross beyond the channel, between two depths below Yc.
        {.title = "supercritical flow that leaves the channel",
         .problem = {"TWOPROF", "6 400 10 1.5 .001 .014 400 2.0 1.3 5 10 32.2"},
         .exit_code = 1,
         .shows = {"Depth = {3.1211}", "{395.00} {2.583} {}", "Position x= {}"},
         .complaint = "this is no jump"},
    });
}

TEST(Jumps, RefuseDataByName) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"JUMPLOC", "6 400 0 1.5 .001 .014 1000 4.8 1.2 32.2 250 2 4.2", "b must be above 0"},
        {"JUMPLOC", "6 400 10 1.5 .001 .014 1000 4.8 3.5 32.2 250 2 4.2", "Yb = 3.5 must be below the critical"},
        {"TWOPROF", "6 400 10 1.5 .001 .014 480 4.8 1.2 0 20 32.2", "dX1 must not be 0"},
        {"TWOPROF", "6 400 10 1.5 .001 .014 480 4.8 1.2 10 400 32.2", "dX2 is too coarse"},
        {"TWOPROF", "6 400 10 1.5 .001 .014 2000 4.8 1.2 600 100 32.2", "dX1 is too coarse"},
    };
    for (const auto& [program, input, complaint] : cases)
        expect_cases({{.problem = {program, input}, .exit_code = 1, .lacks = {"Y1 ="}, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
