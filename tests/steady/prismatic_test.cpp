// The figures are those of the energy equation dH/dx = -Sf, integrated in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

TEST(Prismatic, WritesItsTableToAFileColumnForColumn) {
    const Outcome outcome = run({"PROFTRAP", "3 1e-6 -700 7 400 .014 .001 10 1.5 0 -600 32.2", {"profile"}});
    EXPECT_EQ(outcome.screen, "GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND,g\nStop - Program terminated.\n");
    EXPECT_EQ(outcome.text("profile"), "           0.000     7.000      451.13\n"
                                       "        -700.000     6.350      369.71\n");
}

TEST(Prismatic, ProfilesEndWhereTheFlowCannotGoOn) {
    expect_cases({
        {.title = "critical depth at x = 449",
         .problem = {"PROFTRAP", "6 1e-5 150 2 950 .015 .0016 20 1.5 0 900 32.2"},
         .exit_code = 1,
         .shows = {"{300.000} {2.955} {488.45}", "INCR"},
         .lacks = {"{450~0.01} {} {}", "Stop"},
         .complaint = "cannot get past {449~1}"},
        {.title = "the same in its own words",
         .problem = {"PROFMOM", "1e-5 150 2 950 .015 .0016 20 1.5 0 900 32.2"},
         .exit_code = 1,
         .shows = {"{300.000} {2.955} {488.45}", "incr"},
         .lacks = {"{450~0.01} {} {}"}},
        {.title = "too many steps give no row",
         .problem = {"PROFMOM", "1e-5 1e6 .03 .3 .02 .05 2 0 0 1e6 9.81"},
         .exit_code = 1,
         .shows = {"allowable increments exceeded"},
         .lacks = {"{1000000} {} {}"},
         .complaint = "the most that one output step may take: take a shorter output step"},
        {.title = "normal depth at 3.951",
         .problem = {"DEPTHSTP", "6 1e-5 -.5 0 400 .014 .001 10 1.5 5.75 3.25"},
         .exit_code = 1,
         .shows = {"{4.250} {-2264.358}", "INCR. = 0."},
         .lacks = {"{3.75~0.01} {}"}},
        {.title = "steps of a tenth stop at YEND",
         .problem = {"DEPTHSTP", "6 1e-6 -.1 0 400 .014 .001 10 1.5 4.8 4"},
         .shows = {"{4.000} {-2304.587}", "Stop"}},
    });
}

TEST(Prismatic, NoRowLiesBeyondTheStationWhereTheFlowTurnsCritical) {
    // A long step that leaps over that station can have estimates that all stay below Yc and agree. The stations
    // where the flow turns critical come from quadrature of dx/dY, which has no pole at Yc.
    expect_cases({
        {.title = "M3 from a gate, critical at 597.856",
         .problem = {"PROFTRAP", "6 1e-5 299.0775 0.9 400 .014 .001 10 1.5 0 597 32.2"},
         .exit_code = 1,
         .shows = {"{299.078} {1.827} {}", "INCR. = 0."},
         .lacks = {"{598.155} {} {}", "Stop"},
         .complaint = "cannot get past {597.856~0.01}"},
        {.title = "the same at coarse tolerances",
         .problem = {"PROFTRAP", "6 1e-2 299.0775 0.9 400 .014 .001 10 1.5 0 597 32.2"},
         .exit_code = 1,
         .lacks = {"{598.155} {} {}", "Stop"},
         .complaint = "cannot get past {597.856~0.01}"},
        {.problem = {"PROFTRAP", "6 1e-3 150 2 950 .015 .0016 20 1.5 0 900 32.2"},
         .exit_code = 1,
         .lacks = {"{450.000} {} {}"},
         .complaint = "cannot get past {449.223~0.01}"},
        {.title = "by Verner's pair, S1 upstream, critical at -4.5108",
         .problem = {"PRISGVF", "6 .00906164 -.6454003 4.0443798 250.77437 .013424914 .028203 12.433964 0 0 "
                                "-6.1626285 9.81"},
         .exit_code = 1,
         .shows = {"{-3.872} {3.666} {}", "ERROR TERMINATION"},
         .lacks = {"{-4.518} {} {}"},
         .complaint = "cannot get past {-4.5108~0.01}"},
        {.title = "M3 at TOL 1e-4, critical at 449.223",
         .problem = {"PROFTRAP", "6 1e-4 150 2 950 .015 .0016 20 1.5 0 900 32.2"},
         .exit_code = 1,
         .shows = {"{150.000} {2.464} {}", "{300.000} {2.955} {}"},
         .lacks = {"{450.000} {} {}"},
         .complaint = "cannot get past {449.223~0.01}"},
        {.title = "S1 upstream, critical at -26.009",
         .problem = {"BACKWATR", "6 1e-4 -13.013 6.432 1405 .02341 .02589 18.97 1.5 0 -52 32.2\n0"},
         .exit_code = 1,
         .shows = {"{-13.} {5.886}"},
         .lacks = {"{-26.} {}"},
         .complaint = "cannot get past {-26.009~0.01}"},
        {.title = "PROFMOM, critical at 36.078",
         .problem = {"PROFMOM", "1e-4 12.03 .559 19.44 .02638 .004161 4.709 2 0 60 9.81"},
         .exit_code = 1,
         .shows = {"{12.030} {0.680} {}", "{24.060} {0.811} {}", "increment<min."},
         .lacks = {"{36.090} {} {}"},
         .complaint = "cannot get past {36.078~0.01}"},
        {.title = "a row 0.008 short of it, critical at 83.388",
         .problem = {"PROFES", "6 1e-5 41.69 .3347 36.21 .01715 .002382 5.71 1.5 0 166"},
         .exit_code = 1,
         .shows = {"{41.690} {0.603}", "{83.380} {0.980}"},
         .complaint = "cannot get past {83.388~0.01}"},
    });
}

