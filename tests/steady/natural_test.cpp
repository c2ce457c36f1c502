// The depths are those of standard steps on the exact sections, in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

Problem river(const char* program, const std::string& input, const std::string& stations) {
    return {program, input, {"stations", "first", "second"}, {{"stations", stations}}};
}

const std::string five_stations =
    "1 7 3000 T\n0 110  8 104.4  14 101.2  22 100  30 100.8  38 104  47 110\n"
    "2 7 2180 /\n0 110.4 8.8 104.8 15.4 101.6 24.2 100.4 33 101.2 41.8 104.4 51.7 110.4\n"
    "3 7 1850 /\n0 111.6 8 106 14 102.8 22 101.6 30 102.4 38 105.6 47 111.6\n"
    "4 7 1620 /\n0 112.7 7.6 107.1 13.3 103.9 20.9 102.7 28.5 103.5 36.1 106.7 44.65 112.7\n"
    "5 7 0 /\n0 113.8 8.4 108.2 14.7 105 23.1 103.8 31.5 104.6 39.9 107.8 49.35 113.8\n";

/// A trapezoid with b = 6 and m = 1.5 on a slope of 0.008.
const std::string swift_stream = "1 4 300 T\n0 4  6 0  12 0  18 4\n2 4 0 T\n0 6.4  6 2.4  12 2.4  18 6.4\n";

TEST(Natural, WritesItsTablesColumnForColumn) {
    // A level rectangle 10 wide without friction: the depth stays 2, and the section is taken 0.01 lower.
    const auto stations = [](const std::string& items) {
        return "1 4 100 " + items + "\n0 5 0 0 10 0 10 5\n2 4 0 " + items + "\n0 5 0 0 10 0 10 5\n";
    };
    const Outcome plain = run(river("NATGVF", "'si' 7 4 2 1e-5 -100 2 20 0 100 0", stations("T")));
    const Lines table = lines_of(plain.text("first"));
    ASSERT_EQ(table.size(), 60U);
    EXPECT_EQ(table[1], " Station no.=   1 Position, x =     100.0 Elev. Bot=    0.00");
    EXPECT_EQ(table[5], "   2     0.200     2.000    10.400    10.000     0.000");
    EXPECT_EQ(table[14], "  11     2.000    20.000    14.000    10.000     2.051");
    EXPECT_EQ(lines_of(plain.text("second")).back(),
              "       0.00      2.00      2.05     13.98     19.90      1.01 0.0000000");

    const Outcome divided = run(river("NATPROF", "'SI' 7 4 2 1e-5 -100 2 20 100 0", stations("0 .05 .06 0 10 T")));
    EXPECT_EQ(lines_of(divided.text("first")).at(13),
              " 11  2.000   20.00    0.00    0.00   20.00  14.00   0.00   0.00  14.00 10.000  2.051  1.000");
    EXPECT_EQ(lines_of(divided.text("second")).back(),
              "       0.    2.00    2.05   13.98   19.90    1.01 0.0000000 0.0000 0.0500 0.0600 1.0000");
}

TEST(Natural, TheDepthsDoNotDependOnWhereTheRowsFall) {
    for (const std::string DELX : {"-10", "-500", "-1000"}) {
        expect_cases({{.title = DELX,
                       .problem = river("NATGVF", "'ES' 6 0 5 1e-5 " + DELX + " 7.5 500 .03 3000 0", five_stations),
                       .shows = {"{2000~0} {6.75~0.02}", "{1000~0} {5.78~0.02}", "Stop"},
                       .lacks = {"Station no."}}});
    }
    expect_cases({{.title = "a start between later stations",
                   .problem = river("NATGVF", "'ES' 6 0 5 1e-5 -500 6.76 500 .03 2000 0", five_stations),
                   .shows = {"{2000~0} {6.76} {6.88} {} {} {} {0.0036364}", "{1000~0} {5.78~0.02}"}}});

    // Close to a station its section holds alone, so the section jumps there: 1 % of the way from a gorge 6 wide
    // back to a river 60 wide. A step across the jump once gave Y = 1.79 and E = 2.06 at the gorge; the scheme
    // itself, in double precision and steps of 0.25, gives 1.813 and 2.082.
    const std::string gorge = "1 4 3000 T\n0 5 0 0 60 0 60 5\n2 4 0 T\n0 8 0 3 6 3 6 8\n";
    for (const std::string DELX : {"-3000", "-600", "-10"}) {
        expect_cases({{.title = "into a gorge, DELX = " + DELX,
                       .problem = river("NATGVF", "'SI' 6 0 2 1e-5 " + DELX + " 3 25 .03 3000 0", gorge),
                       .shows = {"{0~0} {1.813~0.004} {2.082~0.004}"}}});
    }
}

TEST(Natural, ATrialEnergyWithoutADepthDoesNoHarm) {
    expect_cases({{.problem = river("NATGVF", "'SI' 6 0 2 1e-5 -100 2.5 15 .03 300 0", swift_stream),
                   .shows = {"{0~0} {0.87~0.02} {1.16~0.02}", "Stop"},
                   .lacks = {"Failed"}}});
}

