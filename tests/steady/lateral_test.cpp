// The figures are those of the energy and mass balances, with each program's lateral term, in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

/// The dialogue of LATERALQ at the keyboard, for a reservoir 5 ft deep.
std::string reservoir(const std::string& channels, const std::string& codes, const std::string& rest) {
    return "5 6\n1e-6 .05 " + channels + " .0008 5 1.2 32.2 .15 .1 5.2 4 45 " + codes + '\n' + rest;
}

const std::string widening = ".014 .0006 10 1.5 800 .015 .0005 14 1.5 1000 12 100";

TEST(Lateral, WritesItsTablesColumnForColumn) {
    const std::pair<Problem, std::string> cases[] = {
        {example("latgvf"), "\n        400.000     5.000     5.307      187.24      300.00        0.42\n"},
        {example("sideweir"), "\n    40.0     4.500    200.00    3.2100    123.12     0.158\n"},
        {example("sweirpro"), "\n         30.000     4.500   200.000     3.210   168.605\n"},
        {example("swlength"), "needed=   26.60\n    26.6     4.500    200.00    3.2100     0.398\n"},
        {example("linqflow"), "\n     0.   8.000   130.0    4.00    3.81\n"},
        {example("latinflo"), "\n    200.0     5.000    400.00     0.431\n"},
        {example("sidewr3"), "\n    x       Y    acc. q*  av. q*           X1        X2\n" + std::string(57, '-') +
                                 "\n  18.00   4.543  20.413   3.402  betw.   24.00 &   18.00\n"},
        {example("lateralq"), "\nQ =    232.98 Y1 =      4.87 Y2 =      5.65 QE =    352.98\n"},
    };
    for (const auto& [problem, lines] : cases) {
        const Outcome outcome = run(problem);
        EXPECT_NE(outcome.screen.find(lines), std::string::npos) << outcome.screen;
    }
}

TEST(Lateral, LatgvfHasALateralTermForEachCase) {
    const std::string canal = "6 1e-6 -300 4.5 200 .015 .0008 10 .005 1 .001 300 0 32.2\n";
    expect_cases({
        {.title = "none", .problem = {"LATGVF", canal + "n"}, .shows = {"{0.000} {4.257} {} {} {200.00}"}},
        {.title = "seepage",
         .problem = {"LATGVF", canal + "y\n2 -.3 0"},
         .shows = {"{0.000} {4.044} {} {} {200.00}"}},
        {.title = "inflow",
         .problem = {"LATGVF", canal + "Y\n3 .6 2.5"},
         .shows = {"{300.000} {4.500} {4.868} {213.36} {380.00}", "{0.000} {5.093} {5.198} {189.86} {200.00}"}},
    });
}

// Each of these profiles reaches the critical depth within a step. A long step lands on a row beyond it that looks
// like any other; the run must end before that row, saying why.
TEST(Lateral, ProfilesDoNotStepAcrossTheCriticalDepth) {
    const std::string integrator = "cannot get past";
    const std::string critical = "no step from there meets the tolerance, as where the flow turns critical";
    const struct {
        Problem problem;
        std::string row;
        std::string complaint;
    } cases[] = {
        {{"LATGVF", "6 1e-5 -400 1.28 6.09 .0145 .00138 3.07 -.0002 1 .0005 367 0 9.81\ny\n2 -.00882 0"},
         "{-33~0.1} {} {}",
         integrator + " {30.3~0.5}: " + critical},
        {{"SWEIRPRO", "6 1e-5 -10 1.28 6.09 .0145 .00138 3.07 1 20 0 .91 .6 9.81"},
         "{0~0.1} {} {} {} {}",
         integrator + " {}: " + critical},
        {{"LINQFLOW", "6 1e-4 600 300 2.98 8.88 .0152 -.000858 0 600 9.81"},
         "{300~0.1} {} {} {}",
         integrator + " {}: " + critical},
        // Here the denominator 1 - 3 Fr² vanishes, long before Fr reaches 1.
        {{"SPILLOUT", "6 1e-4 600 300 2.98 8.88 .0152 -.000858 0 600 9.81"},
         "{300~0.1} {} {} {}",
         integrator + " {3.6~0.5}: no step from there meets the tolerance, as where 1 - 3 Fr² vanishes"},
        {{"SIDEFLOW", "6 1.47 .0256 1.23 2.96 0 1.5 .0005 .02 .0148 90 0 -10 .991 9.81"},
         "{70~0.1} {} {} {}",
         "does not reach x = 70: the flow turns critical"},
        {{"LATINFLO", "6 1.47 .0256 1.23 2.96 0 1.5 .0005 .02 .0148 90 0 -10 .991 9.81"},
         "{70~0.1} {} {} {}",
         "does not reach x = 70: no step meets the tolerance, as where the flow turns critical"},
    };
    for (const auto& [problem, row, complaint] : cases)
        expect_cases({{.title = problem.program,
                       .problem = problem,
                       .exit_code = 1,
                       .lacks = {row},
                       .complaint = complaint}});
}