TEST(Prismatic, NoStepFromNextToTheNormalDepthLeapsEither) {
    // dx/dY is steep next to the normal depth: a step that starts there is tested to the error of its quadrature.
    // The stations where the flow turns critical come from dx/dY integrated in double precision.
    const std::string drawdown = " 1714.3 8.376 1443 .012 .00091 5 1.5 0 1714.3 32.2"; // Yn 8.4197, Yc 7.4687
    expect_cases({
        {.title = "M2 downstream in one step, critical at 1713.548",
         .problem = {"PROFTRAP", "6 1e-05" + drawdown},
         .exit_code = 1,
         .shows = {"{0.000} {8.376} {908.77}", "INCR. = 0."},
         .lacks = {"{1714.300} {} {}", "Stop"},
         .complaint = "cannot get past {1713.52~0.04}"},
        {.title = "the same to a shortened last step",
         .problem = {"PROFTRP2", "6 1e-05" + drawdown},
         .exit_code = 1,
         .lacks = {"{1714.} {} {} {}", "Stop"},
         .complaint = "cannot get past {1713.52~0.04}"},
        {.title =
             "Verner's steps of at most 2 ft over 30,000 ft, critical at 29491.66 (one unit of YB moves it 1.1 ft)",
         .problem = {"PRISGVF", "6 1e-06 14797.4 8.776 2302 .019 .00042 38 1 0 29594.8 32.2"},
         .exit_code = 1,
         .shows = {"{14797.400} {8.697} {}", "ERROR TERMINATION"},
         .lacks = {"{29594.801} {} {}"},
         .complaint = "cannot get past {29491.7~1.2}"},
        // The error of y that a coarse TOL accepts near the normal depth moves the station where the computed
        // profile turns critical; the station of the profile from YB, by dx/dY in double precision, bounds the
        // march.
        {.title = "M2 downstream in one step at TOL 4.1e-4, critical at 425.158 (425.157 to 425.159)",
         .problem = {"PROFTRAP",
                     "6 0.00041 425.186 0.257405 0.011257 0.0193 0.0001918 0.01208 1.01 0 155.1222 9.81"},
         .exit_code = 1,
         .lacks = {"{425.186} {} {}", "Stop"},
         .complaint = "cannot get past {425.158~0.002}"},
        {.title = "step doubling, S2 upstream at TOL 1e-2, critical at -6.0906",
         .problem = {"PROFRK3", "6 0.01 -6.171044 5.699 1468.2 0.0170001 0.0168135 13.0884 1 0 -6.171044 32.2"},
         .exit_code = 1,
         .shows = {"{0.} {5.699}"},
         .lacks = {"{-6.} {}", "Stop"},
         .complaint = "does not reach x = -6.17104"},
    });
}

