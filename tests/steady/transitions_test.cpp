// The figures are those of the energy equation dH/dx = -Sf, integrated in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// Draws one ruled line of a table: rule(9, 40) is 9 blanks, 40 dashes and the newline, all of
// which count because the tables are compared whole.
std::string rule(std::size_t indent, std::size_t length) {
    return std::string(indent, ' ') + std::string(length, '-') + '\n';
}

TEST(Transitions, WriteTheirTablesColumnForColumn) {
    // First rows can be worked by hand. TAPERPRO starts 5 deep in a width of 20 with side slope 1,
    // so A = (20 + 5) * 5 = 125, V = 400 / 125 = 3.2 and E = 5 + 3.2^2 / 64.4 = 5.159. BEDPROF's
    // table covers only x = 100 to 200, and its slope is carried on outside: the bed is 10.000 at
    // 0 and 10.500 at -500. That is the canal of the TRNPROF case, hence the same depths.
    const std::tuple<const char*, const char*, std::string> cases[] = {
        {"TAPERPRO", "3 1e-6 100 5 400 .014 .001 10 1 20 1 100 200 32.2", // starts at x = L, so with B2
         "    100.     5.000     5.159    331.42\n"
         "    200.     5.174     5.249    474.96\n"},
        {"TRANSGVF", "si 3 1e-6 -20 2 20 .014 .001 4 1 6 1 40 20",
         "\nSOLUTION TO GRADUALLY VARIED FLOW WITH\n"
         "Q=     20.00, So=  0.001000, n= 0.0140\n"
         " B1=     4.0,   m1=    1.00\n"
         " B2=     6.0, m2=    1.00\n" +
             rule(0, 41) + "       x         Y         E         M\n" + rule(0, 41) +
             "       40.0     2.000     2.142     14.06\n"
             "       20.0     2.028     2.128     15.92\n"},
        {"TRNPROF", "'ES' 3 1e-6 0 -500 7 400 .014 .001 4 0 10 1.5 0 -500 0", // no transition
         "0 SOLUTION TO GRADUALLY VARIED FLOW WITH\n"
         " Q=    400.00 SO=  0.001000 n= 0.0140\n"
         " B1=     4.0 m1=    0.00\n"
         " B2=   10.00 m2=    1.50\n" +
             rule(9, 40) + "           DIST.     DEPTH       E         M\n" + rule(9, 40) +
             "           0.000     7.000     7.121     451.1\n"
             "        -500.000     6.533     6.682     391.3\n"},
        {"TRNPROFE", "3 1e-6 -40 -40 4.7 440 .013 .0017 10 0 15 .5 100 60 50",
         "         100.000     4.700     6.061\n"
         "          60.000     5.671     6.024\n"},
        {"BEDPROF", "3 1e-6 -500 7 400 .014 10 1.5 0 -500 32.2\n2 100 9.9 200 9.8", // beyond the table
         "      0.    10.000     7.000    17.121     7.121   451.127\n"
         "   -500.    10.500     6.533    17.182     6.682   391.271\n"},
        {"SLOPTRNA", "3 1e-6 60 20 10 1 260 .014 .0115 5 0 60",
         rule(1, 60) + "        x         z         y         b         H         A\n" + rule(1, 60) +
             "      0.000     0.000     5.000    20.000     5.067    125.00\n"
             "     60.000     0.475     3.835    10.000     5.024     38.35\n"},
        {"SLOPTRNC", "3 1e-6 -60 16 2 10 .5 350 .014 .006 5 0 60 60 0", // starts at XEND, so with B2
         rule(1, 70) + "        x         z         y         b         m         H         A\n" + rule(1, 70) +
             "     60.000     0.000     4.640    10.000     0.500     5.222     57.16\n"
             "      0.000     1.337     3.663    16.000     2.000     5.261     85.43\n"},
        {"SLOPTRND", "70000 1e-6 40 12 9 1.5 250 .015 .012 4.5 0 40",
         "      0.000     0.000     4.500    12.000     4.636\n"
         "     40.000    -0.493     4.513     9.000     4.608\n"},
    };
    // The appended line names the output file, whose text must match to the character, so a
    // shifted column fails even where the figures are right.
    for (const auto& [program, input, table] : cases)
        EXPECT_EQ(run({program, input + std::string("\ntable")}).text("table"), table) << program;
}

