// The figures are those of the energy and mass balances, with each program's lateral term, in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// A count of 0 gives an empty string, which the chain of a single unit further down relies on.
std::string repeated(const std::string& line, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line;
    return text;
}

std::string rule(int length) { return std::string(length, '-') + '\n'; }

TEST(Gutters, WritesItsTablesColumnForColumn) {
    // Each entry is an unbroken piece of the screen output that fixes the heading and the start of
    // the table; some stop in mid-row. The figures can be checked: in a gutter with one upright
    // side and m = 4, a depth of 0.902 has A = 2 × 0.902² = 1.627, so V = 6.2 / 1.627 = 3.81 and E
    // = 0.902 + 0.225 = 1.127.
    const std::pair<const char*, std::string> cases[] = {
        {"grateflo", "b=     1.5 m =   4.000 n =  0.0130 So =  0.010000\n"
                     "      x          Y         Q        E       q*        Fr\n"
                     "     0.00     0.902     6.200     1.127     2.858     1.000\n"},
        {"barscrn", "\n    x       Y       P       A       E       Q      q*       Fr\n" + rule(63) +
                        "   4.00   3.612   17.22   36.12   3.800  125.6"},
        {"inletqin", "\n\n      x          Y         Q        E        A          Fr\n" + rule(59) +
                         "      0.0     0.931     0.500     0.932     1.733     0.075\n"},
        {"gutgrate", "\n\n      x          Y         Q        q*        E        A           Fr\n" + rule(69) +
                         "      0.0     1.033     4.000     2.753     1.088     2.136     0.459\n    0.250 "},
        {"inletser", "\nNo    Yl     Yr    Qout  (Fr)l  (Fr)r\n 1  0.876  0.899  0.447  0.000  0.325\n"},
        {"sidectrl", "\n      x          Y         Q        E        A        Fr\n" + rule(57) +
                         "      0.0     0.538     1.706     0.673     0.580     1.000\n"},
        {"sidechan", "\n     1.000     1.000     0.000     0.000     0.000\n"},
    };
    for (const auto& [name, lines] : cases) {
        const Outcome outcome = run(example(name));
        // The piece is searched for and not compared with the whole screen, so prompts and later
        // rows may surround it. On failure the full screen is shown.
        EXPECT_NE(outcome.screen.find(lines), std::string::npos) << outcome.screen;
    }
    // This program is checked apart from the others because its table goes to an output of its own
    // and not to the screen.
    const std::string pipe = run(example("pipeinfl")).text("pipe.out");
    const std::string heading = "\n\n     X     Depth     Q       E        A      Fr\n  " + rule(47);
    EXPECT_NE(pipe.find(heading + "   599.7   1.244 "), std::string::npos) << pipe;
}

TEST(Gutters, AGrateThatRunsDryHasTakenAllTheFlow) {
    const Outcome outcome = run({"GRATEFLO", "6 1.5 8 .013 .01 1 32.2 8 .5 .5"});
    expect_outcome(outcome, {.shows = {"{5.00} {0.000} {0.000} {0.000} {0.520} {0.000}"}});
    double taken = 0;
    // Column 4 is q*, the outflow per unit length. With a step of 1, each row's q* is also the
    // volume rate taken in the step that ends there, so the sum over the rows must give back the
    // inflow of 8. The row at x = 0 ends no step and is left out.
    for (const auto& row : numeric_rows(outcome.screen))
        taken += row[0] > 0 ? row[4] : 0;
    // The flow is used up at x = 5, so five printed figures are added. Each may be off by 0.0005
    // from rounding, 0.0025 in all, which the tolerance just covers.
    EXPECT_NEAR(taken, 8, 0.003);
}

TEST(Gutters, TheFlowOverAGrateStaysSupercritical) {
    // The first case needs a Froude number above 1 already at x = 1. In the second the step is 2
    // and the flow turns critical within it, so no row for x = 2 may appear beside the complaint.
    expect_cases({
        {.title = "the first step is tested",
         .problem = {"GRATEFLO", "6 2 4 .013 .01 1 32.2 8 .5 .5"},
         .shows = {"{1.00} {0.589} {} {1.228}"}},
        {.title = "friction outweighs a nearly closed grate",
         .problem = {"GRATEFLO", "6 2.28 20 .013 .001 2 32.2 10.4 .5 .01"},
         .exit_code = 1,
         .lacks = {"{2.00} {} {} {} {} {}"},
         .complaint = "turns critical"},
    });
}