TEST(Prismatic, DepthStepsStartAtTheCriticalDepth) {
    // Yc = 3.12109 ft: dx/dY = 0 there, and x = 0 too. The profile exists from Yc to Yn = 3.951; dx/dY integrated
    // in double precision gives x = -4.303 at 3.221, and the integrator's rounding in the first steps from Yc some
    // 0.01.
    for (const char* XB : {"0", ".001"}) {
        expect_cases(
            {{.title = std::string("XB = ") + XB,
              .problem = {"DEPTHSTP", std::string("6 1e-6 .1 ") + XB + " 400 .014 .001 10 1.5 3.12109 3.9"},
              .shows = {"{3.121} {0.000~0.001}", "{3.221} {-4.307~0.01}", "{3.921} {}", "Stop"}}});
    }
    // From the critical depth with XB = 0 at a TOL finer than 32-bit rounding: dx/dY in double precision gives the
    // rows 0.410 ft at 10.951 and 1.773 at 10.418 (an S2 profile, Yc 11.4832, Yn 5.1128), and 87.911 at 1.201 and
    // 650.011 at 1.604 (an M2 profile, Yc 0.79871, Yn 2.00545). Both end where x runs off to the normal depth.
    expect_cases({
        {.title = "S2 at TOL 1.4e-7",
         .problem = {"DEPTHSTP", "6 1.4e-07 -0.532412 0 53547 0.0322 0.1045 242.5 0 11.4832 5.176041"},
         .exit_code = 1,
         .shows = {"{11.483} {0.000~0.001}", "{10.951} {0.410}", "{10.418} {1.773}"},
         .complaint = "cannot get past {5.1128~0.001}"},
        {.title = "M2 at TOL 5.8e-7",
         .problem = {"DEPTHSTP", "6 5.8e-07 0.40242 0 51.514 0.0192 0.0002725 12.17 1.3 0.798708 1.708879"},
         .exit_code = 1,
         .shows = {"{0.799} {0.000~0.001}", "{1.201} {-87.911}", "{1.604} {-650.011~0.002}"},
         .lacks = {"{2.006} {}"}},
    });
}

TEST(Prismatic, ASettledProfileTakesAnyOutputStep) {
    // Thin flow down a steep slope settles to its normal depth, 0.07755 m, within some 10 m. Steps that are kept
    // short enough to be stable there are not counted against the integrator's limit of steps.
    for (const char* program : {"PROFTRAP", "PROFMOM"}) {
        const std::string data = "1e-5 50000 .08 .3 .02 .05 2 0 0 100000 9.81";
        expect_cases({{.problem = {program, program == std::string("PROFMOM") ? data : "6 " + data},
                       .shows = {"{50000.000} {0.078} {}", "{100000.000} {0.078} {}"}}});
    }
}

TEST(Prismatic, InputMayEndOnlyBetweenDataSets) {
    const std::string chute = "6 1e-6 50 1 150 .013 .02 6 0 0 200\n";
    for (const char* program : {"PROFES", "PROFOLD"}) {
        expect_cases({
            {.title = "after one", .problem = {program, chute + "\n"}, .shows = {"{200.000} {1.378}", "Stop"}},
            {.title = "within one",
             .problem = {program, chute + "6 1e-6"},
             .exit_code = 1,
             .complaint = "input ends"},
            {.title = "before any", .problem = {program, ""}, .exit_code = 1, .complaint = "input ends"},
        });
    }
}

TEST(Prismatic, EachProblemStartsWithTheFirstTrialStep) {
    // The long steps of the first problem must not carry over to the second, which starts 1 % from Yc = 3.256.
    const std::string long_steps = "6 1e-4 -1000 3.29 500 .025 .0013 15 0 100 -900 32.2\n1\n";
    const std::string near_critical = "6 1e-4 -20 3.29 500 .025 .0013 15 0 100 0 32.2\n0\n";
    expect_cases({{.problem = {"BACKWATR", long_steps + near_critical},
                   .shows = {"{-900} {}", "{80} {3.821}", "{0} {4.404}", "Stop"}}});
}