// The figures are those of the same equations, with dQ/dx in closed form or the weir's scheme of the program,
// integrated in double precision. A row beyond the station where Q reaches 0 once showed a negative discharge, and
// a depth computed with friction the wrong way round.
TEST(Lateral, MarchesEndWhereTheWaterRunsOut) {
    const std::string dry = "where the discharge falls to 0: the channel has no water beyond";
    const std::string withdrawal = "6 1e-6 500 100 7 90 .014 .001 0 ";
    const std::string outflow = "6 100 -.2 0 10 0 1.5 0 .0008 .015 0 1000 150 4 32.2";
    // An inflow of 0.2 ft²/s from the head of a spillway channel at x = 0, computed upstream from x = 300.
    const std::string spillway = "6 0 .2 0 10 0 1.5 0 .0008 .015 300 ";
    expect_cases({
        // The scheme spills the last of the 90 ft³/s at x = 30.7604, where Y = 3.0170. (With the outflow integrated
        // exactly in place of the trapezoidal rule over steps of 6 ft, 30.568 and 3.021.)
        {.title = "over a side weir",
         .problem = {"SWEIRPRO", "6 1e-6 6 2.8 90 .013 .0006 6 1 0 40 2.0 .6 32.2"},
         .exit_code = 1,
         .shows = {"{30.000} {3.016} {2.502}", "{30.760~0.001} {3.017} {0.000} {3.292}"},
         .lacks = {"{36.000} {} {}", "Stop"},
         .complaint = "ends at x = {30.760~0.001}, " + dry},
        {.title = "over a side weir, between the rows",
         .problem = {"SIDEWEIR", "6 1e-6 6 2.8 90 .013 .0006 6 1 6 1 0 40 2.0 .6 32.2 4"},
         .exit_code = 1,
         .shows = {"{24.0} {3.003} {22.04}", "{30.8} {3.017} {0.00}"},
         .lacks = {"{36.0} {} {}"},
         .complaint = dry},
        {.title = "over a side weir, at once",
         .problem = {"SWEIRPRO", "6 1e-6 6 2.8 0 .013 .0006 6 1 0 40 2.0 .6 32.2"},
         .exit_code = 1,
         .shows = {"{0.000} {2.800} {0.000}"},
         .lacks = {"{6.000} {} {}"},
         .complaint = "ends at x = 0, " + dry},
        {.title = "still water in a pool above the crest, which spills nothing",
         .problem = {"SWEIRPRO", "6 1e-6 6 2.8 0 .013 .0006 6 1 0 40 3.0 .6 32.2"},
         .shows = {"{42.000} {2.8252} {0.000}", "Stop"}},
        {.title = "LINQFLOW beyond FL",
         .problem = {"LINQFLOW", withdrawal + "800 32.2"},
         .exit_code = 1,
         .shows = {"{500.} {8.226} {0.0}"},
         .lacks = {"{600.} {}"},
         .complaint = "ends at x = 500, " + dry},
        {.title = "SPILLOUT beyond FL",
         .problem = {"SPILLOUT", withdrawal + "800 32.2"},
         .exit_code = 1,
         .shows = {"{500.} {8.324} {0.0}"},
         .lacks = {"{600.} {}"},
         .complaint = dry},
        {.title = "LINQFLOW to FL",
         .problem = {"LINQFLOW", withdrawal + "500 32.2"},
         .shows = {"{500.} {8.226} {0.0}", "Stop"}},
        {.title = "a bulk outflow",
         .problem = {"LATGVF", "6 1e-6 100 4 100 .015 .0008 10 0 1.5 0 0 1000 32.2\ny\n1 -.2 0"},
         .exit_code = 1,
         .shows = {"{500.000} {4.428} {} {} {0.00} {0.00}"},
         .lacks = {"{600.000} {}"},
         .complaint = "ends at x = 500, " + dry},
        {.title = "a bulk outflow that runs out in the last whole step, beyond XEND",
         .problem = {"LATGVF", "6 1e-6 100 4 90 .015 .0008 10 0 1.5 0 0 420 32.2\ny\n1 -.2 0"},
         .shows = {"{400.000} {}", "{450.000} {} {} {} {0.00} {0.00}", "Stop"},
         .lacks = {"{500.000} {}"}},
        {.title = "LATINFLO, between the rows",
         .problem = {"LATINFLO", outflow},
         .exit_code = 1,
         .shows = {"{450.0} {4.421} {10.00}", "{500.0} {4.462} {0.00} {0.000}"},
         .lacks = {"{600.0} {}"},
         .complaint = "ends at x = 500, " + dry},
        {.title = "SIDEFLOW, between the rows",
         .problem = {"SIDEFLOW", outflow},
         .exit_code = 1,
         .shows = {"{500.0} {4.462} {0.00} {0.000}"},
         .lacks = {"{600.0} {}"},
         .complaint = dry},
        {.title = "beyond the head of a spillway channel",
         .problem = {"LATINFLO", spillway + "-100 -75 4 32.2"},
         .exit_code = 1,
         .shows = {"{0.0} {3.791} {0.00}"},
         .lacks = {"{-75.0} {}"},
         .complaint = "ends at x = 0, " + dry},
        {.title = "to the head of a spillway channel",
         .problem = {"LATINFLO", spillway + "0 -75 4 32.2"},
         .shows = {"{0.0} {3.791} {0.00}"}},
    });
}