TEST(Gutters, SizesACollectorPipe) {
    // CON sends the table to the screen, where the cases look for it.
    const auto pipe = [](const char* data) { return Problem{"PIPEINFL", data, {"CON"}}; };
    // The seventh value picks the problem: 0 takes the outlet depth as given and 1 finds it as
    // critical, both solving for the length, while 2 takes the length as given and so prints no
    // "Length =". The flow at a station is inflow times distance: 0.02 × 599.7 = 11.99, or 0.0072
    // × 400 = 2.88. A depth of 1.164 in a pipe of diameter 1 is a pressure head, with the area
    // held at π/4 = 0.785, and at a full outlet the Froude number is given as 0.
    expect_cases({
        {.title = "from a low guess of the critical depth",
         .problem = pipe("2 .013 .001 .02 32.2 1e-5 1 100 1"),
         .shows = {"Length = {599.7}", "{599.7} {1.244} {11.995} {1.774} {2.054} {1.000}"},
         .lacks = {"Failed"}},
        {.title = "after a trial length far too great for the pipe",
         .problem = pipe("2 .013 .003935 .02 32.2 1e-6 1 435.1 1.235"),
         .shows = {"Length = {1061.1}"}},
        {.title = "with a given outlet depth",
         .problem = pipe("2 .013 .001 .02 32.2 1e-6 0 400 1.6"),
         .shows = {"Length = {569.8}"}},
        {.title = "full in the middle",
         .problem = pipe("1 .012 .003 .0072 32.2 1e-6 2 400 .85"),
         .shows = {"{200.0} {1.164} {1.440} {1.216} {0.785}", "{0.0} {0.734}"},
         .lacks = {"Length ="}},
        {.title = "full at the outlet",
         .problem = pipe("1 .012 .003 .0072 32.2 1e-6 2 400 1"),
         .shows = {"{400.0} {1.000} {2.880} {1.209} {0.785} {0.000}"}},
        // From an outlet depth of 0.35 the closed end stays below 0.5, whatever the length.
        {.title = "that never fills",
         .problem = pipe("0.6 .012 .002 .0015 9.81 1e-6 0 50 .35"),
         .exit_code = 1,
         .lacks = {"Length ="},
         .complaint = "no length is found: the search leads from 50 to L = {-242.7~1}"},
    });
}

TEST(Gutters, MarchesEndWithoutASliverOfAStep) {
    const Outcome inlet =
        run({"INLETOUT", "6 1e-5 1e-4 .015 .0004 5 60 .15 9.81 25 .03 .02 .0012 .8 .5 .45\n.3 .3 .03"});
    expect_outcome(inlet, {.shows = {"Yl= {0.300}, Yr= {0.292}, Qout= {0.027}", "{0.150} {0.300} {0.027}"}});
    // One row at x = 0.15 is right, as that is the end of the grate. Two in succession would mean
    // that the summed steps stopped a rounding error short of the end and a last tiny step was
    // added. Hence the pattern asks for the row twice.
    EXPECT_FALSE(shows(inlet.screen, {"{0.15~0.001} {} {} {} {} {} {}", "{0.15~0.001} {} {} {} {} {} {}"}));

    // On a level bed the flow divides in the middle, and each end is critical for half of it.
    expect_cases({{.problem = {"SIDECTRL", "6 1e-5 1e-4 .013 0 4 60 32.2 10 .05\n25", {"CON"}},
                   .shows = {"Yc1= {0.511}, Yc2= {0.511}, Depth at Q=0 {} Xs= {30.0}"}}});
}

TEST(Gutters, TheDivideOfATroughMayBeGuessedBeyondItsEnd) {
    // The guess 403 lies beyond the trough's length of 400, but with a bed slope of 0 the solution
    // is 400 / 2 = 200. A guess may thus lie outside the trough while the iteration still finds
    // the divide inside it.
    expect_cases({{.problem = {"SIDECTRL", "6 1e-6 .02 .013 0 4 400 32.2 40 .011\n403", {"CON"}},
                   .shows = {"Xs= {200.0}"}}});
}