TEST(Prismatic, OdesolProgramsWarnOfAStartAtTheCriticalDepth) {
    // Yc = 1.04239 in the chute; from 1.0424 odesol gave Y = 1.773 at x = 20 in place of 1.7385, without a word.
    const std::string chute = "1e-5 20 1.0424 10 .015 .02 3 0 0 20 9.81";
    const std::string chute_in_feet = "6 1e-5 50 1.459 100 .015 .02 10 0 0 50"; // Yc = 1.45898
    const Problem problems[] = {{"PROFTRAP", "6 " + chute},         {"PROFTRP2", "6 " + chute},
                                {"BACKWATR", "6 " + chute + "\n0"}, {"PROFMOM", chute},
                                {"PROFES", chute_in_feet},          {"PROFOLD", chute_in_feet}};
    for (const Problem& problem : problems)
        expect_cases({{.problem = problem, .exit_code = 1, .shows = {"{0} {}"}, .complaint = "critical depth"}});
    expect_cases({{.title = "1 % above Yc",
                   .problem = {"PROFTRAP", "6 1e-5 20 1.05 10 .015 .02 3 0 0 20 9.81"},
                   .shows = {"{20.000} {1.739}", "Stop"}}});
}

TEST(Prismatic, RefusesDataByName) {
    const std::pair<const char*, const char*> cases[] = {
        {"6 1e-6 0 7 400 .014 .001 10 1.5 0 -4000 32.2", "DELX must not be 0"},
        {"6 1e-6 -1e-30 7 400 .014 .001 10 1.5 0 -4000 32.2", "DELX = -1e-30 is too short"},
        {"6 1e-6 -700 0 400 .014 .001 10 1.5 0 -4000 32.2", "YB must be above 0"},
        {"6 1e-6 -700 7 400 .014 .001 0 0 0 -4000 32.2", "FM must be above 0 where B is 0"},
        {"6 1e-6 -700 7 400 .014 .001 10 1.5 0 -4000 /", "g must be above 0"},
    };
    for (const auto& [input, complaint] : cases)
        expect_cases(
            {{.problem = {"PROFTRAP", input}, .exit_code = 1, .lacks = {"{} {} {}"}, .complaint = complaint}});
}

TEST(Prismatic, RefusalsUseTheNamesOfEachPrompt) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"PROFRK", "6 400 10 1.5 .001 .014 0 95 0 7 32.2", "DX must not be 0"},
        {"RKPROF1", "6 400 10 1.5 .001 .014 0 95 10 -7 32.2", "Ybeg must be above 0"},
        {"PROFRK2", "6 400 10 1.5 .001 .014 0 95 10 7 32.2 0", "xstart must not be 0"},
        {"RKPROF", "6 400 10 1.5 .001 .014 0 95 10 7 32.2 0", "Nsetp must be at least 1"},
        {"PROFRK3", "6 1e-6 -700 7 400 .014 .001 10 1.5 0 -4000 0", "G must be above 0"},
    };
    for (const auto& [program, input, complaint] : cases)
        expect_cases({{.problem = {program, input}, .exit_code = 1, .lacks = {"{} {}"}, .complaint = complaint}});
}

TEST(Prismatic, EveryProgramGivesTheSameProfile) {
    const std::string in_feet = "1e-6 -500 7 400 .01403769 .001 10 1.5 0 -2000"; // n = .014 with CM = 1.49
    const std::string with_g = "1e-6 -500 7 400 .014 .001 10 1.5 0 -2000 32.2";
    const std::string channel_first = "6 400 10 1.5 .001 .014 0 -2000 -500 7 32.2";
    const Problem problems[] = {
        {"PROFTRAP", "6 " + with_g},       {"PROFTRP2", "6 " + with_g}, {"BACKWATR", "6 " + with_g + "\n0"},
        {"PROFES", "6 " + in_feet},        {"PROFOLD", "6 " + in_feet}, {"PROFMOM", with_g},
        {"PRISGVF", "6 " + with_g},        {"PRISGVF2", "6 " + with_g}, {"PROFRK", channel_first},
        {"PROFRK2", channel_first + " 1"}, {"PROFRK3", "6 " + with_g},  {"RKPROF", channel_first + " 3"},
        {"RKPROF1", channel_first},
    };
    const Lines profile{"{0} {7.000}", "{-500} {6.533}", "{-1000} {6.079}", "{-1500} {5.644}", "{-2000} {5.235}"};
    for (const Problem& problem : problems)
        expect_cases({{.problem = problem, .shows = profile, .rtol = 0}});
    expect_cases({{.problem = {"DEPTHSTP", "6 1e-6 -1.7651 0 400 .01403769 .001 10 1.5 7 5.2349"},
                   .shows = {"{5.235} {-2000~0.2}"}}});
}