// A channel closed at x = 0 runs dry there, in the closed form x = -Q0/q, and not a rounding error away from it.
TEST(Lateral, AClosedEndRunsDryAtItsOwnStation) {
    const std::string inflow = "6 0 .6 1.5 5 0 1 0 .0015 .015 100 -20 -15 3 32.2";
    const std::string complaint = "the march ends at x = 0, where the discharge falls to 0";
    expect_cases({
        {.title = "LATINFLO",
         .problem = {"LATINFLO", inflow},
         .exit_code = 1,
         .shows = {"{10.0} {} {6.00}", "0.0 {} 0.00 0.000"},
         .complaint = complaint},
        {.title = "SIDEFLOW",
         .problem = {"SIDEFLOW", inflow},
         .exit_code = 1,
         .shows = {"0.0 {} 0.00 0.000"},
         .complaint = complaint},
        {.title = "LATGVF",
         .problem = {"LATGVF", "6 1e-6 -15 3 0 .015 .0015 5 0 1 0 100 -20 32.2\ny\n1 .6 0"},
         .exit_code = 1,
         .complaint = complaint},
    });
}

TEST(Lateral, NoRowLiesBeyondTheStationWhereTheFlowTurnsCritical) {
    // Subcritical flow, computed upstream in a widening channel that loses water, turns critical at x = -2.296
    // (the profile traced in double precision through its critical point). A long step leaped over it.
    expect_cases({{.problem = {"LATGVF", "6 1e-4 -36.29 5.117 32.94 .02418 .04616 2.143 .007817 0 -.002649 33.95 "
                                         "-74.92 9.81\nY\n1 -.04822 0"},
                   .exit_code = 1,
                   .shows = {"{33.950} {5.117}"},
                   .lacks = {"{-2.340} {}"},
                   .complaint = "cannot get past {-2.296~0.01}"}});
}