TEST(Gutters, InletsReportAFailedIteration) {
    // The data stops before the guesses, so the case appends them and then one pair of weights for
    // each of the 30 iterations.
    const std::string gutter = "6 1e-6 .02 .013 .0002 4 400 1.75 32.2 40 .25 .011 1.5 .5 .45\n";
    // Weights of 0 cancel the corrections, so the four guesses must come back unchanged after
    // iteration 30, and the run has to say that it has not settled instead of passing them off as
    // a solution. The second case fails earlier, in the integration, and may print no depths at
    // all.
    expect_cases({
        {.title = "no correction is applied",
         .problem = {"INLETJMP", gutter + ".9 .88 .95 140\n" + repeated("0 0\n", 30)},
         .exit_code = 1,
         .shows = {"NCT= 30", "Yl= {0.900}, Yr= {0.880}, Ys= {0.950}, Xs= {140.00}"},
         .complaint = "has not settled"},
        {.title = "a guess so low that the gutter turns critical",
         .problem = {"INLETQIN", "6 1e-6 1e-3 .013 .0005 4 200 .95 32.2 40 .25 .5 .01 1.5 .5 .45\n.6 .6 .6\n1\n0"},
         .exit_code = 1,
         .lacks = {"Yl="},
         .complaint = "cannot get past"},
    });
}

// A root of the equations outside the problem: the figures would describe water that cannot flow so.
TEST(Gutters, ARootThatNoWaterFollowsIsNoInletFlow) {
    // Both iterations do converge, so the test on the residuals cannot catch these cases; the
    // solution itself has to be checked against the gutter. Neither run may print the depths it
    // found.
    expect_cases({
        {.title = "a divide beyond the head of the gutter",
         .problem = {"INLETJMP", "6 1e-6 1e-4 .016 .0005 12 80 .6 9.81 10 .1 .001 .3 .3 .45\n.25 .3 .3 30\n1 .8\n" +
                                     repeated("1 1\n", 30)},
         .exit_code = 1,
         .lacks = {"Yl=", "{} {} {} {} {} {}"},
         .complaint = "no such inlet flow exists: the flow would divide at Xs = {}, outside the gutter, which runs "
                      "from 0 to L = {80}"},
        // The same equations in double precision have their root at Qout = -0.17926.
        {.title = "a grate that would take more than reaches it",
         .problem = {"INLETOUT", "6 1e-6 1e-4 .013 .0004 4 200 1 32.2 40 .25 .4 .01 1.5 .5 .45\n.92 .9 .4"},
         .exit_code = 1,
         .lacks = {"Yl="},
         .complaint = "no such inlet flow exists: the grate would take more than reaches it, and leave Qout = "
                      "{-0.179~0.002}"},
    });
}

// Each pair of runs must be the same: a slash, or an empty reply, leaves a value as it was.
TEST(Gutters, ASlashKeepsTheAnswerGivenBefore) {
    // Just the typed input of the example is replaced; its other settings stay as they are.
    const auto typed = [](const char* name, const std::string& input) {
        Problem problem = example(name);
        problem.input = input;
        return problem;
    };
    const std::string jump = "6 1e-6 .02 .013 .0002 4 400 1.75 32.2 40 .25 .011 1.5 .5 .45\n.9 .88 .95 140\n";
    const std::string grate = "6 1e-6 1e-3 .013 .001 4 1.25 32.2 .25 4 .5 1.5 .5 .45\n1.1 1.1\n1\n1\n4.5 .8\n";
    // Both members of a pair give the same number of replies: .5, one more and 28 ones make 30, as
    // do 1 .8, two more and 27 pairs. Otherwise later replies would be read by the wrong prompt.
    const std::pair<Problem, Problem> pairs[] = {
        {typed("inletser", ".5\n/\n" + repeated("1\n", 28)), typed("inletser", ".5\n.5\n" + repeated("1\n", 28))},
        {typed("inletjmp", jump + "1 .8\n/\n/\n" + repeated("1 1\n", 27)),
         typed("inletjmp", jump + "1 .8\n1 .8\n1 .8\n" + repeated("1 1\n", 27))},
        {typed("gutgrate", grate + "/\n/\n4.5 .8\n1\n0\n"), typed("gutgrate", grate + "1\n1\n4.5 .8\n1\n0\n")},
    };
    for (const auto& [slashed, typed_out] : pairs) {
        const Outcome outcome = run(slashed);
        // Without this check two runs that fail in the same way would count as equal.
        EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
        EXPECT_EQ(outcome.screen, run(typed_out).screen);
    }
}