TEST(Natural, TheProfileEndsWhereTheFlowTurnsCritical) {
    const Outcome outcome = run(river("NATGVF", "'SI' 6 0 2 1e-5 -100 2.5 15 .012 300 0", swift_stream));
    expect_outcome(outcome, {.exit_code = 1,
                             .shows = {"{200~0} {1.67~0.02}", "Failed to converge, DIF=", "INCR"},
                             .lacks = {"{100~0} {} {} {}", "Stop"},
                             .complaint = "cannot get past {123.6~0.5}"});
    EXPECT_EQ(outcome.screen.find("Failed"), outcome.screen.rfind("Failed"));
}

TEST(Natural, TheMainChannelCarriesOnlyItsShare) {
    Problem flood = example("natprof");
    flood.input = "'ES' 6 4 3 1e-5 -1500 10 1400 3000 1500";
    expect_cases({
        {.title = "over the banks",
         .problem = flood,
         .shows = {"{3000~0} {10.00} {10.21} {} {} {4.27}", "{1500~0} {9.62~0.02}"}},
        {.title = "all of it, in uniform flow below the second level",
         .problem = river("NATPROF", "'SI' 6 0 2 1e-5 -600 .8 9.54 600 0",
                          "1 4 600 .03 .05 .05 0 22 T\n0 30 6 0 16 0 22 30\n"
                          "2 4 0 .03 .05 .05 0 22 T\n0 31.2 6 1.2 16 1.2 22 31.2\n"),
         .shows = {"Station no.= {2}", "{0~0} {0.80~0.02} {} {} {} {} {} {} {} {} {1.0000}"}},
    });
}

TEST(Natural, EndsWhereTheDepthLiesFarAboveASurvey) {
    // Above the highest level the main channel's share of the discharge is extrapolated from the top two. At
    // station 1 of the example it falls by about 0.028 for each foot, and is below 0 from about 34 ft.
    Problem flood = example("natprof");
    flood.input = "'ES' 6 -1 3 1e-5 -500 40 1400 3000 0";
    expect_cases(
        {{.title = "from the first row",
          .problem = flood,
          .exit_code = 1,
          .lacks = {"{3000~0} {} {}", "Stop"},
          // The shares 0.6350 and 0.6216 at the top two levels, 11.52 and 12 ft, from the conveyances
          // of the station's table, fall to 0 at 34.24 ft.
          .complaint = "the depth 40 lies above the survey of station 1: there the main channel's share of "
                       "the discharge, Qm/Qt, comes out at {-0.163~0.005}, for extrapolated from the top "
                       "two levels it falls to 0 at the depth {34.2~0.15}"}});

    // The second station's survey rises only 1.4 ft above its bed.
    expect_cases(
        {{.title = "rows before stay",
          .problem = river("NATPROF", "'ES' 6 0 3 1e-5 -250 11 1400 3000 0",
                           "1 8 3000 .028 .045 .05 40 66 T\n"
                           "0 112  4 106.3  40 105.5  46 100  60 100  66 105.5  94 106.3  98 112\n"
                           "2 8 1500 .03 .05 .055 36 59.4 T\n"
                           "0 102.6  3.6 101.9  36 101.7  41.4 101.2  54 101.2  59.4 101.7  84.6 101.9  88.2 "
                           "102.6\n"
                           "3 8 0 .026 .04 .06 40 66 T\n"
                           "0 115  4 109.3  40 108.5  46 103  60 103  66 108.5  94 109.3  98 115\n"),
          .exit_code = 1,
          .shows = {"{3000~0} {11.00} {}"},
          .lacks = {"{1500~0} {} {}", "Stop"},
          .complaint = "lies above the survey of station 2: there the main channel's share"}});
}

TEST(Natural, TablesCanGoToAFileAndTheScreen) {
    const Outcome outcome = run(river("NATGVF", "'SI' 6 24 2 1e-5 -100 2.5 15 .03 300 0\n\n\n", swift_stream));
    for (const char* output : {"screen", "first"})
        expect_outcome(outcome, {.output = output, .shows = {"Station no.= {1}", "Station no.= {2}"}});
}

TEST(Natural, RefusesDataByName) {
    const std::string run_data = "'SI' 6 0 2 1e-5 -100 2.5 15 .03 300 0";
    const std::string first = "1 4 300 T\n0 4  6 0  12 0  18 4\n";
    expect_cases({
        {.problem = river("NATGVF", run_data, first + "3 4 0 T"),
         .exit_code = 1,
         .shows = {"Next station with data is {3}", "Expecting data for station {2}", "Stop"}},
        {.problem = river("NATGVF", run_data, "1 21 300 T"), .exit_code = 1, .shows = {"only 20 coordinate pairs"}},
    });

    const auto divided = [](const std::string& items) {
        return river("NATPROF", "'SI' 6 0 2 1e-5 -100 2.5 15 300 0", "1 4 300 " + items + " T\n0 4 6 0 12 0 18 4");
    };
    const std::pair<Problem, const char*> cases[] = {
        {river("NATGVF", "'SI' 6 0 2 1e-5 100 2.5 15 .03 0 300", swift_stream), "DELX must be negative"},
        {river("NATGVF", "'SI' 6 0 1 1e-5 -100 2.5 15 .03 300 0", swift_stream), "NSTAT must be at least 2"},
        {river("NATGVF", run_data, first + "2 4 300 T\n0 4 6 0 12 0 18 4"), "XSTA must decrease"},
        {divided(".03 .05 .05 14 17"), "must enclose its lowest point"},
        {divided(".03 0 .05 3 15"), "its n must be above 0"},
    };
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.problem = problem, .exit_code = 1, .lacks = {"Solution"}, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