// In double precision 0.7 + 0.7 + 0.7 comes to just under 2.1, so a bare comparison with X1 would
// take one more short step, to 2.8. The last case holds the change to DELX2 at 2.1, which puts the
// next row at 12.1.
TEST(Transitions, EndAtX1WhereverTheRowsFall) {
    // Rows go by DELX1 until one reaches or passes X1, and by DELX2 from that row on. From 100
    // with steps of -40 and -50 and X1 = 50 they fall at 60, 20 and -30, so the last may overshoot
    // XEND. The taper moved by 50000 must give the same 5.673 at 80 from its start.
    expect_cases({
        {.title = "X1 inside a step",
         .problem = {"TRNPROF", "'ES' 6 1e-6 -20 -20 4.7 440 .013 .0017 10 0 15 .5 100 0 50"},
         .shows = {"{60.000} {5.671} {6.025} {314.6}", "{40.000} {5.706} {5.996} {334.2}", "{0.000} {5.641}"}},
        {.title = "the same far from x = 0",
         .problem = {"TRNPROF", "'ES' 6 1e-6 -40 -40 4.7 440 .013 .0017 10 0 15 .5 50100 50020 50050"},
         .shows = {"{50020~0.01} {5.673} {5.967}"}},
        {.title = "DELX2 starts from the row beyond X1",
         .problem = {"TRNPROFE", "6 1e-6 -40 -50 4.7 440 .013 .0017 10 0 15 .5 100 0 50"},
         .shows = {"{20.000} {5.673} {5.967}", "{-30.000} {5.591} {5.895}", "Stop"}},
        {.title = "DELX1 is not used where X1 lies behind the start",
         .problem = {"TRNPROFE", "6 1e-6 0 -500 7 400 .014 .001 20 0 10 1.5 0 -500 100"},
         .shows = {"{-500.000} {6.533} {6.682}"}},
        {.title = "downstream",
         .problem = {"TRNPROF", "'SI' 6 1e-6 10 25 1 20 .014 .015 4 0 6 .5 0 90 40"},
         .shows = {"{10.000} {0.794} {2.323}", "{40.000} {0.541}", "{65.000} {0.554}", "{90.000} {0.563}"}},
        {.title = "steps of 0.7 reach X1 = 2.1",
         .problem = {"TRNPROF", "'SI' 6 1e-6 .7 10 1 20 .014 .015 4 0 4.2 0 0 10 2.1"},
         .shows = {"{2.100} {} {} {}", "{12.100} {} {} {}"},
         .lacks = {"{2.8~0.001} {} {} {}"}},
    });
}

TEST(Transitions, AChokeIsAFailure) {
    // The tapers narrow from 16 at x = 100 to 4 at x = 0. At 60 the width is 11.2 and E = 5.386.
    // At 40 it is 8.8, where the critical depth is about 4.0 and the least energy 1.5 * 4.0 = 6.0,
    // more than the flow has, so no row can exist there. The hump is 2 high at x = 50 but the bed
    // is 0 at both ends of the single step, so looking at the ends alone would miss it.
    expect_cases({
        {.problem = {"TAPERPRO", "6 1e-6 -20 5 400 .014 .001 4 0 16 0 100 0 32.2"},
         .exit_code = 1,
         .shows = {"{60} {4.329} {5.386}", "INCR"},
         .lacks = {"{40~0.01} {} {} {}", "Stop"}},
        {.problem = {"TRANSGVF", "ES 6 1e-6 -20 5 400 .014 .001 16 0 4 0 100 0"},
         .exit_code = 3,
         .shows = {"{60.0} {4.329} {5.386}", "DID NOT CONVERGE"},
         .lacks = {"{40~0.01} {} {} {}"},
         .complaint = "does not reach x = 40"},
        {.problem = {"TRNPROF", "'ES' 6 1e-6 -20 -20 5 400 .014 .001 16 0 4 0 100 0 0"},
         .exit_code = 1,
         .shows = {"{60.000} {4.329} {5.386}", "ERROR TERMINATION {0} {-3}"},
         .lacks = {"{40~0.01} {} {} {}", "Stop"}},
        {.problem = {"TRNPROFE", "6 1e-6 -20 -20 5 400 .014 .001 16 0 4 0 100 0 0"},
         .exit_code = 1,
         .shows = {"ERROR TERMINATION {0} {-3}", "Stop"}},
        {.title = "on a hump",
         .problem = {"BEDPROF", "6 1e-6 -100 4 400 .014 10 1.5 100 0 32.2\n3 0 0 50 2 100 0"},
         .exit_code = 1,
         .lacks = {"{0~0.01} {} {} {} {} {}", "Stop"},
         .complaint = "cannot get past"},
    });
}