TEST(Prismatic, EachRungeKuttaProgramHasItsOwnColumns) {
    const std::string with_g = "3 1e-6 -500 7 400 .014 .001 10 1.5 0 -500 32.2";
    const std::string channel_first = "3 400 10 1.5 .001 .014 0 -500 -500 7 32.2 4";
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"PRISGVF", with_g, "           0.000     7.000      451.13\n        -500.000     6.533      391.27\n"},
        {"PROFRK3", with_g, "           0.     7.000\n        -500.     6.533\n"},
        {"PROFRK", channel_first, "       0.0     7.000    451.13\n    -500.0     6.533    391.27\n"},
        {"PROFRK2", channel_first, "       0.0     7.000     451.1\n        -500.000     6.533      391.27\n"},
        {"RKPROF", channel_first, "       0.0     7.000    451.13\n    -500.0     6.533    391.27\n"},
        {"RKPROF1", channel_first, "     0.000     7.000\n  -500.000     6.533\n"},
    };
    for (const auto& [program, input, table] : cases)
        EXPECT_EQ(run({program, input, {"profile"}}).text("profile"), table) << program;
}

TEST(Prismatic, EachRungeKuttaProgramHasItsOwnLastStation) {
    const struct {
        const char* program;
        std::string course; // Xbeg, Xend, DX
        std::size_t rows;
        double last;
    } cases[] = {
        {"PROFRK", "0 95 10", 10, 90},
        {"PROFRK2", "0 95 10", 11, 100},
        {"RKPROF", "0 95 10", 10, 90},
        {"RKPROF1", "0 95 10", 11, 95},
        {"RKPROF1", "0 90 10", 10, 90},
        {"RKPROF1", "0 4 10", 2, 4},
        {"PROFRK", "0 30 -10", 4, -30},
        // Rounding neither adds nor loses a step.
        {"PROFRK", "0 4.2 .6", 8, 4.2},
        {"RKPROF", "5000 5007.8 1.3", 7, 5007.8},
        {"RKPROF1", "40000.1 40007.9 1.3", 7, 40007.9},
    };
    for (const auto& [program, course, count, last] : cases) {
        const auto rows = numeric_rows(run({program, "6 400 10 1.5 .001 .014 " + course + " 7 32.2 40"}).screen);
        ASSERT_EQ(rows.size(), count) << program << ' ' << course;
        EXPECT_NEAR(rows.back()[0], last, 0.005) << program << ' ' << course;
    }
}

TEST(Prismatic, RungeKuttaProgramsGiveNoFalseProfile) {
    expect_cases({
        {.title = "critical depth at x = 504",
         .problem = {"PRISGVF", "6 1e-5 200 1.2 400 .014 .001 10 1.5 0 800 32.2"},
         .exit_code = 1,
         .shows = {"{400.000} {2.474}", "-3 ERROR TERMINATION", "Stop"},
         .lacks = {"{600~0.01} {} {}"},
         .complaint = "cannot get past {504~1}"},
        {.title = "the same by fixed steps",
         .problem = {"RKPROF", "6 400 10 1.5 .001 .014 0 800 200 1.2 32.2 10"},
         .exit_code = 1,
         .shows = {"{400.0} {2.474}"},
         .lacks = {"{600~0.01} {} {}"},
         .complaint = "does not reach x = 520"},
        {.title = "the same in a shortened last step",
         .problem = {"RKPROF1", "6 400 10 1.5 .001 .014 0 590 200 1.2 32.2"},
         .exit_code = 1,
         .lacks = {"{590~0.01} {}", "Stop"},
         .complaint = "does not reach x = 590"},
        {.title = "critical depth at x = -295",
         .problem = {"PROFRK3", "6 1e-5 -125 7 400 .014 .01 10 1.5 0 -500 32.2"},
         .exit_code = 1,
         .shows = {"{-250} {4.151}"},
         .lacks = {"{-375~0.01} {}", "Stop"},
         .complaint = "does not reach x = -375"},
        {.title = "a first trial step of a whole DX",
         .problem = {"PROFRK2", "6 400 10 1.5 .001 .014 1000 800 -200 3.2 32.2 200"},
         .shows = {"{800.000} {3.644}"}},
        {.title = "no tolerance",
         .problem = {"PRISGVF", "6 0 200 1.2 400 .014 .001 10 1.5 0 800 32.2"},
         .exit_code = 1,
         .shows = {"COMPUTATION STOPPED IN VERNER", "IND = 1"}},
    });
}

