// The figures are those of the equations solved by bracketing in double precision.
#include "tests/support/expect.hpp"
#include "tests/support/terminal.hpp"

#include <algorithm>
#include <csignal>

namespace thalweg::test {
namespace {

constexpr int computation_error = 13;

/// Keys and numbers as they are typed, with ; for Enter.
Problem session(std::string keys) {
    // The string is taken by value, so the caller's keys keep their semicolons and still fit on
    // one line as a title.
    std::ranges::replace(keys, ';', '\n');
    return {"SECTCALC", keys};
}

/// Each session is ended with "0".
void expect_sessions(const std::vector<std::pair<std::string, Lines>>& sessions) {
    // The keys have to stop where the program asks whether to go on, because the appended 0
    // answers that question; in the middle of a problem it would be read as data.
    for (const auto& [keys, shown] : sessions)
        expect_cases({{.title = keys, .problem = session(keys + "0"), .shows = shown, .rtol = 2e-5}});
}

TEST(Calculator, WritesTheSolutionToItsFileColumnForColumn) {
    // The closing 4 takes the place of the usual 0 and comes back as the exit code.
    const Outcome outcome = run(session("a2;tfcanal;1;y10;1.5;450;.015;.0008;4"));
    EXPECT_EQ(outcome.exit_code, 4);
    EXPECT_TRUE(shows(outcome.screen, {"SOLUTION FOR PROBLEM: UNIF in trap", "Momemtum = {236.66}"}));
    EXPECT_EQ(outcome.screen.find('\x1b'), std::string::npos);
    // The text is compared whole, so spacing, order and decimals count. The figures belong
    // together: with Y = 4.6243 the area is (10 + 1.5 · 4.6243) · 4.6243 = 78.32 and the top width
    // 10 + 2 · 1.5 · 4.6243 = 23.87.
    EXPECT_EQ(outcome.text("canal"), "Y =      4.62\nb =     10.00\nm =      1.50\nQ =    450.00\n"
                                     "n =    0.0150\nS =  0.000800\nE =      5.14\nArea =     78.32\n"
                                     "Perimeter =     26.67\nTop width =     23.87\nFroude no =      0.56\n"
                                     "Momentum =    236.66\n");
}

// The first session balances as 6 + 0.130 = 5.612 + 0.4 + 0.3 · 0.394, with the loss taken on the
// velocity head of section 2. Where Q is the unknown, the key 1 gives both sections one discharge,
// 364.782, and 0 keeps them apart: one stays at 400 and the other is found as 374.459 or 484.224.
// Two like sections without a loss must give z = 0 as a solution.
TEST(Calculator, ATransitionLosesTheSameEnergyWhateverTheUnknown) {
    expect_sessions({
        {"t3y6;14;1.5;400;10;1;400;.4;.3;", {"Y = {6.000}", "Y = {5.218}", "Section 2", "S. Energy= {5.612}"}},
        {"t3k6;14;1.5;400;5.3;10;1;400;.4;", {"K = {0.139}"}},
        {"t3q16;14;1.5;5.3;10;1;.4;.3;", {"Q = {364.782}", "Q = {364.782}"}},
        {"t3q06;14;1.5;400;5.3;10;1;.4;.3;", {"Q = {374.459}"}},
        {"t3406;14;1.5;5.3;10;1;400;.4;.3;", {"Q = {484.224}"}},
        {"r3z3;10;90;3;10;90;0;", {"SOLUTION", "z = {0.000}"}},
    });
}

// The unknown is named by letter or number: in "ru531.5" the keys are 5, 3 and 1, and the first
// depth is .5. Without a force, Q = 4 · sqrt(9.81 · 0.5 · 2.4 · 2.9 / 2) = 16.526. The last two
// sessions feed back the force found in the second and must return its discharge of 14.
TEST(Calculator, BalancesMomentumAndForce) {
    expect_sessions({
        {"ru5y.5;4;18;4;18;30000;3;", {"Give init. value for Y", "Y = {2.271}"}},
        {"ru5f3.2;4;14;.48;4;14;", {"F = {109505.778}"}},
        {"ru531.5;4;2.4;4;0;", {"Q = {16.526}", "Q = {16.526}"}},
        {"ru5303.2;4;.48;4;14;109505.778;", {"SOLUTION", "Q = {14.000}", "Q = {14.000}"}},
        {"ru5q03.2;4;14;.48;4;109505.778;", {"SOLUTION", "Q = {14.000}", "Q = {14.000}"}},
    });
}

TEST(Calculator, FindsRootsBeyondTheFirstSearch) {
    expect_sessions({
        {"c1;y6;.4;.013;.002;", {"Y = {0.204}"}},
        {"c1;d3.7;68;.013;.002;", {"D = {3.977}"}},
        {"r6b.5;60;", {"b = {29.907}"}},
        {"t1;y0;2;30;.02;.003;", {"Y = {1.994}"}},
        {"t632;0;45.3960;", {"m = {2.000}"}},
    });
}

TEST(Calculator, FindsTheSecondDepthOnTheOtherSideOfCritical) {
    expect_sessions({
        {"r2y10;200;6;.1;", {"Y = {1.192}", "Subcritical depth= {5.797}", "Froude no = {0.253}"}},
        {"r2y20;200;6;0;3;;", {"Y = {5.956}", "Supercritical dep.= {0.533}", "SOLUTION", "Y = {5.956}"}},
        {"r4y20;200;180;", {"Y = {4.058}", "Supercritical dep.= {0.347}"}},
    });
    // The words "critical dep" are part of both labels, so their absence rules out either. In the
    // pipe of 1.5 the energy at the crown is 1.5 + 0.147 = 1.647, short of the 3 given, so 0.433
    // has no partner inside the pipe.
    expect_cases({
        {.title = "above the crown",
         .problem = session("cu2y1.5;3;3;0;0"),
         .shows = {"Y = {0.433}"},
         .lacks = {"critical dep"}},
        {.title = "not sought after a guess",
         .problem = session("rg2y20;200;6;0;.4;0"),
         .shows = {"Y = {0.533}"},
         .lacks = {"critical dep"}},
    });
}

// Two equations are solved together, so two unknowns are shown: in the first session 5.289 + 1.2 ·
// 0.593 = 6.000 returns the given head. In t10 the key y is refused and b is taken next; that b is
// then typed back rounded to three decimals, so Q = 500 carries a margin of its own.
TEST(Calculator, SolvesEntrances) {
    expect_sessions({
        {"t8y10;1.5;.014;.0007;6;.2;", {"Q = {585.940}", "Y = {5.289}"}},
        {"t8s5.6;10;1.5;.014;6;.2;", {"Q = {477.406}", "S = {0.000371}"}},
        {"r8h1;10;.012;.05;0;", {"Note Fr > 1"}},
        {"cu8d1.2;.013;.002;1.39;.2;", {"Q = {2.188}", "D = {1.272}"}},
        {"cu9y1;1.45;.5;", {"Q = {1.969}", "Y = {0.806}"}},
        {"t10yb1.5;500;5;.1;", {"Not select y", "Y = {3.551}", "b = {9.961}"}},
        {"t10q9.961;1.5;5;.1;", {"Y = {3.551}", "Q = {500~0.02}"}},
        {"t10h10;1.5;500;.1;", {"Y = {3.546}", "H = {4.993}"}},
        {"t11s10;1.5;300;6;.2;.014;", {"Y = {5.862}", "S = {0.000122}"}},
        {"tg11b1.5;450;5;.2;.015;.0008;12;", {"Y = {4.395}", "b = {11.374}"}},
    });
}

TEST(Calculator, ShowsNoFigureWhereThereIsNoSolution) {
    const auto failure = [](const char* keys, int exit_code, const Lines& shown, const char* complaint = "") {
        return Case{.title = keys,
                    .problem = session(keys),
                    .exit_code = exit_code,
                    .shows = shown,
                    .lacks = {"SOLUTION"},
                    .complaint = complaint};
    };
    // Exit code 0 stands where the user gives up with 0 after a failed search or a refused
    // unknown, 1 for refused data, 10 for an unreadable number, 11 for input that ends and 12 for
    // a file error. With the step of 2, the head of 6.13 leaves 4.13, while section 2 needs about
    // 4.95 at least.
    expect_cases({
        failure("r4q4;10;50;0", computation_error, {}, "Runtime error 13"),
        failure("c6q5;4;0", 1, {}, "Y must not lie above the crown at D = 4, but is 5"),
        failure("r6y10;ten;0", 10, {}, "Runtime error 10"),
        failure("rfno/folder;", 12, {}, "Runtime error 12"),
        failure("r1;q-1;10;.013;.001;0", computation_error, {"Bad Expn Argument"}),
        failure("t3y6;14;1.5;400;10;1;400;2;.3;0;30", 0, {"did not converge for unknown Y", "guess for Y(0-stop)"}),
        failure("cg6y4;40;.01;0;0", 0, {"did not converge"}),
        failure("t9b3;1;4.5;.1;0", 0, {"b is not acceptable unknown"}),
        failure("r7b2;3;0", 0, {"b not possible unknown"}),
        failure("r11b500;2;0;.03;.0001;0;", 11, {"Give starting values for y & b separate lines"}),
    });
}

// At the crown the water surface has no width, so the critical condition Q² T = g A³ cannot be met
// there. The table session shows that the last value is checked as well: S would run from 0.001 to
// -0.001 in three entries.
TEST(Calculator, RefusesAKnownOutOfItsDomainByName) {
    const char* const cases[][2] = {
        {"r1;y10;1;.013;-.001;", "S must be above 0, but is -0.001"},
        {"t8y10;1.5;.014;-.0007;", "S must be above 0, but is -0.0007"},
        {"r1;q2;10;-.013;", "n must be above 0"},
        {"c1;q2;0;", "D must be above 0"},
        {"c1;q5;4;.013;.001;", "Y must not lie above the crown at D = 4, but is 5"},
        {"r1;q2;-10;", "b must not be negative"},
        {"r9y10;-4;", "H must be above 0"},
        {"rttty;1;q2;10;.021;.001;5;-.001 3;", "S must be above 0, but is -0.001"},
        {"c6q.9;.9;",
         "a pipe that runs full has no critical flow: Y must lie below the crown at D = 0.9, but is 0.9"},
        {"c7e2;2;", "a pipe that runs full has no critical flow: Y must lie below the crown at D = 2, but is 2"},
        {"c9h.9;.9;.2;", "a pipe that runs full has no critical flow"},
    };
    for (const auto& [keys, complaint] : cases) {
        expect_cases({{.title = keys,
                       .problem = session(keys),
                       .exit_code = 1,
                       .lacks = {"SOLUTION"},
                       .complaint = complaint}});
    }
}

TEST(CalculatorTable, HasTheEntriesAskedForAndEachVariableOnce) {
    EXPECT_EQ(run(example("sectcalc_table")).text("table.out"),
              "      S         Y         b         m         Q         n      E \n" + std::string(69, '-') +
                  "\n  0.000500     5.217    10.000     1.500   450.000   0.01500      5.581\n"
                  "  0.001000     4.364    10.000     1.500   450.000   0.01500      4.967\n"
                  "  0.001500     3.924    10.000     1.500   450.000   0.01500      4.733\n"
                  "  0.002000     3.635    10.000     1.500   450.000   0.01500      4.632\n");

    // A plan names the variable by number, then its last value and the count of entries. A last
    // value equal to the first, .021, still gives 3 rows. In the last plan 3, the unknown Q, and 9
    // are passed over before 1 is taken, and a count of 1 yields 5 rows.
    const std::pair<const char*, std::size_t> plans[] = {{"4;.011 6;", 6}, {"4;.021 3;", 3}, {"3;9;1;3 1;", 5}};
    for (const auto& [plan, entries] : plans) {
        const Outcome outcome = run(session(std::string("rttty;1;q2;10;.021;.001;") + plan + "0"));
        // Counting starts at the rule under the headings, which leaves out the dialogue above it.
        // Without that rule find returns npos and substr throws.
        EXPECT_EQ(numeric_rows(outcome.screen.substr(outcome.screen.find("---"))).size(), entries) << plan;
    }
}

// A last row whose depth lies above the crown once ended the run on the floating-point error after the rows below
// it. A table may end at the crown itself, where the pipe runs full: Q = (CM/n) A R^(2/3) sqrt(S) with A = pi D²/4
// and R = D/4, and E = D + V²/(2g), worked in double precision.
TEST(CalculatorTable, RefusesALastDepthAboveTheCrownBeforeItsFirstRow) {
    const auto refused = [](const char* keys, const char* complaint) {
        return Case{
            .title = keys, .problem = session(keys), .exit_code = 1, .lacks = {"---"}, .complaint = complaint};
    };
    // Either variable can break the limit: Y rises to 1 in a pipe of 0.9, or the pipe shrinks to
    // 0.4 around a Y of 0.5. The last table steps by 0.4 / 3 and ends with V = 2.914 / 0.636 =
    // 4.58, so E = 0.9 + 0.326 = 1.226.
    expect_cases({
        refused("cttty;1;q.5;.9;.012;.01;1;1 5;", "Y must not lie above the crown at D = 0.9, but is 1"),
        refused("cttty;1;q.5;.9;.012;.01;2;.4 5;", "Y must not lie above the crown at D = 0.4, but is 0.5"),
        refused("cttty;6q.5;.9;1;.9 4;", "a pipe that runs full has no critical flow"),
        {.title = "to the crown",
         .problem = session("cttty;1;q.5;.9;.012;.01;1;.9 4;0"),
         .shows = {"---", "{0.500} {0.900}", "{0.633}", "{0.767}",
                   "{0.900} {0.900} {2.914} {0.01200} {0.010000} {1.226}"}},
    });
}

// The second table is given no plan and must take the earlier one, two entries up to Y = 4, from
// its own start of 2. In the other sessions the plan first offers 1, the unknown Y, which is
// passed over.
TEST(CalculatorTable, ALaterOneReusesTheAnswersAndAPlainProblemAsksNoGuess) {
    expect_sessions({
        {"rttty;6q1;10;1;4 2;1ttty;6q2;10;",
         {"{4.000} {10.000} {453.960}", "{2.000} {10.000} {160.499}", "{4.000}"}},
        {"rttty;6y10;100;1;3;200 2;16y10;160.499;", {"{200.000} {2.316} {10.000}", "SOLUTION", "Y = {2.000}"}},
        {"a6;rttty;6y10;100;1;2;200 2;", {"{200.000000} {0.198} {100.000000}"}},
    });
}

// A start that the user types is named as its prompt named it. The run keeps its own exit code.
TEST(Calculator, SaysWhereToStartWhereATypedStartLeadsNowhere) {
    const auto typed = [](const char* keys, const char* explanation) {
        return Case{.title = keys,
                    .problem = session(keys),
                    .exit_code = computation_error,
                    .output = "errors",
                    .shows = {"Runtime error 13 in the computation", explanation},
                    .lacks = {"SOLUTION"}};
    };
    // The first three starts put the depth above the crown: 5 in a pipe of 4, a pipe of 2 around Y
    // = 3, and 9 in a pipe of 4.
    expect_cases({
        typed("cg1;y4;30;.013;.002;5;0",
              "the guess for Y leads nowhere: the equations have no finite value there, or "
              "at the root that the search finds from there. Give Y above 0 and below D"),
        typed("cg1;d3;30;.013;.002;2;0", "the guess for D leads nowhere"),
        typed("cu5y.5;4;18;4;18;30000;9;", "the init. value for Y leads nowhere"),
        typed("cg11d1.2;450;5;.2;.015;.0008;30;0", "the starting values for y & D lead nowhere: the equations have "
                                                   "no finite value there, or at the root that the search finds "
                                                   "from there. Give Y above 0 and D above it"),
    });
    // A start of the program's own is no guess.
    const Outcome own = run(session("cu1;y.4;30;.013;.002;0"));
    // A full pipe of 0.4 carries only about 0.09 at this slope, so 30 has no depth, yet the
    // message may not blame a guess that was not asked for.
    EXPECT_EQ(own.errors.find("nowhere"), std::string::npos) << own.errors;
}

TEST(CalculatorTable, LeavesTheSolutionFileOpenBesideItsOwn) {
    // Q = (1.486/n) A R^(2/3) √S with A = 20, R = 20/14.
    const Outcome outcome = run(session("rfsol;ttab;1;q2;10;.013;.001;4;.015 2;11;q2;10;.013;.001;0"));
    EXPECT_EQ(outcome.exit_code, 0);
    // The solution file named at the start stays in use after the table, so no name is asked for
    // again.
    EXPECT_EQ(outcome.screen.find("File name"), std::string::npos);
    EXPECT_EQ(numeric_rows(outcome.text("tab")).size(), 2U);
    EXPECT_TRUE(outcome.text("sol").starts_with("\nY =")) << outcome.text("sol");
    EXPECT_TRUE(shows(outcome.text("sol"), {"Q = {91.701}", "Momentum ="}));

    expect_cases({{.title = "one file named for both",
                   .problem = session("rfsol;tsol;"),
                   .exit_code = 12,
                   .complaint = "Runtime error 12 in the output: will not write to sol"}});
}

TEST(CalculatorDrawing, IsToScaleAndEndsTheSolutionFile) {
    const Outcome pipe = run(session("cfsol;6q2;4;3;;0"));
    // In a half-full pipe the surface is as wide as the pipe: 468 - 130 = 338 for D = 4, and the
    // depth 353 - 184 = 169 is 2 at the same scale.
    EXPECT_TRUE(shows(pipe.text("sectcalc.svg"), {"M130 184L468 184", "M299 353L299 184", "D= 4.0", "Y= 2.0"}));
    EXPECT_EQ(lines_of(pipe.text("sol")).size(), 9U);

    const Outcome flume = run(session("r6q.1;.3;3;;16q4;2;3;;0"));
    // The lines are 589 long for b = 0.3 and 215 for b = 2, so the scale is chosen per drawing.
    // The second drawing takes a new name and leaves the first in place.
    EXPECT_TRUE(shows(flume.text("sectcalc.svg"), {"M20 251L609 251"}));
    EXPECT_TRUE(shows(flume.text("sectcalc-2.svg"), {"height='515'", "M20 484L235 484"}));
}

// Terminals send cursor keys in a normal form (\x1b[A) or an application form (\x1bOB); one of
// each covers both. The menu entry that the arrows stand on is expected in dim text.
const std::string up = "\x1b[A", down = "\x1bOB", dim = "\x1b[2m";

TEST(CalculatorTerminal, ArrowsWrapAndTypedNumbersCanBeEdited) {
    Terminal terminal("SECTCALC");
    ASSERT_TRUE(terminal.type("", dim + "1 - rect"));
    EXPECT_FALSE(terminal.in_line_mode());
    // Up from the first entry wraps to the last, and the next down wraps back, so Enter picks
    // rect.
    ASSERT_TRUE(terminal.type(up, "\x1b[5;4H" + dim + "3 - circ"));
    ASSERT_TRUE(terminal.type(down + "\r", "Table of Solutions"));
    ASSERT_TRUE(terminal.type(up, "\x1b[14;1H" + dim + "12 "));
    ASSERT_TRUE(terminal.type(down + down + "\r", "ENER rect Give no. of unknown"));
    ASSERT_TRUE(terminal.type("e", "Y = "));
    // Backspace (\x7f) deletes the 9. The literal is split there because a hexadecimal escape
    // takes in the hex digits after it, so \x7f2 would be read as one character.
    ASSERT_TRUE(terminal.type("9\x7f"
                              "2\r10\r0\r0\r",
                              "Solve another prob?"));
    EXPECT_TRUE(shows(terminal.output(), {"E = {2.000}"}));
    ASSERT_TRUE(terminal.type("3", "Press Enter twice"));
    EXPECT_TRUE(shows(terminal.output(), {"⢸", "b= 10.0"}));
    ASSERT_TRUE(terminal.type("\r\r", "sectcalc.svg"));
    EXPECT_EQ(terminal.finish_with("4"), 4);
    EXPECT_TRUE(terminal.in_line_mode());
}

TEST(CalculatorTerminal, IsRestoredHoweverTheRunEnds) {
    // F1 and the last menu entry, reached by wrapping or typed as 12, end with 1. Ctrl-D counts as
    // the end of the input, and Ctrl-C follows the shell's convention of 128 plus the signal
    // number, 130.
    const std::tuple<std::string, int, const char*> endings[] = {{"\x1bOP", 1, "Help not available yet"},
                                                                 {up + "\r", 1, ""},
                                                                 {"12", 1, ""},
                                                                 {"\x04", 11, "Runtime error 11"},
                                                                 {"\x03", 128 + SIGINT, "\x1b[999B"}};
    for (const auto& [keys, exit_code, words] : endings) {
        Terminal terminal("SECTCALC");
        ASSERT_TRUE(terminal.type("", "beyond decimal"));
        ASSERT_TRUE(terminal.type("r", "Table of Solutions"));
        EXPECT_EQ(terminal.finish_with(keys), exit_code);
        EXPECT_NE(terminal.output().find(words), std::string::npos);
        EXPECT_TRUE(terminal.in_line_mode());
    }
}

TEST(CalculatorTerminal, TakesSingleKeysWhenOnlyTheKeyboardIsATerminal) {
    Terminal terminal("SECTCALC", "screen.txt"); // as in SECTCALC | tee screen.txt
    // The screen goes to a file, so the test follows the keyboard's mode instead of the prompts:
    // out of line mode for single keys, in it for numbers, and out again for the closing question.
    // Typing before a change could reach the program in the wrong mode.
    ASSERT_TRUE(terminal.await_line_mode(false));
    terminal.type("t1\ry", "");
    ASSERT_TRUE(terminal.await_line_mode(true));
    terminal.type("10\r1.5\r450\r.015\r.0008\r", "");
    ASSERT_TRUE(terminal.await_line_mode(false));
    EXPECT_EQ(terminal.finish_with("0"), 0);
    EXPECT_TRUE(terminal.in_line_mode());
    const std::string screen = terminal.text("screen.txt");
    EXPECT_TRUE(shows(screen, {"SOLUTION FOR PROBLEM: UNIF in trap", "Y = {4.624}", "Solve another prob?"}));
    EXPECT_EQ(screen.find('\x1b'), std::string::npos);
}

} // namespace
} // namespace thalweg::test