TEST(Transitions, OdesolProgramsWarnOfAStartAtTheCriticalDepth) {
    // Yc = 1.04238822 in a chute 3 m wide. Integrated from Yc in double precision, the depth at x = 20 is 1.7385
    // where the chute stays 3 m wide and 1.8460 where it widens to 4 m; from Yc TAPERPRO gave 2.649 and 3.579, and
    // BEDPROF 139.26, without a word.
    const std::string widening = "6 1e-5 20 YB 10 .015 .02 3 0 4 0 0 20 9.81";
    // Puts a starting depth in place of the letters YB. The input is taken by value, so the
    // original string stays whole for the next case.
    const auto starting_at = [](std::string input, const std::string& YB) {
        return input.replace(input.find("YB"), 2, YB);
    };
    // Yc is (q^2 / g)^(1/3) with q = 10 / 3, that is (11.111 / 9.81)^(1/3) = 1.0424. The starting
    // row is still printed before the complaint. From 1.05 the run must reach its end, at the same
    // 1.846 as the integration from Yc.
    expect_cases({
        {.problem = {"TAPERPRO", starting_at(widening, "1.0423882")},
         .exit_code = 1,
         .shows = {"{0.} {1.042}", "Stop"},
         .complaint = "YB = 1.04239 is the critical depth"},
        {.problem = {"BEDPROF", "6 1e-5 20 1.0423882 10 .015 3 0 0 20 9.81\n2 0 .4 20 0"},
         .exit_code = 1,
         .shows = {"{0.} {0.400} {1.042}", "Stop"},
         .complaint = "YB = 1.04239 is the critical depth"},
        {.title = "1 % above Yc",
         .problem = {"TAPERPRO", starting_at(widening, "1.05")},
         .shows = {"{20.} {1.846}", "Stop"}},
    });
}

// Four steps of 23.96 end at 95.84, only 0.013 beyond the critical station, so the fourth row,
// which would print as 96, is the one that must be missing.
TEST(Taperpro, NoRowLiesBeyondTheStationWhereTheFlowTurnsCritical) {
    // Supercritical flow in a widening taper turns critical at x = 95.827 (the profile traced in double precision
    // through its critical point). A long step leaped over it to a row at 96.
    expect_cases({{.problem = {"TAPERPRO", "6 1e-4 23.96 .3599 9.527 .01391 .0004978 4.028 1.5 5.598296 .6758822 0 "
                                           "143.8 9.81"},
                   .exit_code = 1,
                   .shows = {"{24.} {0.419}", "{48.} {0.481}", "{72.} {0.549}"},
                   .lacks = {"{96.} {}"},
                   .complaint = "cannot get past {95.827~0.01}"}});
}

TEST(Transgvf, KeepsToItsStartingDepthAndItsDirection) {
    // At 1.8 the flow is supercritical with E of about 6.55, an energy it would also have some 6.4
    // deep. A row at that depth would look plausible, so no row at all is allowed. In the second
    // case DELX is positive although XEND = 0 lies the other way: a row at 200 is written, but
    // none at 300.
    expect_cases({
        {.title = "1.8 is not swapped for its alternate depth",
         .problem = {"TRANSGVF", "ES 6 1e-5 -20 1.8 400 .014 .001 10 1.5 14 2 100 0"},
         .exit_code = 3,
         .lacks = {"{} {} {} {}"},
         .complaint = "YB = 1.8"},
        {.title = "downstream it takes one step",
         .problem = {"TRANSGVF", "ES 6 1e-6 100 7 400 .014 .001 10 1.5 10 1.5 100 0"},
         .shows = {"{200.0} {7.094} {7.210}"},
         .lacks = {"{300~0.01} {} {} {}"}},
    });
}

TEST(Bedprof, StartsInsideItsTableAndSeesAShortRamp) {
    // The drop from 9.25 to 8.75 between x = 580 and 590 lies wholly inside the step from 1000 to
    // 500, so rows alone would not show it. The start lies between two points and its bed is
    // interpolated: 8.75 - 1.85 * 910 / 1410 = 7.556.
    expect_cases(
        {{.problem = {"BEDPROF", "6 1e-5 -500 6.5 200 .015 10 1 1500 0 32.2\n4 0 10 580 9.25 590 8.75 2000 6.9"},
          .shows = {"{1500} {7.556} {6.500} {14.110}", "{500} {9.353} {4.725} {14.207}"}}});
}

