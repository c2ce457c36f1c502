// The figures are those of the same equations solved in double precision, with profiles from dE/dx = So - Sf.
#include "tests/support/expect.hpp"

#include <algorithm>

namespace thalweg::test {
namespace {

// Builds a run whose input is the file "data" and whose output is the file "results", the names
// that the helpers below check. The order of the arguments differs from that of Problem: here
// `data` comes before `typed`, while Problem takes the typed text second. `typed` stays empty for
// programs that read everything from the file; GATECHAN needs both.
Problem with_file(const std::string& program, const std::string& data, const std::string& typed = "") {
    return {program, typed, {"data", "results"}, {{"data", data}}};
}

Case solved(const std::string& title, const Problem& problem, const Lines& results) {
    return {.title = title, .problem = problem, .output = "results", .shows = results};
}

// The complaint doubles as the title, so a failing case names the rule it breaks. In a pattern, {}
// stands for a number of any value; with "{}" under .lacks, a refusal that still writes one figure
// to "results" fails the test.
Case refused(const Problem& problem, const std::string& complaint) {
    return {.title = complaint,
            .problem = problem,
            .exit_code = 1,
            .output = "results",
            .lacks = {"{}"},
            .complaint = complaint};
}

// ---- CHANNET ----

std::string gate_at_junction(const std::string& junction_list) {
    // Three channels that meet in one junction, the third of length 0 with a gate at its end.
    // `junction_list` is one line: a count, that many channel numbers, then the discharge taken
    // out there. The last three lines are the guesses, one line per channel: Q and two depths, or
    // a single depth for channel 2, whose flow is uniform. That makes 3 + 2 + 3 = 8 unknowns, so a
    // list that drops a channel leaves too few equations.
    return "1 3\n"
           "1 15 1 .015 .0006 1500 0 0 0 0 .1 0 -2\n"
           "1 10 1 .015 .0006 900 0 0 0 0 .1 0 0\n"
           "1 8 0 .015 .0006 0 0 0 0 0 .1 1.5 1\n"
           "1e-6 .001 5 32.2\n" +
           junction_list + "\n450 4.6 4.6\n290 4.5\n170 4.5 4.3\n";
}

TEST(Channet, JumpInAConduitAboveAFreeFallColumnForColumn) {
    const Outcome outcome = run(
        with_file("CHANNET", "0 1\n2 6 0 .013 .0005 500 0 0 0 0 0 0 2\n1e-6 .001 -.9 32.2\n70 1 2.25\n1.6 3 190"));
    const std::string rule = ' ' + std::string(90, '-');
    const Lines table{" Solution to  1 Channel Problem",
                      rule,
                      " No Ty      b    m     n      So      L    dz    db    dm     Yu    Yd       Q Downstream",
                      rule,
                      "  1  2   6.00 0.00 0.013 .000500   500.  0.00  0.00  0.00  0.900  2.234   70.00 Critical",
                      " Hydraulic jump in Channel 1 with conjugate depths:     1.631     2.988",
                      " At position, x =     204.4"};
    // Compares whole lines, so a change in a column's width, in its number of decimals or in the
    // dropped zero of .000500 fails here. The pattern cases below look at the numbers and not at
    // this layout.
    EXPECT_EQ(lines_of(outcome.text("results")), table);
    EXPECT_EQ(outcome.exit_code, 0);
}

TEST(Channet, SolvesLoopsJumpsAndChannelsWithoutLength) {
    // The discharges can be checked by hand. Twin channels: a minus before a channel number marks
    // a further channel that enters, and -30 brings water in, so 200 + 200 + 30 = 430. Jump above
    // a junction: 280.44 + 119.56 = 400. Metric network: 7.21 + 8.66 + 13.26 + 1 taken out =
    // 30.13. In the widening transition the jump lies at x = 444.9, beyond L = 100 and within L +
    // L2 = 500, so neither end's section gives its momentum.
    expect_cases({
        solved("twin channels that join again share the flow evenly",
               with_file("CHANNET", "2 4\n"
                                    "1 15 1 .015 .0006 500 0 0 0 0 0 0 -2\n"
                                    "1 8 1 .015 .0006 1000 40 0 3 0 .5 0 -1\n"
                                    "1 8 1 .015 .0006 1000 40 0 3 0 .5 0 -1\n"
                                    "1 15 1 .015 .0006 500 0 0 0 0 .1 0 0\n"
                                    "1e-6 .001 0 32.2\n3 1 2 3 0\n3 2 -3 4 -30\n"
                                    "400 4.4 4.4\n210 4.3 4.6\n190 4.3 4.6\n420 4.4"),
               {"{4.243} {4.273} {400.00}", "{4.308} {4.668} {200.00}", "{4.308} {4.668} {200.00}",
                "{4.335} {4.335} {430.00} Uniform"}),
        solved("a jump above a junction, and a transition to a gate",
               with_file("CHANNET", "1 3\n"
                                    "1 12 1 .014 .0008 800 0 0 0 0 0 0 -2\n"
                                    "1 8 1 .014 .0006 1000 0 0 0 0 .1 4.4 3\n"
                                    "1 7 1 .014 .0006 900 30 .2 -1 -1 .05 1.3 1\n"
                                    "1e-6 .001 -1 32.2\n3 1 2 3 0\n400 1 4.3\n280 4.4\n120 4.5 4.8\n1.9 4.3 270"),
               {"{4.432} {4.400} {280.44}", "{4.592} {4.871} {119.56}", "{1.942} {4.306}", "x = {295.5}"}),
        solved("a gate right at the junction", with_file("CHANNET", gate_at_junction("3 1 2 3 0")),
               {"{4.450} {4.450} {166.55} Gate"}),
        solved("a pipe whose lake stands at its crown",
               with_file("CHANNET", "0 1\n2 5 0 .013 .002 600 0 0 0 0 .2 5 3\n1e-6 .001 4.6 32.2\n70 4.2"),
               {"{4.233} {5.000} {78.71} Reservo."}),
        solved("a jump in the widening transition above a gate: its momentum is that of the section there",
               with_file("CHANNET",
                         "0 1\n1 10 1 .014 .001 100 400 0 4 .5 .1 2.6 1\n1e-6 .001 -1 32.2\n300 1 3.9\n1.5 4 250"),
               {"{1.000} {2.744} {300.00} Gate", "{1.936} {2.672}", "x = {444.9}"}),
        solved("metric units: transitions in the trunk and above a gate, a pipe to a free fall, a lake",
               with_file("CHANNET", "1 4\n"
                                    "1 6 1.5 .015 .0004 800 60 0 2 .5 .2 0 -2\n"
                                    "1 4 1 .014 .0005 600 40 .1 -1.5 -.5 .1 .45 1\n"
                                    "2 2.5 0 .013 .0006 300 0 0 0 0 .2 0 2\n"
                                    "1 3 2 .02 .0003 900 0 .3 0 0 .3 1.5 3\n"
                                    "1e-6 .001 2.2 9.81\n4 1 2 3 4 1\n30 2.1 2\n10 2 2.1\n8 1.9 1.3\n10 1.8"),
               {"{2.037} {2.125} {30.13} Branch 1", "{2.075} {2.351} {7.21} Gate",
                "{1.910} {1.337} {8.66} Critical", "{1.812} {1.500} {13.26} Reservo."}),
    });
}

TEST(Channet, RefusesNetworksThatCannotBeSolved) {
    // The first case is written out because the program answers it with a message of its own and
    // "Stop", not with a complaint. In the case "0 13" the data end right after the counts, so NC
    // must be tested before a channel is read. The last case has no guesses, so the uniform flow
    // of a lone channel must be refused before they are asked for.
    expect_cases({
        {.title = "a channel that does not exist",
         .problem = with_file("CHANNET", gate_at_junction("3 1 2 -4 0")),
         .exit_code = 1,
         .shows = {"No cannot exceed No. of C.; @J. {-4} {1}", "Stop"}},
        refused(with_file("CHANNET", gate_at_junction("2 1 2 0")), "7 equations for 8 unknowns"),
        refused(with_file("CHANNET", gate_at_junction("3 1 0 3 0")), "must not be 0"),
        refused(with_file("CHANNET", "0 13"), "NC must be from 1 to 12"),
        refused(with_file("CHANNET", "0 1\n1 6 0 .013 .0005 500 0 0 0 0 0 0 0\n1e-6 .001 -.9 32.2"),
                "its flow is uniform"),
    });
}

TEST(Channet, WarnsOfALakeThatFlowsBack) {
    // Channels 2 and 3 are alike except for their lakes, 4.4 and 4.2 deep, and channel 1 brings a
    // given 50. The guesses are all positive, so the negative discharge comes from the solution
    // and not from the input: the higher lake feeds the lower one through the junction. A negative
    // guess is a different case, refused before solving.
    expect_cases({{.problem = with_file("CHANNET", "1 3\n"
                                                   "1 12 1 .014 .0008 800 0 0 0 0 0 0 -2\n"
                                                   "1 8 1 .014 .0006 1000 0 0 0 0 .1 4.4 3\n"
                                                   "1 8 1 .014 .0006 1000 0 0 0 0 .1 4.2 3\n"
                                                   "1e-6 .001 0 32.2\n3 1 2 3 0\n50 3.5 4\n100 4\n150 4"),
                   .exit_code = 1,
                   .complaint = "the discharge in channel 2 is negative"}});
}

// ---- BRANCHNW and JUNCTION ----

Problem island_above_a_free_fall(const std::string& junction_list) {
    return with_file("BRANCHNW", "1 4\n"
                                 "1 20 1.5 .015 .0005 1500 0 .1 0\n"
                                 "1 10 1 .015 .0005 1200 0 .1 4\n"
                                 "1 8 1 .017 .0004 1400 .2 .2 4\n"
                                 "1 18 1 .015 .0005 600 0 .1 0\n"
                                 "0 0 0 0 2\n1e-6 .001 5 32.2\n" +
                                     junction_list + "\n590 345 225 4.6 4.6 4.6 4.1 4.7 3");
}

TEST(Branchnw, LastChannelEndsInAFreeFallColumnForColumn) {
    const Lines table = lines_of(run(island_above_a_free_fall("3 1 2 3 20")).text("results"));
    ASSERT_EQ(table.size(), 8U);
    EXPECT_EQ(table[2], " No      b    m     n      So      L    dz     Yu     Yd       Q");
    EXPECT_EQ(table[7], "  4  18.00 1.00 0.015 .000500   600.  0.00  4.179  2.983  573.87");
}

TEST(Branchnw, BranchThatRejoinsAtAJunctionKeepsItsWater) {
    // Channel 3 ends at the head of channel 4, which is the second junction, where channel 2
    // arrives too and 4 and 5 leave. Both inflows must count there: 309.40 + 265.48 and 310.85 +
    // 264.04 each give 574.89 to within rounding. Were channel 3 forgotten, channels 4 and 5 would
    // share 309.40 alone.
    const Problem problem = with_file("BRANCHNW", "2 6\n"
                                                  "1 20 1.5 .015 .0005 1500 0 .1 0\n"
                                                  "1 10 1 .015 .0005 1200 0 .1 0\n"
                                                  "1 8 1 .015 .0005 1200 0 .1 4\n"
                                                  "1 10 1 .015 .0005 900 0 .1 6\n"
                                                  "1 8 1 .015 .0005 900 0 .1 6\n"
                                                  "1 18 1 .015 .0005 1000 0 .1 0\n"
                                                  "0 0 0 5 3\n1e-6 .001 5 32.2\n3 1 2 3 0\n3 2 4 5 0\n"
                                                  "550 300 250 300 250 4.7 4.8 4.8 4.8 4.8 4.9 4.8 4.9 5");
    expect_cases({solved("", problem, {"{574.89}", "{309.40}", "{265.48}", "{310.85}", "{264.04}", "{574.89}"})});
}

TEST(Branchnw, RefusesListsThatDoNotSuitItsUnknowns) {
    // Each list breaks one rule. With four channels, NC - 2 = 2 of them must leave junctions, and
    // "2 1 2 20" names just channel 2. The second list starts with channel 2 instead of 1. The
    // third has the right count but lets channel 2 leave twice, so counting alone would not catch
    // it.
    expect_cases({
        refused(island_above_a_free_fall("2 1 2 20"), "NC - 2 = 2 leaving channels, but name 1"),
        refused(island_above_a_free_fall("3 2 3 4 20"), "must begin, in this order, with channel 1"),
        refused(island_above_a_free_fall("3 1 2 2 20"), "channel 2 leaves a junction twice"),
    });
}

TEST(Junction, HeedsShortTransitionsAndRaisedBeds) {
    // JUNCTION has a single junction, so the data give the number of channels and no list. After L
    // come the transition's length, the change of the bed and the changes of b and m: channel 1
    // widens by 10 ft over 40 ft, channel 2 narrows by 2 ft over 30 ft with a step of 0.5 ft.
    // Channel 3 has a step of 1 ft and no transition length. The discharges balance to rounding:
    // 167.03 + 137.99 = 305.02 against 305.03.
    const Problem problem = with_file("JUNCTION", "3\n"
                                                  "1 12 0 .014 .0008 1000 40 0 10 1 .1 0 -1\n"
                                                  "1 10 1 .015 .0006 900 30 .5 -2 -1 .1 1.5 1\n"
                                                  "1 8 1 .015 .0006 700 0 1 0 0 .1 4 3\n"
                                                  "1e-4 .001 5 32.2\n310 4.4 4.8\n165 4.3 4.5\n145 3.7 4");
    expect_cases({solved("", problem,
                         {"{4.440} {4.835} {305.03}", "{4.295} {4.471} {167.03}", "{3.754} {4.000} {137.99}"})});
}

// ---- GATECHAN ----

TEST(Gatechan, TypedConduitIsSteepAndTheDepthAboveAGateSubcritical) {
    // The values for the three channels, in the order of the program's questions: their types 1 1
    // 2, then one group per channel. The space at the end matters: it becomes the line break that
    // keeps the gate's "2 1.2" off the line of the last value.
    std::string typed = "1 1 2 5 280 4.8 15 1.5 .015 .1 .007 150 1.5 8 0 .012 .1 0 .02 120 3 6 .013 .2 .5 ";
    std::ranges::replace(typed, ' ', '\n');
    // The first line ends in 5 6 where `gate_and_conduit` has 2 3, so data are typed and results
    // appear on the screen instead of in files. Each channel takes six places in the list of
    // variables, Q second and Y third, hence IV= 2 3 8 9 14 15. The guess Y2 = 1.5 lies below the
    // critical depth, yet the answer must be the subcritical 4.773; for 143.011 ft³/s in a width
    // of 8 ft the critical depth is about 2.15.
    expect_cases({{.problem = {"GATECHAN", "1 3 1 5 6\n" + typed + "2 1.2\nQ1 Y1 Q2 Y2 Q3 Y3"},
                   .shows = {"Channel # 3 =", "H =", "Change in bottom position =", "Give symbols for 6 Unknowns",
                             "IV= 2 3 8 9 14 15", "For Channel 2", "Q = {143.011}", "Y = {4.773}", "For Channel 3",
                             "Q = {126.921}", "Y = {3.048}"},
                   .lacks = {"Is Dz"}}});
}

Problem gate_and_conduit(const std::string& gates, const std::string& symbols, const std::string& NGATE = "1") {
    // `gates` holds a channel number and an opening for each gate and has to agree with NGATE,
    // which is typed and not in the file. `symbols` names the six unknowns; the values in the data
    // serve as their guesses, and the other values are taken as given.
    return with_file(
        "GATECHAN",
        "1\n1\n2\n5.2 269.932 4.8 15 1.5 .015 .1\n.007 150 1.5 8 0 .012 .1 0\n.02 120 3 6 .013 .2 .5\n" + gates +
            '\n' + symbols,
        "1 3 " + NGATE + " 2 3");
}

TEST(Gatechan, FindsTheReservoirLevelUnderTheNameS1) {
    // The inverse of the typed case above. There H = 5 is given and the discharges come out as
    // 143.011 + 126.921 = 269.932; here Q1 = 269.932 is given and H, guessed as 5.2, must come
    // back as 5.000. S1 can name it because the level takes the first place in channel 1, where
    // the other channels have their slope.
    const Lines results = lines_of(run(gate_and_conduit("2 1.2", "S1 Y1 Q2 Y2 Q3 Y3")).text("results"));
    ASSERT_EQ(results.size(), 20U);
    EXPECT_EQ(Lines(results.begin(), results.begin() + 4),
              (Lines{" For Channel 1", " H =   5.000", " Q = 269.932", " Y =   4.896"}));
    EXPECT_EQ(results[8], " S = .007000");
}

TEST(Gatechan, RefusesGatesAndSymbolsThatItCannotPlace) {
    const std::string symbols = "Q1 Y1 Q2 Y2 Q3 Y3";
    // Channel 3 is a pipe, so it can have neither a gate nor a width b3. Channel 1 feeds the
    // junction, so a gate may stand in channel 2 or 3 alone, and "2 1.2 2 1" fails because its
    // numbers do not increase. Q3 named twice would leave five distinct unknowns for six
    // equations.
    expect_cases({
        refused(gate_and_conduit("3 1.2", symbols), "channel 3 is circular"),
        refused(gate_and_conduit("1 1.2", symbols), "must increase within 2 to 3"),
        refused(gate_and_conduit("2 1.2 2 1", symbols, "2"), "must increase within 2 to 3"),
        refused(gate_and_conduit("2 1.2", "Q1 Y1 Q2 Y2 Q3 Q3"), "Q3 is named twice"),
        {.title = "a circle has no width",
         .problem = gate_and_conduit("2 1.2", "Q1 Y1 Q2 Y2 Q3 b3"),
         .exit_code = 1,
         .shows = {"Do not have b3 as a variable", "Stop"}},
    });
}

// ---- Guesses ----

/// The network of CHANNET's example up to the guesses of its last channel, whose description is `pipe`.
std::string network_to_a_lake(const std::string& pipe) {
    // The text stops after the guesses of channels 1 and 2, so a caller has to add those of
    // channels 3 to 6, in that order. `pipe` must end in a line break, or the tolerances would run
    // into its last value.
    return "2 6\n"
           "1 24 1.5 .015 .0005 900 0 0 0 0 .2 0 -2\n"
           "1 10 1.5 .015 .0008 1500 0 .5 0 0 .1 0 0\n"
           "1 8 1 .014 .0005 1200 0 .2 0 0 .1 1.2 1\n"
           "1 10 1 .015 .0006 1500 0 0 0 0 .1 0 -1\n"
           "1 6 0 .013 .0005 150 0 .3 0 0 .15 0 2\n" +
           pipe + "1e-6 .001 5.5 32.2\n4 1 2 3 4 20\n3 4 5 6 0\n950 4.9 4.7\n400 4.4\n";
}

TEST(Networks, PoorGuessesAreNamedAsGuesses) {
    // These two patterns go together in the cases that fail during integration: the first is the
    // integrator's own report, the second the explanation that sends the user back to the guesses.
    const std::string integrator = "the integration cannot get past";
    const std::string profile = "the guesses lead nowhere: a profile from them most likely turns critical";
    const std::string channet = network_to_a_lake("2 7 0 .013 .0008 600 0 0 0 0 .2 5.2 3\n");
    const std::string branchnw = "1 4\n"
                                 "1 20 1.5 .015 .0005 1500 0 .1 0\n"
                                 "1 10 1 .015 .0005 1200 0 .1 4\n"
                                 "1 8 1 .017 .0004 1400 .2 .2 4\n"
                                 "1 18 1 .015 .0005 1000 0 .1 0\n"
                                 "40 -2 -1 1.8 1\n1e-6 .001 5 32.2\n3 1 2 3 20\n";
    const std::string junction = "4\n"
                                 "1 25 1.5 .015 .0005 1200 0 0 0 0 .1 0 -1\n"
                                 "1 10 1 .015 .0006 900 0 0 0 0 .1 1.5 1\n"
                                 "1 8 0 .014 .0005 150 0 0 0 0 .2 0 2\n"
                                 "2 7 0 .013 .0006 700 0 0 0 0 .2 5 3\n"
                                 "1e-6 .001 5 32.2\n";
    const auto trichan = [](std::string guesses) {
        // The lambda takes its text by value so that it can put each guess on a line of its own.
        // The thirty empty lines after them keep later reads from meeting the end of the input.
        std::ranges::replace(guesses, ' ', '\n');
        return Problem{"TRICHAN", "6 1e-6 .01\n12 1 .014 .0008 600\n8 1 .014 .0006 1000\n6 1 .014 .0006 900\n"
                                  "400 1.2 4.6 32.2 1\n" +
                                      guesses + std::string(30, '\n')};
    };
    const auto gatechan = [](const std::string& conduit) {
        // Four channels, with the gate in channel 3; `conduit` is the line of channel 4. Its
        // second and third values are the guesses Q4 and Y4, so the callers can spoil either
        // without touching the rest.
        return with_file("GATECHAN",
                         "1\n1\n1\n2\n5 600 4.7 25 1.5 .015 .1\n.0008 300 4 10 1 .015 .1 .3\n"
                         ".001 150 3.5 8 0 .014 .1 .5\n" +
                             conduit + "\n3 1.2\nQ1 Y1 Q2 Y2 Q3 Y3 Q4 Y4",
                         "1 4 1 2 3\n1");
    };
    const auto pipechan = [](const std::string& guesses) {
        return Problem{"PIPECHAN", "32.2 .012 .03 .025 .0002 4 4 1 .002 80\n" + guesses};
    };
    // Two kinds of failure are kept apart. Guesses that could be right but lead the solver astray
    // end in an error within the computation, which must be explained as a poor guess, such as Y4
    // = 5.999 in a pipe of 6 ft. Guesses that cannot be right are refused by name. BRANCHNW's Q1 =
    // 10 is positive and still refused: with 20 taken out at the junction, channel 4 would carry
    // -10.
    expect_cases({
        leads_nowhere(with_file("CHANNET", channet + "175 5 1\n330 5 5.4\n180 4.2 3\n150 5"), integrator, profile),
        leads_nowhere(with_file("BRANCHNW", branchnw + "470 280 170 4.8 5.3 5.1 5.7 5.3 1"), integrator, profile),
        leads_nowhere(with_file("JUNCTION", junction + "3000 4.7 4.9\n290 4.9 5.4\n260 4.1 3.2\n150 4.7 5"),
                      integrator, profile),
        leads_nowhere(trichan("260 140 1.4 4.5 4.7 5.1 1.8 4.4 260"), integrator, profile),
        // The supercritical flow from 0.9 ft turns critical at x = 289.85, short of the jump guessed at 300.
        leads_nowhere(with_file("CHANNET",
                                "0 1\n2 6 0 .013 .0005 500 0 0 0 0 0 0 2\n1e-6 .001 -.9 32.2\n70 1 2.25\n"
                                "1.6 3 300"),
                      "the integration cannot get past {289.85}",
                      "the guesses lead nowhere: the supercritical profile in channel 1 most likely turns critical "
                      "before it reaches the jump. Try an xj nearer the start of channel 1"),
        leads_nowhere(gatechan(".02 120 5.999 6 .013 .2 .5"), "floating-point error",
                      "the equations have no solution near the guesses: a depth most likely leaves its section"),
        leads_nowhere(pipechan("100 .004 1 3.9 6.5"), "floating-point error",
                      "the guesses lead nowhere: Y1 most likely leaves the pipe"),
        refused(with_file("CHANNET", channet + "175 5 5.5\n330 5 5.4\n-180 4.2 3\n150 5"),
                "Q of channel 5 must be above 0, but is -180"),
        refused(with_file("CHANNET",
                          "0 1\n2 6 0 .013 .0005 500 0 0 0 0 0 0 2\n1e-6 .001 -.9 32.2\n70 1 2.25\n1.6 3 600"),
                "xj must lie in channel 1, from 0 to L + L2 = 500, but is 600"),
        refused(with_file("BRANCHNW", branchnw + "10 280 170 4.8 5.3 5.1 5.7 5.3 5.8"),
                "Q of channel 1 must be above the discharge taken out at the junctions, 20, but is 10"),
        refused(with_file("JUNCTION", junction + "700 4.7 4.9\n-290 4.9 5.4\n260 4.1 3.2\n150 4.7 5"),
                "Q of channel 2 must be above 0"),
        refused(trichan("260 140 4.4 4.5 4.7 5.1 1.8 4.4 900"), "x must lie in channel 1, from 0 to L1 = 600"),
        refused(trichan("260 -140 4.4 4.5 4.7 5.1 1.8 4.4 260"), "Q3 must be above 0"),
        refused(gatechan(".02 -120 3 6 .013 .2 .5"), "Q4 must be above 0"),
        refused(pipechan("100 0 1 1.8 6.5"), "Sf must be above 0"),
    });
}

} // namespace
// A 5-ft pipe to a lake 4.8 ft deep carries more than Manning's full-pipe discharge, 63.80 ft³/s on its slope of
// 0.0006 (73.66 on 0.0008). From a discharge above what it carries, the profile from the lake rises to the crown
// and creeps along it until the integrator has taken all its steps.
TEST(Networks, AProfileThatCannotLeaveTheCrownNamesItsChannel) {
    // `guess` is the discharge tried for channel 4, the pipe to the lake; its depths, 4.96 and
    // 4.8, stay the same in all runs. The outcome therefore depends on Q alone: 89.5 fails, while
    // 80 and 60 both reach 79.16.
    const auto junction = [](const std::string& guess) {
        return with_file("JUNCTION", "4\n"
                                     "1 25 1.5 .015 .0005 1200 0 0 0 0 .1 0 -1\n"
                                     "1 10 1 .015 .0006 900 0 0 0 0 .1 1.5 1\n"
                                     "1 8 0 .014 .0005 150 0 0 0 0 .2 0 2\n"
                                     "2 5 0 .013 .0006 700 0 0 0 0 .2 4.8 3\n"
                                     "1e-6 .001 5 32.2\n700 4.7 4.9\n290 4.9 5.4\n260 4.1 3.2\n" +
                                         guess + " 4.96 4.8\n");
    };
    // The same lake on the steeper slope of 0.0008. Full-pipe discharge grows with the square root
    // of the slope, so 63.80 becomes about 63.80 × √(8/6) = 73.7, and the guess of 100 lies above
    // that as well.
    const std::string channet =
        network_to_a_lake("2 5 0 .013 .0008 600 0 0 0 0 .2 4.8 3\n") + "175 5 5.5\n330 5 5.4\n180 4.2 3\n100 4.9\n";
    // The expected values are strings because they are pasted into the patterns below. Q stands
    // there without braces and must appear just as it was typed, 89.5 or 100; the full-pipe
    // discharge goes between braces and is compared as a number.
    const struct {
        Problem problem;
        std::string channel, Q, carried_full;
    } at_crown[] = {{junction("89.5"), "4", "89.5", "63.80"}, {with_file("CHANNET", channet), "6", "100", "73.66"}};
    for (const auto& [problem, channel, Q, carried_full] : at_crown) {
        const Outcome outcome = run(problem);
        EXPECT_EQ(outcome.exit_code, 1) << problem.program;
        EXPECT_TRUE(shows(outcome.screen, {"ALLOWABLE INCREMENTS EXCEEDED"})) << problem.program;
        // The message must name the channel at fault, 4 of 4 in one network and 6 of 6 in the
        // other, and set Q beside the pipe's capacity. The station where the integrator gave up is
        // left open as {}, since it says nothing about the cause.
        EXPECT_TRUE(shows(outcome.errors,
                          {"the profile of channel " + channel +
                               " stops at x = {} after 10000 steps, the most that the integrator "
                               "may take: Q = " +
                               Q + " is more than the pipe carries full, {" + carried_full +
                               "}, so the profile from its end cannot leave the crown",
                           "the guesses lead nowhere: try a Q of channel " + channel + " nearer the answer"}))
            << outcome.errors;
        // The single-channel programs answer the same limit of steps with the advice to take a
        // shorter output step. A network has no such input, so that advice must not appear here.
        EXPECT_FALSE(shows(outcome.errors, {"output step"}));
        // The lake fixes the depth at the pipe's end at 4.8, so the discharge is what the user has
        // to change, not Yd.
        EXPECT_FALSE(shows(outcome.errors, {"deeper Yd"}));
    }
    // A trial of Newton's method goes above what the pipe carries; it is taken again with half the correction. The
    // profile from the lake with Q = 79.16, integrated in double precision, reaches 4.9631 ft at the entrance.
    // From 80 a trial's profile leaves the pipe, and its residuals have no finite value.
    expect_cases({solved("from a discharge guessed just above the answer", junction("80"),
                         {"{4} {3} {5.00} {0.00} {0.013} {0.000600} {700} {0.00} {0.00} {0.00} {4.963} {4.800} "
                          "{79.16}"}),
                  solved("from a discharge guessed below the answer", junction("60"),
                         {"{4} {3} {5.00} {0.00} {0.013} {0.000600} {700} {0.00} {0.00} {0.00} {4.963} {4.800} "
                          "{79.16}"})});
}

} // namespace thalweg::test