TEST(Lateral, ProgramsWarnOfAStartAtTheCriticalDepth) {
    // Yc = 1.04238822 in a chute 3 m wide; integrated from Yc in double precision, the depth at x = 20
    // is 1.7385. The weirs lie above the water. From Yc LATGVF and SWEIRPRO gave 2.326, SIDEWEIR in a chute
    // that widens to 4 m 2.041 in place of 1.846, and SIDEFLOW 436231, without a word. With 10 m³/s withdrawn
    // over 100 m, the denominator vanishes at 2.41148 in LINQFLOW and 3.00406 in SPILLOUT, which gave 5.175
    // and 1.570 at x = 50 in place of 5.0535 and 5.6701. A weir 0.95 m high with Cd = 0.05 spills 0.05 m³/s
    // over 5.058 m, above the overfall of a channel 3 m wide with a slope of 0.0001; from YB = Yc SWLENGTH
    // found 4.72 m.
    const std::string chute = "6 1e-5 10 1.0423882 10 .015 .02 3 ";
    const std::string withdrawal = " 10 .015 .02 0 50 9.81";
    const std::pair<Problem, Lines> cases[] = {
        {{"LATGVF", chute + "0 0 0 0 20 9.81\nN"}, {"{0.000} {1.042}", "Stop"}},
        {{"SWEIRPRO", chute + "0 0 20 5 .6 9.81"}, {"{0.000} {1.042}", "Stop"}},
        {{"SIDEWEIR", chute + "0 4 0 0 20 5 .6 9.81 1"}, {"{0.0} {1.042}", "Stop"}},
        {{"SIDEFLOW", "6 10 0 0 3 0 0 0 .02 .015 0 20 10 1.0423882 9.81"}, {"{0.0} {1.042}"}},
        {{"LINQFLOW", "6 1e-5 100 10 2.411483" + withdrawal}, {"{0.} {2.411}", "Stop"}},
        {{"SPILLOUT", "6 1e-5 100 10 3.0040589" + withdrawal}, {"{0.} {3.004}", "Stop"}},
        {{"SWLENGTH", "6 1e-5 -.1 1.0423882 10 10.05 .015 .0001 3 0 3 0 10 .95 .05 9.81 1000 20 .005"},
         {"needed= {}", "{0.0} {}"}},
    };
    for (const auto& [problem, rows] : cases)
        expect_cases({{.problem = problem,
                       .exit_code = 1,
                       .shows = rows,
                       .complaint = problem.program == "SPILLOUT" ? "is the depth at which 1 - 3 Fr² vanishes"
                                                                  : "is the critical depth"}});
    expect_cases(
        {{.title = "SWLENGTH 0.1 % above Yc",
          .problem = {"SWLENGTH", "6 1e-5 -.1 1.0434306 10 10.05 .015 .0001 3 0 3 0 10 .95 .05 9.81 1000 20 .005"},
          .shows = {"needed= {5.06}"}}});
    expect_cases({{.title = "1 % above the depth at which 1 - 3 Fr² vanishes",
                   .problem = {"SPILLOUT", "6 1e-5 100 10 3.04" + withdrawal},
                   .shows = {"{50.} {5.671}", "Stop"}}});
}

TEST(Lateral, NothingSpillsBelowTheCrest) {
    expect_cases({
        {.problem = {"SWEIRPRO", "6 1e-5 -20 3.3 150 .014 .003 10 1 200 0 3 .6 32.2"},
         .shows = {"{100.000} {2.930} {165.304} {0.000}", "{0.000} {2.613} {165.304} {0.000}"}},
        {.problem = {"SWLENGTH", "6 1e-5 -1 3 200 300 .014 .0006 12 1 12 1 30 3.5 .6 32.2 5 20 .01"},
         .exit_code = 1,
         .lacks = {"Length of side weir"},
         .complaint = "spills no more"},
    });
}

TEST(Lateral, FindsTheLengthOfAWeir) {
    expect_cases({
        {.title = "no multiple of the step",
         .problem = {"SWLENGTH", "6 1e-5 -2.5 4.5 200 300 .014 .0006 12 1 12 1 30 3.5 .6 32.2 5 20 .005"},
         .shows = {"needed= {35.65}", "{0.0} {4.319} {300.00} {2.3803} {0.406}"},
         .lacks = {"Did not converge"}},
        {.title = "short, in a sharp contraction",
         .problem = {"SWLENGTH", "6 1e-5 -.25 4.5 100 130 .014 .0006 12 1 3 0 10 3.5 .6 32.2 6 20 .005"},
         .shows = {"needed= {4.15}", "{1.1} {5.306} {121.00}"},
         .lacks = {"Did not converge"}},
        // Fr² = 0.95 and 0.84 at the end of the weir, where the profile bends sharply.
        {.title = "from a depth near the critical, in short steps",
         .problem = {"SWLENGTH", "6 1e-5 -5 2.8 300 330 .014 .0006 12 1 10 1 30 2.4 .6 32.2 1 20 .001"},
         .shows = {"needed= {17.15~0.005}", "{12.1} {3.046~0.0005} {306.20~0.01} {1.6667~0.0005}",
                   "{0.0} {3.170~0.0005}"}},
        {.title = "from a depth near the critical, in one long step",
         .problem = {"SWLENGTH", "6 1e-5 -25 2.9 300 320 .014 .0006 12 1 10 1 30 2.4 .6 32.2 1 20 .001"},
         .shows = {"needed= {10.96~0.005}", "{0.0} {3.2496~0.001} {320.00} {2.5136~0.001}"}},
        {.title = "but not in one pass",
         .problem = {"SWLENGTH", "6 1e-5 -1 4.5 200 300 .014 .0006 12 1 12 1 10 3.5 .6 32.2 5 1 .005"},
         .exit_code = 1,
         .shows = {"Did not converge", "needed="},
         .complaint = "has not settled"},
    });
}