TEST(Prismatic, FixedStepsDoNotLeapOverTheCriticalDepth) {
    // An M3 profile in a rectangular channel turns critical (Yc = 2.0854 m) at x = 186.974, by quadrature of dx/dY.
    // A whole step from x = 164.128 lands on the near side of Yc, at a station that no profile reaches.
    const std::string channel = "6 282.0443782502255 29.90204466780931 0 0.0012858665748065137 "
                                "0.017014461481780326 0 ";
    const std::string leap = channel + "203.2750037884448 23.44691268969335 1.2014598378318457 9.81";
    expect_cases({
        {.title = "one step from row to row",
         .problem = {"RKPROF1", leap},
         .exit_code = 1,
         .shows = {"{164.128} {1.847}"},
         .lacks = {"{187.575~0.01} {}", "Stop"},
         .complaint = "does not reach x = 187.575: the flow turns critical"},
        {.title = "the same in RKPROF",
         .problem = {"RKPROF", leap + " 1"},
         .exit_code = 1,
         .shows = {"{164.1} {1.847} {197.83}"},
         .lacks = {"{187.6~0.01} {} {}"},
         .complaint = "does not reach x = 187.575: the flow turns critical"},
        {.title = "a last step that ends short of the critical station",
         .problem = {"RKPROF1", channel + "175 23.44691268969335 1.2014598378318457 9.81"},
         .shows = {"{140.681} {1.726}", "{164.128} {1.847}", "{175.000} {1.919}", "Stop"}},
        // Fixed steps from next to the normal depth lag behind the profile, by far more than 1 % of a step: an M2
        // drawdown in one step of 320.49 m to x = 320.49 m, where it is 4.18 m deep by Runge-Kutta's steps in
        // double precision, short of the critical station at 335.50. The profile of a long march turns critical at
        // 26064.2 ft (26062.2 to 26066.2), short of the second station, though the lagging steps never reach Yc.
        {.title = "a lagging step short of the critical station",
         .problem = {"RKPROF1", "6 70.626 2.453 0 0.0165 0.0305 0 320.4877 503.482 4.66994 32.2"},
         .shows = {"{320.488} {4.180}", "Stop"}},
        {.title = "a lagging step beyond it",
         .problem = {"RKPROF1", "6 55.632 10.88 0 0.0001689 0.0112 -1219 26973.22 14551.2 2.1985 32.2"},
         .exit_code = 1,
         .shows = {"{13332.200} {}"},
         .lacks = {"{26973.} {}", "Stop"},
         .complaint = "does not reach x = 26973.2: the flow turns critical"},
        {.title = "four steps from row to row",
         .problem = {"RKPROF", channel + "180 23.44691268969335 1.2014598378318457 9.81 4"},
         .shows = {"{140.7} {1.726}", "{164.1} {1.847} {197.83}"},
         .lacks = {"{187.6~0.01} {} {}"}},
    });
}

TEST(Prismatic, StepDoublingHoldsTheNormalDepth) {
    // Where a profile has settled to its normal depth, the two results of a step agree to the last bit however long
    // it is. The step that ends each row must still be tested, or it can be far too long to be stable.
    expect_cases({
        {.title = "a chute in feet, Yn = 1.608",
         .problem = {"PROFRK2", "6 300 20 0 .005 .014 0 10000 2000 1.5 32.2 1"},
         .shows = {"{2000.000} {1.608}", "{4000.000} {1.608}", "{10000.000} {1.608}"}},
        {.title = "Yn = 1.742",
         .problem = {"PROFRK3", "6 1e-5 2000 1.5 340 .014 .005 20 0 0 10000 32.2"},
         .shows = {"{2000} {1.742}", "{4000} {1.742}", "{10000} {1.742}"}},
        {.title = "a backwater that fades out upstream on a slope just below the critical one, Yn = 0.2262 m",
         .problem = {"PROFRK", "6 1 3 1 .01 .025 0 -300 -100 .35 9.81"},
         .shows = {"{-100.0} {0.226}", "{-200.0} {0.226}", "{-300.0} {0.226}"}},
        {.title = "the same to a tolerance",
         .problem = {"PROFRK3", "6 1e-5 -100 .35 1 .025 .01 3 1 0 -300 9.81"},
         .shows = {"{-100} {0.226}", "{-200} {0.226}", "{-300} {0.226}", "Stop"}},
    });
}

} // namespace
} // namespace thalweg::test