// A solve from poor guesses ends on the integrator's stop or a refusal, and then says what to try.
TEST(Gutters, PoorGuessesAreNamedAsGuesses) {
    // The final 1 selects the kind of control at the end of the side channel, so the guesses can
    // follow directly on the next line.
    const std::string side = "6 1e-6 .05 .014 .0005 10 1.5 800 300 32.2 .8 4 60 1\n";
    // The complaint names the unknowns in the order in which that program reads them, so the list
    // differs from case to case. Two cases have a guess at or near an end: 399 in a trough 400
    // long, and a divide at 380 in a gutter 400 long.
    const std::pair<Problem, const char*> cases[] = {
        {{"INLETQIN", "6 1e-6 1e-3 .013 .0005 4 200 .95 32.2 40 .25 .5 .01 1.5 .5 .45\n.6 .6 .6"},
         "the guesses Yl, Yr & Ye lead nowhere"},
        {{"INLETOUT", "6 1e-6 1e-3 .013 .0004 4 200 .75 32.2 40 .25 .5 .01 1.5 .5 .45\n3 3 3"},
         "the guesses Yl, Yr & Qout lead nowhere"},
        {{"GUTGRATE", "6 1e-6 1e-3 .013 .001 4 1.25 32.2 .25 4 .5 1.5 .5 .45\n10 10"},
         "the guesses Y2 & Y1 lead nowhere"},
        {{"INLETJMP",
          "6 1e-6 .02 .013 .0002 4 400 1.75 32.2 40 .25 .011 1.5 .5 .45\n.9 .88 .95 380\n" + repeated("1 1\n", 30)},
         "the guesses Yl, Yr, Ys & Xs lead nowhere"},
        {{"SIDECTRL", "6 1e-6 .02 .013 .0005 4 400 32.2 40 .011\n399", {"CON"}}, "the guess for Xs leads nowhere"},
        {{"SIDECHAN", "6 1e-6 .02 .014 .0005 10 1.5 800 32.2 .8 4 60\n280 360 1 1"},
         "the guesses Q1,Q2,Y1,Y2 lead nowhere"},
        {{"SIDECHBC", side + "290 350 3.8 4.5 1"}, "the guesses Q1,Q2,Y1,Y2,Yu lead nowhere"},
        {{"BARSCRN", "1 1\n6 200 4 10 .014 .0004 .5 32.2 .5 .25 1 1"}, "the guesses Y1 & Q2 lead nowhere"},
        // An outlet depth below the critical depth of the flow there.
        {{"PIPEINFL", "2 .013 .001 .02 32.2 1e-6 0 400 .5", {"CON"}}, "Try a larger Yc or a shorter L"},
    };
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.problem = problem, .exit_code = 1, .complaint = complaint}});
}

// A row of zeros in the Jacobian: one residual that no unknown moves, as a rule because of an absurd datum.
TEST(Gutters, ASingularMatrixIsExplained) {
    // The first unit is sound and the header announces two. The case below adds a second unit
    // whose slope is 1e30, so the fault lies in one unit of a chain.
    const std::string street = "2 6 1e-6 1e-3 .013 4 32.2\n.0005 200 .6 .01 50 .25 1.5 .5 .45 .9 .92 .4\n";
    // Each case has one datum of 1e30 or 1e-30 where the others have an ordinary size. In double
    // precision 1e30 + 1 is still 1e30, so a residual with such a term does not change when an
    // unknown is moved a little, and its derivatives come out as zeros.
    const Problem cases[] = {
        {"INLETQIN", "6 1e-6 1e-3 .013 .0005 4 200 1e-30 32.2 40 .25 .5 .01 1.5 .5 .45\n1 1 1"},
        {"INLETOUT", "6 1e-6 1e-4 .013 1e30 4 200 1 32.2 40 .25 .4 .01 1.5 .5 .45\n.92 .9 .4"},
        {"GUTGRATE", "6 1e-6 1e-3 .013 .001 4 1e-30 32.2 .25 4 3 1.5 .5 .45\n1 1"},
        {"INLETSER", "1", {"street"}, {{"street", street + "1e30 180 .85 .01 50 .25 1.5 .5 .45 .95 .95 .95\n"}}},
        {"SIDECHBC", "6 1e-6 .05 .014 .0005 10 1.5 800 1e30 32.2 .8 4 60 1\n280 360 4.2 4.6 3.8"},
    };
    // The short message stays on the screen, and the complaint explains it. Both are required, as
    // the first alone would not tell the user what to change.
    for (const Problem& problem : cases)
        expect_cases({{.problem = problem,
                       .exit_code = 1,
                       .shows = {"Singular matrix."},
                       .complaint = "the equations have no solution near the guesses"}});
}