TEST(Lateral, TablesEndAtTheRightStation) {
    const std::string decimal_steps = "6 .5 .4 1 2 0 .5 0 .002 .014 9 0 -.6 1.2 9.81";
    expect_cases({
        {.problem = {"LATINFLO", decimal_steps}, .shows = {"{0.0} {1.238} {0.50} {0.049}"}},
        {.problem = {"SIDEFLOW", decimal_steps}, .shows = {"{0.0} {1.238} {0.50} {0.049}"}},
        {.title = "the last average covers a shorter length",
         .problem = {"SIDEWR3", "6 1e-5 .01 400 .014 .0005 10 1 10 1 22.5 3.5 .4 32.2 10\n300 4.4 4.6"},
         .shows = {"{0.00} {4.359} {71.649} {2.623} betw. {2.50} & {0.00}"}},
    });

    const auto rows = numeric_rows(run({"LINQFLOW", "6 1e-5 1000 -300 8.787 130 .013 .0003 1000 0 32.2"}).screen);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[1][0], 0);
    EXPECT_NEAR(rows[1][1], 8, 0.002);
}

TEST(Lateral, LateralqIntegratesEachReachByItself) {
    expect_cases({
        {.title = "the inflow acts in a zone of constant section",
         .problem = {"LATERALQ",
                     reservoir(".014 .0006 10 1.5 800 .015 .0005 10 1.5 1000 12 100", "1 3", "280 4.8 5.2\n0")},
         .shows = {"Q = {268.39} Y1 = {4.82} Y2 = {5.20} QE = {388.39}"},
         .lacks = {"{1900~0.1} {}"}},
        {.title = "a long step does not jump over a short zone",
         .problem = {"LATERALQ",
                     reservoir(".014 .0006 10 1.5 1900 .015 .0005 14 1.5 1800 12 30", "1 3", "300 4.7 5.3\n700")},
         .shows = {"{1630.0000} {4.6878}", "{-470.0000} {4.5318}"}},
        {.title = "with the momentum of the inflow",
         .problem = {"LATERALQ", reservoir(widening, "3 3", "280 4.8 5.2\n0")},
         .shows = {"Q = {205.85}"}},
        // Fr² = 0.95 at the end, where the profile bends sharply: a first step of 77 ft there misjudges its
        // error.
        {.title = "a depth near the critical at the downstream end",
         .problem = {"LATERALQ",
                     "5 6\n1e-6 .05 .014 .0006 14 1.5 500 .015 .0005 10 1 600 12 250 .0008 5 .6 32.2 .15 "
                     ".1 4 4 0 3 3\n250 4.8 4\n77"},
         .shows = {"Q = {396.32~0.01}", "{1273.0000} {4.5157~0.0005}", "{1196.0000} {4.7160~0.0005}"}},
    });
}

// The equations hold for flow downstream only: from this guess the iteration once ended on a flow into the
// reservoir.
TEST(Lateral, LateralqRefusesAGuessOfAFlowIntoTheReservoir) {
    expect_cases({{.problem = {"LATERALQ", reservoir(widening, "1 3", "-250 4.8 5.2\n0")},
                   .exit_code = 1,
                   .complaint = "Q must be above 0, but is -250"}});
}