TEST(Transitions, HoldTheNormalDepthOverLongSteps) {
    // Supercritical flow down a steep chute settles within a few feet to Yn = 0.6186 ft, E = 1.953 ft. Beyond that
    // every trial step passes the test of accuracy, however long, unless it is kept short enough to be stable.
    const std::string chute = "120 0.025 0.05 20 1.5 20 1.5 0";
    // The normal depth is approached from below (0.45 and 0.4) and from above (0.8). BEDPROF takes
    // the same slope from its table, 75 / 1500 = 0.05, so at x = 300 the bed is 60 and the total
    // head 61.953.
    expect_cases({
        {.problem = {"TAPERPRO", "6 1e-5 150 0.45 " + chute + " 900 32.2"},
         .shows = {"{150} {0.619} {1.953}", "{300} {0.619} {1.953}", "{600} {0.619} {1.953}", "{900} {0.619}"}},
        {.problem = {"TAPERPRO", "6 1e-6 300 0.8 " + chute + " 1500 32.2"},
         .shows = {"{300} {0.619} {1.953}", "{600} {0.619} {1.953}", "{1500} {0.619} {1.953}"}},
        {.problem = {"BEDPROF", "6 1e-5 300 0.4 120 0.025 20 1.5 0 1500 32.2\n2 0 75 1500 0"},
         .shows = {"{300} {60.000} {0.619} {61.953}", "{600} {45.000} {0.619}", "{1500} {0.000} {0.619} {1.953}"}},
    });
}

TEST(DesignedBed, FollowsItsWallsAndItsSurface) {
    // Here the water surface is given and the bed follows from it: z + y = 5 - slope * (x - XBEG).
    // At 210 that is 5 - 0.008 * 10 = 4.920 = 0.406 + 4.514. SLOPTRNA's walls are curved: a
    // quarter of the way from 14 to 10 the width is 13.5, where straight walls would give 13.
    expect_cases({
        {.title = "away from x = 0",
         .problem = {"SLOPTRNA", "6 1e-6 10 14 10 1.5 300 .015 .008 5 200 240"},
         .shows = {"{210.000} {0.406} {4.514} {13.500} {5.119}", "{230.000} {-0.329} {5.089} {10.500} {5.110}"}},
        {.title = "widening",
         .problem = {"SLOPTRNB", "6 1e-6 10 8 12 2 300 .013 .006 5 0 40"},
         .shows = {"{20.000} {0.146} {4.734} {10.000} {5.167}", "{40.000} {-0.171} {4.931} {12.000} {5.159}"}},
        {.title = "a surface that rises by more than the velocity head",
         .problem = {"SLOPTRNB", "6 1e-6 10 8 12 2 300 .013 -.007 5 0 40"},
         .exit_code = 1,
         .lacks = {"{30~0.01} {} {} {} {}", "Stop"},
         .complaint = "cannot get past {24.4~0.4}"},
    });
}

TEST(Transitions, RefuseDataByName) {
    // Ends with a newline because the bed table follows, headed by its number of points.
    const std::string canal = "6 1e-6 -500 7 400 .014 10 1.5 0 -500 32.2\n";
    // TAPERPRO's width is 14 + (8 - 14) * x / L with L = |XEND - XBEG| = 100, so at x = 1000 it
    // would be 14 - 60 = -46. SLOPTRNC's surface falls from 5 by 0.1 * 60 to -1, under a bed at 0.
    // TRANSGVF's taper runs from XBEG to x = 0, so with XBEG = 0 it has no length.
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"TAPERPRO", "6 1e-6 -30 5 400 .014 .001 8 1 14 2 100 100 32.2", "XEND must differ from XBEG"},
        {"TAPERPRO", "6 1e-6 -30 5 400 .014 .001 14 1 8 2 1000 900 32.2", "leaves a bottom width of {-46}"},
        {"TRANSGVF", "ES 6 1e-5 -20 4.8 400 .014 .001 10 1 16 2 0 -100", "XBEG must not be 0"},
        {"TRNPROF", "'ES' 6 1e-6 0 -20 4.7 440 .013 .0017 10 0 15 .5 0 100 50", "DELX1 must not be 0"},
        {"TRNPROFE", "6 1e-6 20 -20 4.7 440 .013 .0017 10 0 15 .5 100 0 50", "DELX1 must be negative"},
        {"TRNPROFE", "6 1e-6 -20 20 4.7 440 .013 .0017 10 0 15 .5 100 0 50", "DELX2 must be negative"},
        {"BEDPROF", canal + "31", "must be from 2 to 30"},
        {"BEDPROF", canal + "3 0 10 50 9 50 8", "must increase"},
        {"SLOPTRNB", "6 1e-6 10 8 12 2 300 .013 .006 5 40 40", "XEND must be above XBEG"},
        {"SLOPTRNB", "6 1e-6 -10 8 12 2 300 .013 .006 5 0 40", "DELX must be above 0"},
        {"SLOPTRNC", "6 1e-6 -15 16 2 10 .5 350 .014 .1 5 0 60 60 0", "below the bed at x = 60"},
    };
    // A refusal has to come before the first row of the table, hence the ban on any line of three
    // figures.
    for (const auto& [program, input, complaint] : cases)
        expect_cases(
            {{.problem = {program, input}, .exit_code = 1, .lacks = {"{} {} {}"}, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
