// The figures are those of the equations solved together in double precision.
#include "tests/support/expect.hpp"

#include <algorithm>

namespace thalweg::test {
namespace {

TEST(Entrance, ACircleHasNoSecondVariableAndTheUnknownsMustDiffer) {
    const Outcome outcome = run({"ENTCRIT", "9.81 .5 1\n2 5\n5 5\n5 6\n5 3\n1\n1.8\n1.45\n.75\n0\n"});
    const std::string question = " Give two numbers for 2 unknown variables\n";
    EXPECT_NE(outcome.screen.find("1  D\n3  Q\n4  H\n5  Y\n" + question + question + question + question +
                                  "Give value for D = \nGive guess for Q = \n"),
              std::string::npos)
        << outcome.screen;
    EXPECT_NE(outcome.screen.find("D =    1.000\nQ =    1.969\nH =    1.450\nY =    0.806\nK =    0.500\n"),
              std::string::npos)
        << outcome.screen;
}

TEST(Entrance, FindsTheSideSlopeOfARectangle) {
    expect_cases({{.problem = {"ENTUNIF", "32.2 .2 0\n2 7\n6.43\n.5\n.00058\n.015\n123.03\n5.3623\n4.7951\n0\n"},
                   .shows = {"m = {0.000}", "Y = {5.100}"}}});
}

TEST(Entrance, ReportsWhatIsNoSolution) {
    expect_cases({
        {.title = "neither S nor n is in the entrance equation",
         .problem = {"ENTUNIF", "32.2 .2 0\n3 4\n10\n1.5\n.0007\n.014\n500\n6\n5.5\n0\n"},
         .exit_code = 1,
         .shows = {"Singular matrix."}},
        {.title = "the root with the flow reversed",
         .problem = {"ENTCRIT", "32.2 .1 0\n3 5\n10\n1.5\n-600\n6\n4.2\n0\n"},
         .exit_code = 1,
         .complaint = "Q is not above 0"},
        {.title = "a reservoir that fills the pipe",
         .problem = {"RESINLET", "9.81 1\n.4 .012 .002 .6 .2\n"},
         .exit_code = 1,
         .lacks = {"Solution"},
         .complaint = "the entrance runs full: no depth below the crown carries this flow"},
        {.problem = {"RESCRIT", "9.81 2\n"}, .exit_code = 1, .complaint = "section code must be from 0 to 1"},
    });
}

// The true roots, solved in double precision: Q = 15.905, Y = 1.038 and b = 2.093, Y = 3.261.
TEST(Entrance, ARootOutsideTheSectionOrOffItsEquationsIsNoSolution) {
    expect_cases({
        {.title = "Q and Y collapsing towards 0",
         .problem = {"ENTCRIT", "9.81 0.385 0\n3 5\n4.12\n1.15\n18.3\n1.625\n0.889\n0\n"},
         .exit_code = 1,
         .complaint = "its equations are not met"},
        {.title = "a negative bottom width",
         .problem = {"ENTCRIT", "32.2 0.34 0\n1 5\n2\n1.67\n192\n4.53\n2.43\n0\n"},
         .exit_code = 1,
         .complaint = "b is not above 0"},
        {.title = "the same from fair guesses",
         .problem = {"ENTCRIT", "32.2 0.34 0\n1 5\n2.2\n1.67\n192\n4.53\n3.2\n0\n"},
         .shows = {"b = {2.093}", "Y = {3.261}"}},
    });
}

// A search that runs off fails its own problem and shows nothing for it; the run goes on and ends with exit code 1.
// The sound problems after it, worked in double precision: the example's trapezoid by Manning's formula (Q
// 585.9398, Y 5.288854) and by Colebrook's C with e 0.004 ft (Q 582.0243, Y 5.304149, C 127.7245); a pipe of 1 m at
// critical flow from H 1.45 m with Ke 0.5 (Q 1.968965, Y 0.806232).
TEST(Entrance, ASearchThatRunsOffFailsThatProblemAlone) {
    const std::string run_off = "warning: the search for the unknowns has run off";
    const std::string trapezoid = "10\n1.5\n.0007\n";
    expect_cases({
        {.problem = {"ENTUNIF", "32.2 .2 0\n5 7\n" + trapezoid + ".014\n500\n6\n2.6\n1\n5 7\n" + trapezoid +
                                    ".014\n500\n6\n5.5\n0\n"},
         .exit_code = 1,
         .shows = {"another prob", "Solution:", "Q =  {585.940}", "Y =    {5.289}", "another prob"},
         .lacks = {"Y =    2.600"},
         .complaint = run_off},
        {.problem = {"ENTCHEZY", "32.2 1.217e-05 .2 0\n4 7\n" + trapezoid + ".012\n582.024\n6\n5.304\n1\n5 7\n" +
                                     trapezoid + ".004\n500\n6\n5.5\n0\n"},
         .exit_code = 1,
         .shows = {"another prob", "Solution:", "Q =  {582.024}", "Y =    {5.304}", "C =  {127.725}"},
         .lacks = {"e = 0.012000"},
         .complaint = run_off},
        {.title = "a guess above the crown",
         .problem = {"ENTCRIT", "9.81 .5 1\n3 5\n1\n1.8\n1.45\n1.2\n1\n3 5\n1\n1.8\n1.45\n.75\n0\n"},
         .exit_code = 1,
         .shows = {"another prob", "Solution:", "Q =    {1.969}", "Y =    {0.806}", "another prob"},
         .lacks = {"Y =    1.200"},
         .complaint = run_off},
    });
}

TEST(Entrance, RefusesAKnownOutOfItsDomainByName) {
    const char* const cases[][3] = {
        {"ENTUNIF", "32.2 .2 0\n5 7\n10\n1.5\n-.0007\n.014\n500\n6\n5.5\n", "S must be above 0"},
        {"ENTUNIF", "32.2 .2 0\n5 7\n10\n1.5\n.0007\n0\n500\n6\n5.5\n", "n must be above 0"},
        {"ENTUNIF", "32.2 .2 0\n5 7\n-10\n1.5\n.0007\n.014\n500\n6\n5.5\n", "b must not be negative"},
        {"ENTCHEZY", "32.2 1.2e-5 .2 0\n5 7\n10\n1.5\n.0007\n-.004\n500\n6\n5.5\n", "e must not be negative"},
        {"ENTCRIT", "32.2 .1 0\n3 5\n10\n1.5\n600\n-6\n4.2\n", "H must be above 0"},
        {"ENTCRIT", "9.81 .5 1\n3 4\n1\n1.8\n1.45\n1.2\n", "Y must not lie above the crown"},
        {"ENTCRIT", "32.2 -1 0\n", "Ke must be above -1"},
        {"ENTCRIT", "32.2 .1 0\n4 5\n10\n1.5\n-600\n6\n4.2\n", "Q must not be negative, but is -600"},
        {"ENTUNIF", "32.2 .2 1\n3 7\n3\n.0007\n.014\n-5\n2.6\n2.2\n", "Q must not be negative"},
        {"ENTCHEZY", "32.2 1.2e-5 .2 0\n3 7\n10\n1.5\n.0007\n.004\n0\n6\n5.5\n", "Q must be above 0, but is 0"},
    };
    for (const auto& [program, input, complaint] : cases)
        expect_cases({{.title = complaint, .problem = {program, input}, .exit_code = 1, .complaint = complaint}});
}

TEST(Entrance, TheIncrementStaysBelowTheCrownOfASmallPipe) {
    expect_cases({
        {.problem = {"RESINLET", "9.81 1\n.4 .012 .002 .42 .2\n"}, .shows = {"Y = {0.371} Q = {0.11}"}},
        {.problem = {"RESCRIT", "9.81 1\n.1 .0696350 0\n"}, .shows = {"Y = {0.050}"}},
    });
}

// Worked in double precision. Critical flow in a pipe of 1 m from H 2 m and 3 m (Ke 0.2): Y 0.949054, Q 3.193084
// and Y 0.986195, Q 4.494330; 0.7 H, the start, lies above the crown. In the pipe of 0.4 m (n 0.012, So 0.002, Ke
// 0.2), uniform flow needs a level of at most 0.440170 m, at Y 0.39922 m: a reservoir above it fills the pipe. On a
// slope of 0.1 the trapezoid (b 10 ft, m 1.5, e 0.004 ft, H 4.25 ft) carries Q 40.2708 ft³/s at Y 0.264848 ft,
// C 92.2405.
TEST(Entrance, AReservoirAboveTheCrownOrASteepSlopeKeepsTheSearchInsideTheSection) {
    const std::string fills = "the entrance runs full: no depth below the crown carries this flow";
    expect_cases({
        {.problem = {"RESCRIT", "9.81 1\n1 2 .2\n"}, .shows = {"Y = {0.949} Q = {3.19}"}},
        {.problem = {"RESCRIT", "9.81 1\n1 3 .2\n"}, .shows = {"Y = {0.986} Q = {4.49}"}},
        {.problem = {"RESINLET", "9.81 1\n.4 .012 .002 .45 .2\n"},
         .exit_code = 1,
         .lacks = {"Solution"},
         .complaint = fills},
        {.problem = {"RESFRIC", "9.81 1e-6 1\n.4 .0005 .002 .6 .2\n"},
         .exit_code = 1,
         .lacks = {"Solution"},
         .complaint = fills},
        {.problem = {"RESFRIC", "32.2 1.217e-5 0\n10 1.5 .004 .1 4.25 .2\n"},
         .shows = {"Y = {0.265} Q = {40.27} C= {92.24}"}},
    });
}

// Worked in double precision, in a pipe of 1 m with Ke 0.2. On a steep slope the velocity head of uniform flow near
// the crown exceeds H - Y, though the reservoir stands above it: n 0.012 and So 0.02 from H 1.2 m carry 0.834 m³/s
// at Y 0.323981 m; So 0.05 from H 1.05 m 0.285 m³/s at Y 0.150812 m; e 0.3 mm (nu 1.3E-6 m²/s), So 0.02, H 1.2 m
// carry 0.722 m³/s at Y 0.287720 m, C 67.2037. In a pipe of 0.3 m (So 0.02, H 0.6 m) Y 0.251557 m and Y 0.292137 m
// both meet the equations; the start of 0.27 m lies between them. On So 0.002 no depth carries the flow from H 1.15
// m. A flume 0.5 m wide (e 3 mm, So 0.2, H 0.075 m, Ke 1) carries 0.00245 m³/s at Y 0.005954 m, C 24.1318.
TEST(Entrance, AReservoirAboveTheCrownOfASteepPipeNeedNotFillIt) {
    expect_cases({
        {.problem = {"RESINLET", "9.81 1\n1 .012 .02 1.2 .2\n"}, .shows = {"Y = {0.324} Q = {0.83}"}},
        {.problem = {"RESINLET", "9.81 1\n1 .012 .05 1.05 .2\n"}, .shows = {"Y = {0.151} Q = {0.29}"}},
        {.problem = {"RESFRIC", "9.81 1.3e-6 1\n1 .0003 .02 1.2 .2\n"},
         .shows = {"Y = {0.288} Q = {0.72} C= {67.20}"}},
        {.title = "the lower of two roots",
         .problem = {"RESINLET", "9.81 1\n.3 .012 .02 .6 .2\n"},
         .shows = {"Y = {0.252} Q = {0.15}"}},
        {.title = "no root",
         .problem = {"RESINLET", "9.81 1\n1 .012 .002 1.15 .2\n"},
         .exit_code = 1,
         .lacks = {"Solution"},
         .complaint = "the entrance runs full: no depth below the crown carries this flow"},
        {.title = "an increment far deeper than the water",
         .problem = {"RESFRIC", "9.81 1.3e-6 0\n.5 0 .003 .2 .075 1\n"},
         .shows = {"Y = {0.006} Q = {0.00} C= {24.13}"}},
    });
}

TEST(Entrance, ChezysCSettlesWithTheDepth) {
    expect_cases({
        {.title = "C cycles in its last bit",
         .problem = example("resfric"),
         .shows = {"Y = {3.751} Q = {303.28} C= {123.88}"},
         .lacks = {"Did not converge"}},
        {.title = "the start values of Y and C happen to suit each other",
         .problem = {"RESFRIC", "32.2 1.3e-5 1\n.91437021 .0010074427 .0027267139 .77229143 .36348438\n"},
         .shows = {"Q = {1.31}"}},
    });
}

// The example's trapezoid (b 10 ft, m 1.5, S 0.0007, n 0.014, H 6 ft, Ke 0.2) carries 585.94 ft³/s at Y = 5.289 ft.
// The problem fails alone, and the run goes on.
TEST(Entrance, SaysWhichWayToGuessWhereTheGuessesLeadNowhere) {
    const std::string failure = "warning: the search for the unknowns has run off";
    expect_cases({
        leads_nowhere({"ENTUNIF", "32.2 .2 0\n5 7\n10\n1.5\n.0007\n.014\n500\n6\n2.6\n0\n"}, failure,
                      "the guesses for Q and Y lead nowhere: the search from them most likely takes the water out "
                      "of the section. Guess Q nearer the answer and Y a little below H"),
        leads_nowhere({"ENTUNIF", "32.2 .2 0\n3 7\n10\n1.5\n.007\n.014\n585.94\n6\n5.289\n0\n"}, failure,
                      "takes S below 0 or the water out of the section. Guess S low and Y a little below H"),
        leads_nowhere({"ENTUNIF", "32.2 .2 0\n1 2\n30\n1.5\n.0007\n.014\n585.94\n6\n5.289\n0\n"}, failure,
                      "Guess b and m nearer the answer"),
        leads_nowhere({"ENTCHEZY", "32.2 1.217e-05 .2 0\n4 7\n10\n1.5\n.0007\n.012\n582.024\n6\n5.304\n0\n"},
                      failure, "Guess e low and Y a little below H"),
    });
    const Outcome diverging = run({"ENTCRIT", "32.2 .1 0\n1 2\n20\n1.5\n705.694\n6\n4.301\n0\n"});
    EXPECT_TRUE(shows(diverging.screen, {"Singular matrix."}));
    EXPECT_TRUE(shows(diverging.errors, {"the guesses for b and m lead nowhere"}));

    // Neither S nor n is in the entrance equation: no guesses can help.
    const Outcome outcome = run({"ENTUNIF", "32.2 .2 0\n3 4\n10\n1.5\n.0007\n.014\n500\n6\n5.5\n0\n"});
    EXPECT_TRUE(shows(outcome.screen, {"Singular matrix."}));
    EXPECT_TRUE(
        shows(outcome.errors, {"the entrance equation holds neither S nor n, so they cannot both be unknown"}));
}

// SUM is absolute, so a slope could pass it while still a percent off. Worked in double precision: the first
// problem gives Q 554.105 ft³/s at Y 8.000 ft, and with n 0.0275 the same Q and Y need S 2.42E-5; a rectangle 20 m
// wide (e 0.5 mm, nu 1.3E-6 m²/s, Ke 0.5) carries Q 15.42562 m³/s from H 4.002842 m at Y 4.000 m on S 2.0E-6,
// C 80.6625.
TEST(Entrance, ASmallSlopeSettlesByItsOwnMeasure) {
    expect_cases({
        {.problem = {"ENTUNIF",
                     "32.2 0.1 0\n5 7\n60.0\n2.0\n2e-05\n0.025\n498.69\n8.014186775\n7.8\n1\n3 5\n/\n/\n/\n0.0275"
                     "\n/\n/\n/\n0\n"},
         .shows = {"Solution:", "Q =  {554.105}", "Solution:", "S = {0.000024}", "Q =  {554.105}"}},
        {.problem = {"ENTCHEZY", "9.81 1.3e-6 0.5 0\n3 7\n20\n0\n4e-06\n0.0005\n15.42562\n4.002842\n3.8\n0\n"},
         .shows = {"S = {0.000002}", "Y =    {4.000}", "C =   {80.663}"}},
    });
}

// After a search runs off, a slash keeps the value that the user typed, not an iterate of the failed search. The
// second problems, worked in double precision: Q 500 ft³/s in the example's trapezoid by Manning's formula needs Y
// 4.876951 ft and H 5.530190 ft; Q 582.024 ft³/s by Colebrook's C with e 0.012 ft Y 5.657690 ft, H 6.234706 ft and
// C 113.3914; Q 74.0335629 ft³/s at critical flow in a pipe of 6.369 ft Y 2.259660 ft and H 3.505426 ft.
TEST(Entrance, ASlashAfterASearchThatRanOffKeepsWhatWasTyped) {
    const std::string run_off = "warning: the search for the unknowns has run off";
    const std::string trapezoid = "10\n1.5\n.0007\n";
    expect_cases({
        {.problem = {"ENTUNIF",
                     "32.2 .2 0\n5 7\n" + trapezoid + ".014\n500\n6\n2.6\n1\n6 7\n/\n/\n/\n/\n/\n6\n5.5\n0\n"},
         .exit_code = 1,
         .shows = {"Solution:", "Q =  {500.000}", "H =    {5.530}", "Y =    {4.877}"},
         .complaint = run_off},
        {.problem = {"ENTCHEZY", "32.2 1.217e-05 .2 0\n4 7\n" + trapezoid +
                                     ".012\n582.024\n6\n5.304\n1\n6 7\n/\n/\n/\n/\n/\n6\n5.3\n0\n"},
         .exit_code = 1,
         .shows = {"Solution:", "e = {0.012000}", "H =    {6.235}", "Y =    {5.658}", "C =  {113.391}"},
         .complaint = run_off},
        {.problem = {"ENTCRIT",
                     "32.2 0.5 1\n3 5\n6.36900519\n74.0335629\n3.2467954\n1.71965155\n1\n4 5\n/\n/\n3.0\n2.0\n0\n"},
         .exit_code = 1,
         .shows = {"Solution:", "Q =   {74.034}", "H =    {3.505}", "Y =    {2.260}"},
         .complaint = run_off},
    });
}

// With e sought beside Q or H, the discharge, the section and the slope are known. Worked in double precision: at Y
// 4 ft the example's trapezoid (b 10 ft, m 1.5, S 0.0008, viscosity 1.217E-5 ft²/s) carries at most 508.266 ft³/s
// with a smooth wall, and H 5.3 ft (Ke 0.2) sends Q 534.569 ft³/s into it. The problem fails alone, and the run
// goes on.
TEST(Entrance, SaysThatTheFlowIsMoreThanASmoothWallCarries) {
    const std::string trapezoid = "32.2 1.217e-5 .2 0\n4 6\n10\n1.5\n.0008\n.001\n520\n6\n4\n";
    const std::string smooth = "is more than a smooth wall carries: with e = 0 it is {508.266} at the most";
    expect_cases({
        {.problem = {"ENTCHEZY", trapezoid + "1\n4 5\n/\n/\n/\n.001\n400\n5.3\n/\n0\n"},
         .exit_code = 1,
         .shows = {"another prob", "another prob"},
         .lacks = {"Solution", "NCT"},
         .complaint = "Q = {534.569} " + smooth},
        {.problem = {"ENTCHEZY", trapezoid + "0\n"},
         .exit_code = 1,
         .lacks = {"Solution", "Guess e low"},
         .complaint = "Q = 520 " + smooth},
    });
}

// A slash for the two numbers keeps the unknowns of the problem before. The answers go one to a line.
TEST(Entrance, ASlashKeepsTheUnknownsOfTheProblemBefore) {
    const auto entrance = [](const char* program, std::string answers) {
        std::ranges::replace(answers, ' ', '\n');
        return Problem{program, answers};
    };
    const std::pair<Problem, Problem> pairs[] = {
        {entrance("ENTUNIF", "32.2,.2,0 5,7 10 1.5 .0007 .014 500 6 5.5 1 / 10 1.5 .0007 .014 500 6.5 5.5 0"),
         entrance("ENTUNIF", "32.2,.2,0 5,7 10 1.5 .0007 .014 500 6 5.5 1 5,7 10 1.5 .0007 .014 500 6.5 5.5 0")},
        {entrance("ENTCRIT", "32.2,.1,0 4,5 10 1.5 600 6 4.2 1 / 10 1.5 400 4.5 3 0"),
         entrance("ENTCRIT", "32.2,.1,0 4,5 10 1.5 600 6 4.2 1 4,5 10 1.5 400 4.5 3 0")},
        {entrance("ENTCHEZY",
                  "32.2,1.217e-5,.2,0 7,5 10 1.5 .0007 .004 500 6 5.5 1 / 10 1.5 .0008 .004 500 6 5.5 0"),
         entrance("ENTCHEZY",
                  "32.2,1.217e-5,.2,0 5,7 10 1.5 .0007 .004 500 6 5.5 1 5,7 10 1.5 .0008 .004 500 6 5.5 0")},
    };
    for (const auto& [slashed, typed] : pairs) {
        const Outcome outcome = run(slashed);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
        EXPECT_EQ(outcome.screen, run(typed).screen);
        EXPECT_TRUE(shows(outcome.screen, {"Solution:", "Q =", "Solution:", "Q ="}));
    }
}

} // namespace
} // namespace thalweg::test