TEST(Lateral, PoorGuessesAreNamedAsGuesses) {
    const std::string weir = "6 1e-5 .01 400 .014 .0005 12 1.5 10 1 24 3.5 .4 32.2 6\n";
    expect_cases({
        leads_nowhere({"LATERALQ", reservoir(widening, "1 1", "250 4.8 1\n0")}, "the integration cannot get past",
                      "the guesses lead nowhere: the profile from Y2 most likely turns critical"),
        leads_nowhere({"SIDEWR3", weir + "300 4.7 1"}, "the profile does not reach x = 24",
                      "the guesses lead nowhere: the profile along the weir from Yo2 most likely turns critical"),
        {.problem = {"SIDEWR3", weir + "-300 4.7 4.8"}, .exit_code = 1, .complaint = "Qd must be above 0"},
        leads_nowhere({"SWLENGTH", "6 1e-5 -1 4.5 200 290 .014 .0006 12 1 8 .5 2000 3.5 .6 32.2 10 20 .005"},
                      "the integration cannot get past", "the estimate Est.L leads nowhere"),
        leads_nowhere({"SWLENGTH", "6 1e-5 -1 4.5 200 290 .014 .0006 12 1 8 .5 200 3.5 .6 32.2 10 20 .005"},
                      "no length is found", "Try a shorter Est.L"),
        {.problem = {"SIDEWR3", weir + "300 0 4.8"}, .exit_code = 1, .complaint = "Y1 must be above 0"},
    });
}

TEST(Lateral, LateralqReadsAndWritesNamedFiles) {
    const std::string data = "1e-6 .05 " + widening + " .0008 5 1.2 32.2 .15 .1 5.2 4 45 2 2\n";
    const Problem problem{"LATERALQ", "2 3\ncanal  \n", {}, {{"canal", data + "results\n300 4.7 5.2\n500\n"}}};
    const Lines results{"Q = {312.82} Y1 = {4.75} Y2 = {5.18} QE = {432.82}", "{850.0000} {5.0027}"};
    expect_cases({
        {.problem = problem, .shows = results, .lacks = {"GIVE"}},
        {.problem = problem, .output = "results", .shows = results},
        {.problem = {"LATERALQ", "2 6\nmissing\n"}, .exit_code = 1, .complaint = "cannot read missing"},
        {.problem = {"LATERALQ", "2 3\ncanal\n", {}, {{"canal", data + "canal\n300 4.7 5.2\n500\n"}}},
         .exit_code = 1,
         .output = "canal",
         .shows = {"300 4.7 5.2"},
         .complaint = "will not write to canal"},
    });
}

TEST(Lateral, RefusesDataByName) {
    const std::pair<Problem, const char*> cases[] = {
        {{"LATGVF", "6 1e-5 100 5 500 .014 .0005 12 0 1.5 0 400 0 32.2\nn"}, "DELX = 100 does not lead"},
        {{"LATGVF", "6 1e-5 100 5 50 .014 .0005 3 -.02 1.5 0 0 400 32.2\nn"}, "width is negative at x = 200"},
        {{"SIDEWEIR", "6 1e-5 -1 4.5 200 .014 .0006 12 1 8 .5 40 0 3.5 .6 32.2 0"}, "MPRT must be at least 1"},
        {{"SWLENGTH", "6 1e-5 1 4.5 200 290 .014 .0006 12 1 8 .5 20 3.5 .6 32.2 10 20 .005"},
         "DELX must be below 0"},
        {{"SWLENGTH", "6 1e-5 -1 4.5 200 200 .014 .0006 12 1 8 .5 20 3.5 .6 32.2 10 20 .005"},
         "QSTART must be above QB"},
        {{"SPILLOUT", "6 1e-5 0 200 9 150 .014 .0004 0 800 32.2"}, "FL must not be 0"},
        {{"LINQFLOW", "6 1e-6 500 100 7 90 .014 .001 600 800 32.2"}, "discharge at x = 600 is -18"},
        {{"LATINFLO", "6 -10 .2 0 10 0 1.5 0 .0008 .015 0 300 75 4 32.2"}, "discharge at x = 0 is -10"},
        {{"SWEIRPRO", "6 1e-6 6 2.8 -5 .013 .0006 6 1 0 40 3.0 .6 32.2"}, "QB must not be negative"},
        {{"SIDEFLOW", "6 20 4 0 12 0 .5 0 .004 .014 120 0 0 6 32.2"}, "DX must not be 0"},
        {{"SIDEWR3", "6 1e-5 .01 400 .014 .0005 12 1.5 10 1 24 3.5 .4 32.2 0"}, "PRNT must be at least 1"},
    };
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.problem = problem, .exit_code = 1, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
