// The figures are those of the equations solved by bracketing in double precision.
#include "tests/support/expect.hpp"
#include "tests/support/terminal.hpp"

namespace thalweg::test {
namespace {

TEST(Mannsolv, ReachesTheSameRootFromAnyFairGuess) {
    for (const std::string guess : {"3.5", "4", "30"})
        expect_cases({{.title = guess,
                       .problem = {"MANNSOLV", "0\n1\n600\n.025\n.015\n.0006\n" + guess + "\n8\n2\nY\ny\n"},
                       .shows = {"Give symbol", "Give symbol", "Solution for y = {6.964}"}}});
    expect_cases({
        {.title = "the n of the sides",
         .problem = {"MANNSOLV", "0\n1\n600\n.02\n.015\n.0006\n7.2\n8\n2\nn\n"},
         .shows = {"Solution for n = {0.0271}"}},
        {.title = "a pipe half full: S = (n V/R^(2/3))²",
         .problem = {"MANNSOLV", "1\n2\n6.283185\n.013\n.0003\n2\n4\nS\n"},
         .shows = {"Solution for S = {0.0001690}"}},
        {.title = "a guess above the crown",
         .problem = {"MANNSOLV", "1\n2\n1\n.013\n.001\n2\n1\nD\n"},
         .exit_code = 1,
         .lacks = {"Solution"},
         .complaint = "floating-point error"},
    });
}

TEST(Unifsolv, KeepsItsStepsInsideTheSectionAndReportsOnlyTrueFailures) {
    expect_cases({
        {.title = "a flat slope, then a pipe nearly full",
         .problem = example("unifsolv"),
         .shows = {"Unknown S = {8.1041e-05}", "Unknown D = {3.9576}"},
         .lacks = {"Failed"}},
        {.title = "a discharge too large for the tolerance",
         .problem = {"UNIFSOLV", "2\n1\n1\n.02\n.0004\n9\n300\n0\n7\n"},
         .shows = {"Unknown Q = {11237~1}"},
         .lacks = {"Failed", "Stop - "}},
        {.title = "more than the pipe carries",
         .problem = {"UNIFSOLV", "1\n2\n4\n25\n.013\n.001\n3\n0\n"},
         .exit_code = 1,
         .shows = {"Failed to converge"},
         .complaint = "has not settled"},
        {.problem = {"UNIFSOLV", "1\n2\n6\n"}, .exit_code = 1, .complaint = "must be from 1 to 5"},
        // A depth far below the absolute tolerance (b = 1E30 ft: about 2E-17 ft) once passed for the root
        // at 5.6E-6.
        {.title = "a depth smaller than the tolerance",
         .problem = {"UNIFSOLV", "1\n1\n4\n450\n.015\n.0008\n1e30\n1.5\n0\n"},
         .exit_code = 1,
         .shows = {"Failed to converge"},
         .complaint = "has not settled"},
    });
}

// A depth of 0.0008 ft, and then that depth as the start of the next search, left the residual level to the last
// bit and ended the run on the floating-point error. S = (n Q P^(2/3)/(CM A^(5/3)))² and the normal depth Y
// = 4.624349 ft (E = 5.136962 ft, Fr = 0.559019) are worked in double precision.
TEST(Unifsolv, StepsOffAResidualThatIsLevelAtItsStart) {
    expect_cases(
        {{.problem = {"UNIFSOLV", "1\n1\n3\n450\n0.015\n0.0008\n10\n1\n1\n4\n450\n0.015\n0.0008\n10\n1.5\n0\n"},
          .shows = {"Unknown S = {0.43413E+10}", "Unknown Y = {0.46243E+01}", "Specific Energy = {5.1370}",
                    "Froude No. = {0.55902}", "Stop"},
          .lacks = {"Failed"}}});
}

// A search that runs off to no finite value fails its own problem, as one at its limit does, but leaves no figures
// to show; the run goes on and ends with exit code 1. The figures of the sound problems after it are worked in
// double precision: the normal depth 4.624349 ft of Manning's formula, and with Colebrook's C (e 0.004 ft,
// viscosity 1.217E-5 ft²/s) the depth 4.472942 ft (V 6.020853 ft/s, C 125.8589) and the slope 0.00198148 at Y 3.5
// ft (C 123.2968).
TEST(UniformFlow, ASearchThatRunsOffFailsThatProblemAlone) {
    const std::string darcy = "1 0 1.217e-05\n5\n1\n1.5\n10\n.0008\n4\n.0013\n450\n"
                              "1 0 1.217e-05\n4\n1\n1.5\n10\n.0008\n3\n.004\n450\n0/\n";
    const std::string run_off = "warning: the search for the unknown has run off";
    const std::string e_low =
        "the guess for e leads nowhere: the search from it most likely takes e below 0. Guess e low";
    const Lines darcy_shows = {"GUESS",       "Give 1=ES",     "GUESS", "Y = {4.473}",
                               "V = {6.021}", "C = {125.859}", "Stop"};
    expect_cases({
        {.title = "a discharge typed with 33 digits",
         .problem = {"UNIFSOLV", "1\n1\n4\n1e36\n.015\n.0008\n10\n1.5\n1\n4\n450\n.015\n.0008\n10\n1.5\n0\n"},
         .exit_code = 1,
         .shows = {"Give values", "Failed to converge", "Give 0=Stop", "Give values", "Unknown Y = {0.46243E+01}",
                   "Froude No. = {0.55902}", "Stop"},
         .lacks = {"0.10000E+37"},
         .complaint = run_off},
        {.problem = {"DARCYUNI", darcy},
         .exit_code = 1,
         .shows = darcy_shows,
         .lacks = {"0.001300"},
         .complaint = run_off},
        {.problem = {"DARCYUN0", darcy},
         .exit_code = 1,
         .shows = darcy_shows,
         .lacks = {"0.001300"},
         .complaint = e_low},
        {.problem = {"UNIFRIC", "1 .012 10 1.5 4.4731 450 .0008 32.2 1.217e-5\n1\n"
                                "6 .004 10 1.5 3.5 450 .0001 32.2 1.217e-5\n0\n"},
         .exit_code = 1,
         .shows = {"No. of UNK", "another problem", "No. of UNK", "C= {123.30} Unknown= {0.002}", "S= {0.00198}"},
         .lacks = {"0.01200"},
         .complaint = "warning: the search for C and the unknown has run off"},
    });
}

// A pipe just full has no free surface and so no top width, and its Froude number is 0. Q = (CM/n) A R^(2/3)
// sqrt(S) with A = pi D²/4 and R = D/4, and E = D + V²/(2g), are worked in double precision.
TEST(Unifsolv, GivesTheFiguresOfAPipeJustFull) {
    expect_cases({
        {.title = "SI",
         .problem = {"UNIFSOLV", "2\n2\n1\n0.012\n0.01\n0.9\n0.9\n0\n"},
         .shows = {"Unknown Q = {0.19612E+01}", "Specific Energy = {0.13844E+01}", "Froude No. = {0.00000E+00}",
                   "Stop"}},
        {.title = "ES, and then its slope",
         .problem = {"UNIFSOLV", "1\n2\n1\n0.012\n0.01\n2.5\n2.5\n1\n3\n44.435234\n0.012\n2.5\n2.5\n0\n"},
         .shows = {"Unknown Q = {0.44435E+02}", "Specific Energy = {0.37724E+01}", "Froude No. = {0.00000E+00}",
                   "Unknown S = {0.10000E-01}", "Froude No. = {0.00000E+00}", "Stop"}},
    });
}

TEST(Darcyuni, ListsAndShowsAPipeColumnForColumn) {
    const std::string screen = run({"DARCYUNI", "2 1 1.14e-6\n7\n1.2\n.002\n.8\n.0015\n1\n0/\n"}).screen;
    EXPECT_NE(screen.find("Unknown\n2 -  D\n3 -  S\n"), std::string::npos) << screen;
    EXPECT_NE(screen.find(" m =      0.000\n D =      1.200\n S =   0.002000\n Y =      0.800\n e =   0.001500\n"
                          " Q =      1.289\n V =      1.609\n C =     60.877\n"),
              std::string::npos)
        << screen;
}

TEST(Unifric, SettlesUnknownsThatAreSmallerThanItsTolerance) {
    expect_cases({
        {.title = "slope",
         .problem = {"UNIFRIC", "6 .004 10 1.5 3.5 450 .0001 32.2 1.217e-5\n0\n"},
         .shows = {"S= {0.00198}"}},
        {.title = "roughness, after a number that is none",
         .problem = {"UNIFRIC", "7 8*1\n1 .001 10 1.5 4.4731 450 .0008 32.2 1.217e-5\n0\n"},
         .shows = {"No. of UNK", "No. of UNK", "e= {0.004~0.00002}"}},
        {.problem = {"UNIFRIC", "4 0 10 1.5 4 450 .0008 32.2 1e-5\n"},
         .exit_code = 1,
         .complaint = "e must be above 0"},
    });
}

TEST(Uniflow, AsksAgainForAWrongKeyAndReportsItsFailures) {
    expect_cases({
        {.title = "back to the beginning",
         .problem = {"UNIFLOW", "x3201904450\n.004\n.0008\n4\n10\n1.5\n2"},
         .exit_code = 4,
         .shows = {"Y = {4.475}", "Reynolds no.= {4884560}"}},
        {.title = "a negative slope",
         .problem = {"UNIFLOW", "2014450\n.004\n-.0008\n4\n10\n1.5\n0"},
         .exit_code = 1,
         .lacks = {"Solution"},
         .complaint = "S must be above 0, but is -0.0008"},
    });
}

TEST(Darcyuni, ANegativeDepthIsNoSolution) {
    expect_cases({{.problem = {"DARCYUNI", "1 0 1.2e-5\n4\n2\n1\n9.08\n.00268\n10.8\n.004\n9.61\n0/\n"},
                   .exit_code = 1,
                   .complaint = "Y is negative"}});
}

// Each of these once ended on the floating-point error, or gave a figure with exit code 0. An unknown's start value
// is not tested: a Q of -1 or a y of 0 there is only a guess.
TEST(UniformFlow, RefusesAKnownOutOfItsDomainByName) {
    const char* const cases[][3] = {
        {"UNIFSOLV", "1\n1\n4\n450\n.015\n-.0008\n10\n1.5\n", "S must be above 0, but is -0.0008"},
        {"UNIFSOLV", "1\n1\n4\n-450\n.015\n.0008\n10\n1.5\n", "Q must not be negative"},
        {"UNIFSOLV", "1\n2\n1\n.013\n.002\n3.5\n0\n", "D must be above 0"},
        {"UNIFSOLV", "1\n2\n1\n.013\n.002\n3.5\n3\n", "Y must not lie above the crown at D = 3"},
        {"MANNSOLV", "0\n1\n600\n.025\n.015\n-.0006\n4\n8\n2\ny\n", "S must be above 0"},
        {"MANNSOLV", "0\n1\n600\n.025\n0\n.0006\n4\n8\n2\ny\n", "the n for the bottom must be above 0"},
        {"MANNSOLV", "0\n2\n6\n.013\n.001\n2\n0\ny\n", "D must be above 0, but is 0"},
        {"MANNSOLV", "0\n2\n6\n.013\n.001\n5\n4\nQ\n", "y must not lie above the crown at D = 4, but is 5"},
        {"DARCYUNI", "1 0 1.2e-5\n4\n1\n1.5\n10\n.0008\n4\n-.004\n450\n", "e must not be negative"},
        {"DARCYUNI", "1 0 1.2e-5\n4\n1\n1.5\n10\n.0008\n4\n.004\n0\n", "Q must be above 0"},
        {"UNIFRIC", "4 .004 10 1.5 4 450 -.0008 32.2 1.2e-5\n", "S must be above 0"},
        {"UNIFRIC", "4 .004 10 1.5 4 0 .0008 32.2 1.2e-5\n", "Q must be above 0"},
        {"UNIFLOW", "21-1.41e-05\n", "the kinematic viscosity must be above 0, but is -1.41e-05"},
        {"UNIFLOW", "210\n", "the kinematic viscosity must be above 0, but is 0"},
        {"UNIFLOW", "2024450\n.004\n.0008\n4\n0\n", "D must be above 0"},
    };
    for (const auto& [program, input, complaint] : cases) {
        expect_cases({{.title = complaint,
                       .problem = {program, input},
                       .exit_code = 1,
                       .lacks = {"Solution"},
                       .complaint = complaint}});
    }
}

TEST(Uniflow, FitsATerminalOf24Rows) {
    Terminal terminal("UNIFLOW");
    ASSERT_TRUE(terminal.type("", "If SI units"));
    ASSERT_TRUE(terminal.type("2014", "Q = "));
    ASSERT_TRUE(terminal.type("450\r.004\r.0008\r4\r10\r1.5\r", "\x1b[24;1H\x1b[KDo you want"));
    EXPECT_NE(terminal.output().find("\x1b[23;1H\x1b[KSolution for  Y"), std::string::npos);
    EXPECT_EQ(terminal.finish_with("0"), 0);
    EXPECT_TRUE(terminal.in_line_mode());
}

// Each of these once ended on the floating-point error alone. The example's trapezoid (b 10 ft, m 1.5, S 0.0008,
// Q 450 ft³/s, y 4 ft) has e = 0.000393 ft, and MANNSOLV's has y = 6.964 ft. The programs that solve one problem
// after another say it of the problem that has failed, and go on.
TEST(UniformFlow, SaysWhichWayToGuessWhereAGuessLeadsNowhere) {
    const std::string failure = "floating-point error: a residual or correction of the search for";
    const std::string run_off = "warning: the search for the unknown has run off";
    const std::string e_low =
        "the guess for e leads nowhere: the search from it most likely takes e below 0. Guess e low";
    expect_cases({
        leads_nowhere({"DARCYUNI", "1 0 1.217e-05\n5\n1\n1.5\n10\n.0008\n4\n.0013\n450\n0/\n"}, run_off, e_low),
        leads_nowhere({"DARCYUNI", "1 0 1.217e-05\n2\n1\n1.5\n30\n.0008\n4\n.000393\n450\n0/\n"}, run_off,
                      "the guess for b leads nowhere: the search from it most likely leaves the section without "
                      "area. Guess b low"),
        leads_nowhere(
            {"MANNSOLV", "0\n1\n600\n.025\n.015\n.0006\n2\n8\n2\ny\n"}, failure,
            "the guess for y leads nowhere: the search from it most likely takes y below 0. Guess y high"),
        leads_nowhere({"MANNSOLV", "0\n1\n600\n.025\n.015\n.006\n6.964\n8\n2\nS\n"}, failure,
                      "the guess for S leads nowhere: the search from it most likely takes S below 0. Guess S low"),
        leads_nowhere(
            {"MANNSOLV", "1\n2\n.447\n.013\n.001\n1.5\n1.2\ny\n"}, failure,
            "the search from it most likely takes y out of the pipe, above its crown or below its invert. "
            "Guess y nearer the answer, below D"),
        leads_nowhere({"MANNSOLV", "1\n2\n.447\n.013\n.001\n.5\n.3\nD\n"}, failure,
                      "the guess for D leads nowhere: the search from it most likely takes D below y"),
        leads_nowhere({"UNIFRIC", "1 .012 10 1.5 4.4731 450 .0008 32.2 1.217e-5\n0\n"},
                      "warning: the search for C and the unknown has run off", e_low),
    });
    // UNIFLOW keeps its own exit code.
    expect_cases({{.problem = {"UNIFLOW", "2012450\n.0037\n.0008\n4\n10\n1.5\n0"},
                   .exit_code = 13,
                   .output = "errors",
                   .shows = {"Runtime error 13 in the computation", e_low}}});
}

// Where even a smooth wall carries less than the flow, no roughness height and no guess gives it. Worked in double
// precision: the example's trapezoid (b 10 ft, m 1.5, S 0.0008, y 4 ft, viscosity 1.217E-5 ft²/s) carries at most
// Q 508.266 ft³/s, V 7.94166 ft/s; the pipe of 1.2 m (S 0.002, y 0.8 m, viscosity 1.14E-6 m²/s) at most 1.89806
// m³/s. The problem fails alone, and the run goes on.
TEST(UniformFlow, SaysThatTheFlowIsMoreThanASmoothWallCarries) {
    const std::string trapezoid = "1 0 1.217e-05\n5\n1\n1.5\n10\n.0008\n4\n.0013\n";
    const std::string smooth = "is more than a smooth wall carries: with e = 0 it is ";
    const auto beyond = [&](Problem problem, const std::string& flow, const std::string& most) {
        return Case{.problem = std::move(problem),
                    .exit_code = 1,
                    .shows = {"GUESS", "Give 1=ES", "Stop"},
                    .lacks = {" C = "},
                    .complaint = flow + " " + smooth + most + " at the most, so no roughness height e gives it"};
    };
    expect_cases({
        beyond({"DARCYUNI", trapezoid + "520\n0/\n"}, "Q = 520", "{508.266}"),
        beyond({"DARCYUN0", "1 0 1.217e-05\n5\n2\n1.5\n10\n.0008\n4\n.0013\n8\n0/\n"}, "V = 8", "{7.94166}"),
        beyond({"DARCYUNI", "2 1 1.14e-6\n5\n1\n1.2\n.002\n.8\n.0015\n1.9\n0/\n"}, "Q = 1.9", "{1.89806}"),
        {.problem = {"UNIFRIC", "1 .0013 10 1.5 4 520 .0008 32.2 1.217e-5\n1\n"
                                "6 .004 10 1.5 3.5 450 .0001 32.2 1.217e-5\n0\n"},
         .exit_code = 1,
         .shows = {"No. of UNK", "another problem", "No. of UNK", "C= {123.30} Unknown= {0.002}"},
         .lacks = {"Guess e low"},
         .complaint = "Q = 520 " + smooth + "{508.266} at the most"},
        // UNIFLOW's own constants: C = -13.935 ln(0.155827 nu/(4 R sqrt(R S))) = 171.322 for the smooth wall, with
        // nu 1.41E-5 ft²/s, so Q = A C sqrt(R S) = 502.033 ft³/s; just below it e is 2.70582E-5 ft.
        {.problem = {"UNIFLOW", "2012502.1\n.001\n.0008\n4\n10\n1.5\n0"},
         .exit_code = 1,
         .lacks = {"Solution for", "Guess e low"},
         .complaint = "Q = 502.1 " + smooth + "{502.033} at the most"},
        {.problem = {"UNIFLOW", "2012495\n1e-6\n.0008\n4\n10\n1.5\n0"},
         .shows = {"Solution for  e = {0.2705823E-04}"},
         .lacks = {"smooth wall"}},
    });
}

// After a search runs off, a slash keeps the value typed for its unknown, not an iterate of the failed search.
// Worked in double precision: with e 0.012 ft the example's trapezoid carries 450 ft³/s at Y 4.782793 ft, C
// 111.5504.
TEST(Unifric, ASlashAfterASearchThatRanOffKeepsTheGuessTyped) {
    expect_cases({{.problem = {"UNIFRIC", "1 .012 10 1.5 4.4731 450 .0008 32.2 1.217e-5\n1\n4 /\n0\n"},
                   .exit_code = 1,
                   .shows = {"another problem", "C= {111.55} Unknown= {4.783}", "e= {0.01200}"},
                   .complaint = "warning: the search for C and the unknown has run off"}});
}

// A slash for the number of the unknown, or for DARCYUNI's choice of Q or V, keeps the answer to the problem
// before.
TEST(UniformFlow, ASlashKeepsTheUnknownOfTheProblemBefore) {
    const std::string manning = "450\n.015\n.0008\n10\n1.5\n";
    const std::string darcy = "1.5\n10\n.0008\n4\n.004\n";
    const std::pair<Problem, Problem> pairs[] = {
        {{"UNIFSOLV", "1\n1\n4\n" + manning + "1\n/\n" + manning + "0\n"},
         {"UNIFSOLV", "1\n1\n4\n" + manning + "1\n4\n" + manning + "0\n"}},
        {{"DARCYUNI", "1 0 1.2e-5\n4\n2\n" + darcy + "4\n1 0 1.2e-5\n/\n/\n" + darcy + "5\n0/\n"},
         {"DARCYUNI", "1 0 1.2e-5\n4\n2\n" + darcy + "4\n1 0 1.2e-5\n4\n2\n" + darcy + "5\n0/\n"}},
    };
    for (const auto& [slashed, typed] : pairs) {
        const Outcome outcome = run(slashed);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
        EXPECT_EQ(outcome.screen, run(typed).screen);
    }
}

} // namespace
} // namespace thalweg::test