TEST(Gutters, InletqinWritesBothKindsOfResult) {
    // The answer 3 asks for both kinds of result, each with its own output, and 0 ends the
    // questions.
    const Outcome outcome = run({"INLETQIN",
                                 "3 1e-6 1e-3 .013 .0005 4 200 .95 32.2 40 .25 .5 .01 1.5 .5 .45\n1 1 1\n3\n0",
                                 {"record", "tables"}});
    // The record is compared as a whole, so a second line or a heading in it would fail. The table
    // shows the flow reaching 0 at x = 0.95, so all of the 0.5 has gone through the grate.
    EXPECT_EQ(outcome.text("record"), "  0.931  0.921  0.955  0.075  0.382   0.500 0.0100\n");
    EXPECT_TRUE(shows(outcome.text("tables"), {"Qin= {0.5000}", "{0.950} {0.955} {0.000} {2.647}"}));
}

TEST(Gutters, AChainHasOneToSixUnits) {
    // The count in the header and the number of unit lines are separate arguments, so they can
    // disagree, as in the case of a count of 0 with one unit.
    const auto chain = [](const std::string& NCH, int units) {
        const std::string unit = ".0005 200 .8 .01 50 .25 1.5 .5 .45 .85 .85 ";
        // A unit line ends in three guesses. The last one is .05 for the units before the end and
        // .85, the size of a depth, for the final unit, so that unit has to be added separately.
        const std::string data =
            NCH + " 6 1e-6 1e-3 .013 4 32.2\n" + repeated(unit + ".05\n", units - 1) + unit + ".85\n";
        return Problem{"INLETSER", repeated("1\n", 30), {"street"}, {{"street", data}}};
    };
    // 1 and 6 are the ends of the range and must solve, down to the last unit's row and table.
    // Above the range the refusal appears on the screen with "Stop"; below it comes as a
    // complaint.
    expect_cases({
        {.problem = chain("1", 1), .shows = {"(Fr)r", "{1} {0.834} {0.830} {0.863}"}},
        {.problem = chain("6", 6), .shows = {"(Fr)r", "{6} {0.893} {0.914} {0.939}", "Gutter-Grate # 6"}},
        {.problem = chain("7", 7), .exit_code = 1, .shows = {"Program dimensioned to only 6 channels", "Stop"}},
        {.problem = chain("0", 1), .exit_code = 1, .complaint = "NCH must be at least 1"},
    });
}

TEST(Gutters, BarScreensLieInAnySection) {
    // The first two cases differ in one number, the guess 1 or .3 for the depth, and must reach
    // the same depth at the start of the screen and the same remaining flow.
    expect_cases({
        {.title = "a gutter whose side steepens, with a short last step",
         .problem = {"BARSCRN", "0 3\n6 6 1.375 4 .013 .0008 .25 32.2 .45 .4 1 4\n1\n-.5"},
         .shows = {"Depth at Beg.= {1.050}, Remain. Q= {3.93}", "{0.62} {1.083} {5.31} {2.21} {1.164} {5.07}"}},
        {.title = "the same from a guess far below the normal depth",
         .problem = {"BARSCRN", "0 3\n6 6 1.375 4 .013 .0008 .25 32.2 .45 .4 .3 4\n1\n-.5"},
         .shows = {"Depth at Beg.= {1.050}, Remain. Q= {3.93}"}},
        {.title = "a narrowing trapezoid",
         .problem = {"BARSCRN", "0 2\n6 20 1.5 4 1.5 .014 .0004 .25 9.81 .5 .25 1.8 15\n-.5 -.25"},
         .shows = {"Depth at Beg.= {1.747}, Remain. Q= {15.59}"}},
    });
}

TEST(Gutters, ASideChannelDrainsToEachKindOfControl) {
    const std::string channel = "6 1e-6 .05 .014 .0005 10 1.5 800 ";
    // The inflow of 0.8 along 800 is 640, and the two end flows must add up to it: 251.85 + 388.15
    // and 267.69 + 372.31. With a depth given, Yu repeats it. In the second case the connecting
    // channel has length 0, so nothing can change along it and Yu equals Y1.
    expect_cases({
        {.title = "a given depth",
         .problem = {"SIDECHBC", channel + "300 32.2 .8 4 60 2\n3.8\n280 360 4.2 4.6 3.8"},
         .shows = {"Q1 = {251.85} Q2 = {388.15} Y1 = {4.12} Y2 = {4.67} Yu = {3.80}"}},
        {.title = "a channel of the same slope, at once: the problem of SIDECHAN",
         .problem = {"SIDECHBC", channel + "0 32.2 .8 4 60 3\n.0005\n280 360 4 4.5 4"},
         .shows = {"Q1 = {267.69} Q2 = {372.31} Y1 = {3.84} Y2 = {4.57} Yu = {3.84}"}},
    });
}

TEST(Gutters, RefusesDataByName) {
    // Some values are refused as soon as they are read: the type 4 comes with no further data.
    // Others are typed after a solution, such as the negative q*, so output may already be on the
    // screen and this list does not forbid rows.
    const std::pair<Problem, const char*> cases[] = {
        {{"GRATEFLO", "6 1.5 4 .013 .01 0 32.2 6.2 .5 .5"}, "DX must be above 0"},
        {{"PIPEINFL", "0 .013 .001 .02 32.2 1e-6 1 400 1"}, "Dia must be above 0"},
        {{"GUTGRATE", "6 1e-6 1e-3 .013 .001 4 1.25 32.2 .25 4 5 1.5 .5 .45"}, "Qout must be below Qin"},
        {{"GUTGRATE", "6 1e-6 1e-3 .013 .001 4 1.25 32.2 .25 4 -.5 1.5 .5 .45"}, "Qout must not be negative"},
        {{"INLETQIN", "6 1e-6 1e-3 .013 .0005 4 200 .95 32.2 40 .25 -.5 .01 1.5 .5 .45"},
         "Qin must not be negative"},
        {{"INLETQIN", "6 1e-6 1e-3 .013 .0005 4 200 .95 32.2 40 .25 .5 .01 1.5 .5 .45\n1 1 1\n1\n1\n.6 -.01"},
         "q* must not be negative"},
        {{"BARSCRN", "1 3\n6 6 1.375 4 .013 .0008 .25 32.2 .45 .4 1 4\n0"}, "the width of grate must be above 0"},
        {{"BARSCRN", "1 4"}, "Type must be from 1 to 3"},
        {{"SIDECTRL", "6 1e-6 .02 .013 .0005 4 400 32.2 40 .011\n400"}, "Xs must not be 0 or L"},
        {{"SIDECHBC", "6 1e-6 .05 .014 .0005 10 1.5 800 300 32.2 .8 4 60 4"}, "BC must be from 1 to 3"},
    };
    // Each pair is run as a case of its own, so one wrong complaint does not keep the later ones
    // from being tried.
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.problem = problem, .exit_code = 1, .complaint = complaint}});
}

// A chain holds one width and one open fraction of a grate at a time, so empty values keep those of the unit
// before.
TEST(Gutters, AChainKeepsTheGrateOfTheUnitBeforeWhereItsValuesAreLeftOut) {
    // The caller writes the middle unit of three; the units around it are complete and the same in
    // both runs.
    const auto chain = [](const std::string& second) {
        const std::string data = "3 6 1e-6 1e-3 .013 4 32.2\n.0005 200 .6 .01 50 .25 1.5 .5 .45 .9 .92 .4\n" +
                                 second + "\n.0005 180 .85 .01 50 .25 1.5 .5 .45 .95 .95 .95\n";
        return Problem{"INLETSER", repeated("1\n", 30), {"street"}, {{"street", data}}};
    };
    // In ".25,,,.45" the first comma ends .25, and the next two each close an empty value. They
    // stand for the 1.5 and .5 that the first unit gave, so the run must match the one with both
    // typed out.
    const Outcome outcome = run(chain(".0004 150 .7 .012 50 .25,,,.45 .95 .92 .4"));
    EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
    EXPECT_EQ(outcome.screen, run(chain(".0004 150 .7 .012 50 .25 1.5 .5 .45 .95 .92 .4")).screen);
    // The fixed figures for unit 2 make sure that the two equal screens hold a solution.
    EXPECT_TRUE(shows(outcome.screen, {"{2} {0.922} {0.892} {0.439}"}));
}

} // namespace
} // namespace thalweg::test
