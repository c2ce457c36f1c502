// The figures are those of the same equations solved in double precision, with profiles from dE/dx = So - Sf.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

TEST(Gateswep, OneOpeningColumnForColumn) {
    // Typed data comes in two lines: the canal, the gate and the sweep, ending here in a first
    // opening of 2, an increment of 0 and one opening; then the guesses of Q, Y1 and Y2.
    const Outcome outcome =
        run({"GATESWEP", "12 1.5 .014 .0006 6 .2 .1 32.2 1500 10 1e-6 .001 .6 2 0 1\n200 5.9 6.8", {"table"}});
    const std::string rule = ' ' + std::string(61, '-');
    // The figures hang together. The jet depth Yd is 0.6 × 2.00 = 1.20. At the entrance Y1 plus
    // 1.2 velocity heads gives H: 5.943 + 1.2 × 0.048 = 6.0. Yc belongs to the gate section 10
    // wide: q = 21.8, and the cube root of q²/32.2 is 2.453.
    const Lines table{" H =    6.0, Ke = 0.200, b1 =    12.0, m1 =   1.50, n =  0.0140,",
                      " So = 0.000600, b2 =    10.0, KL = 0.100, L =  1500.0",
                      "No gate-Uniform Flow: Yo =   5.350, Qo =  632.76",
                      rule,
                      "    YG    Yd       Q      Y1      Y2      Yu      Yo      Yc",
                      rule,
                      "   2.00   1.20  217.97   5.943   6.803   6.670   3.018   2.453"};
    EXPECT_EQ(lines_of(outcome.text("table")), table);
}

/// A rectangular flume with a gate of its own width and no transition loss.
Problem flume(const std::string& Ns_YG2, const std::string& guesses = "8.5 2.45 2.9 2.9") {
    // The caller supplies the number of rows and the last opening as one string, because they end
    // the first data line. The first opening is fixed at 0.5 and the contraction at 0.6. Equal
    // widths and a zero loss make Y2 and Y3 the same depth, which is why both columns of the
    // expected rows agree.
    return {
        "GATEQTAB", "3 1e-6 .001 .014 .0008 4 0 4 2.5 600 .5 9.81 0 .2 .6 " + Ns_YG2 + '\n' + guesses, {"table"}};
}

// Five rows from 0.50 to 0.46 lie 0.01 apart. Steps of that size are not exact in binary, so a row
// count that hung on comparing a running opening with the last one could lose or gain a row.
TEST(Gateqtab, WritesExactlyNsRowsHoweverCloseTheOpenings) {
    const Outcome outcome = run(flume("5 .46"));
    const Lines table = lines_of(outcome.text("table"));
    // Two heading lines and five rows make seven. The assertion ends the test here on a wrong
    // count, since the indexing below would otherwise run past the end.
    ASSERT_EQ(table.size(), 7U);
    EXPECT_EQ(table[2], "  0.50     8.583     2.453     2.879     2.879");
    EXPECT_EQ(table[6], "  0.46     7.949     2.460     2.895     2.895");
    EXPECT_EQ(outcome.exit_code, 0);
}

TEST(Gateqtab, FailuresAreNotResults) {
    // In the last case the guess 0.31 for Y3 lies just above the jet depth 0.6 × 0.5 = 0.3, so it
    // passes as a guess. The energy balance across the gate also holds when both depths are equal,
    // so the iteration can settle on the jet itself. That result has to be reported as a failure.
    expect_cases({
        {.problem = flume("1 .46"), .exit_code = 1, .complaint = "Ns must be at least 2"},
        {.problem = flume("5 .5"), .exit_code = 1, .complaint = "YG must be above YG2"},
        {.title = "the jet's own depth is a root for Y3",
         .problem = flume("2 .49", "8.5 2.45 2.9 .31"),
         .exit_code = 1,
         .complaint = "the gate section at YG = 0.5 is not subcritical"},
    });
}

// The canal data goes into a named file, while the weight factors are typed. The default types a
// single weight of 1.
Problem sluices(const std::string& data, const std::string& weights = "1\n") {
    return {"SLUICES", weights, {"data", "results"}, {{"data", data}}};
}

// Two lines of reach data, with the slope last. They are shared by the chains below, which add a
// third reach where there are two gates.
const std::string two_reaches = "12 1.5 .015 1000 .0005\n12 1.5 .015 800 .0004\n";

// The chain already holds the depths for the first gate, so a slash for the second must act like
// typing 4.8 3.5 4.1 again. The two runs are compared with each other and not with fixed figures;
// the last check keeps two empty results from passing as equal.
TEST(Gates, ASlashKeepsTheDepthsOfTheGateBefore) {
    const std::string chain =
        "2 1 32.2 160 4.5 .2 4.4 3 1e-6\n2.5 12\n2.4 12\n" + two_reaches + "10 1 .016 2000 .0004\n4.8 3.5 4.1\n";
    const Outcome slashed = run(sluices(chain + "/"));
    const Outcome typed = run(sluices(chain + "4.8 3.5 4.1"));
    EXPECT_EQ(slashed.exit_code, typed.exit_code) << slashed.errors;
    EXPECT_EQ(slashed.text("results"), typed.text("results"));
    EXPECT_FALSE(typed.text("results").empty());
}

TEST(Gates, PoorGuessesAreNamedAsGuesses) {
    const std::string canal =
        "the guesses lead nowhere: the profile from Y2 most likely turns critical in the canal";
    // Both data strings stop before the guesses, which each case appends. The contraction is 0.6
    // in both, with a first opening of 1 in this one and 1.2 in the next, so the jets are 0.6 and
    // 0.72 deep.
    const std::string sweep = "12 1.5 .014 .0006 6 .2 .1 32.2 1500 10 1e-6 .001 .6 1 .5 5\n";
    const std::string table = "6 1e-6 .001 .014 .0008 4 1.5 3.5 2.5 600 1.2 9.81 .1 .2 .6 5 .4\n";
    const std::string chain =
        "2 1 32.2 160 4.5 .2 4.4 3 1e-6\n2.5 12\n2.4 12\n" + two_reaches + "10 1 .016 2000 .0004\n4.8 3.5 4.1\n";
    // The limit itself is refused: a guess of 0.6 over a jet of 0.6 fails just as 0.7 under a jet
    // of 0.72 does.
    const std::string jet = "must be above the depth of the jet below the gate, Cc YG = ";
    expect_cases({
        leads_nowhere({"GATESWEP", sweep + "130 1 6.8", {"table"}},
                      "at YG = 1 the profile does not reach the entrance", canal),
        leads_nowhere({"GATEQTAB", table + "16 2.4 .75 2.8", {"table"}}, "the integration cannot get past", canal),
        leads_nowhere(sluices(chain + "1 .5 .6"), "the integration cannot get past",
                      "the guesses lead nowhere: a profile from them most likely turns critical in a reach"),
        // The last reach ends in a free fall, with Yc = 1.8693 for 160 ft³/s: 1.1 Ye = 1.76 lies below it.
        leads_nowhere(
            sluices("2 3 32.2 160 4.5 .2 4.4 1.6 1e-6\n2.5 12\n2.4 12\n" + two_reaches +
                    "10 1 .016 2000 .0004\n4.8 3.5 4.1\n4.4 2.9 3.6"),
            "the integration cannot get past",
            "the guesses lead nowhere: 1.1 Ye, from which the profile of the last reach starts, lies below "
            "its critical depth. Guess Ye nearer that depth"),
        {.title = "the depth above a gate is not above its jet",
         .problem = {"GATESWEP", sweep + "130 5.9 .6", {"table"}},
         .exit_code = 1,
         .complaint = "Y2 " + jet + "{0.6}, but is {0.6}"},
        {.problem = {"GATEQTAB", table + "16 2.4 .7 2.8", {"table"}},
         .exit_code = 1,
         .complaint = "Y2 " + jet + "{0.72}, but is {0.7}"},
        {.problem = {"GATEQTAB", table + "16 2.4 2.9 .72", {"table"}},
         .exit_code = 1,
         .complaint = "Y3 " + jet + "{0.72}, but is {0.72}"},
    });
}

// Raised far enough, a gate no longer touches the water: the equations still have a root, in which raising it
// further would lower the discharge.
TEST(Gates, WarnOfAGateThatStandsClearOfTheWater) {
    // The rows are still written, but the exit code is 1. In the first case the opening 5.00 lies
    // below Yu = 5.688 and is in order, while 5.80 lies above Yu = 5.373 and is named. In the
    // third, the opening is 5 and the depths in the row all lie below it.
    expect_cases({
        {.title = "GATESWEP: the second opening is above the depth Yu upstream of the gate",
         .problem = {"GATESWEP",
                     "12 1.5 .014 .0006 6 .2 .1 32.2 1500 10 1e-6 .001 .6 5 .8 2\n430 5.7 6.4",
                     {"table"}},
         .exit_code = 1,
         .output = "table",
         .shows = {"{5.00} {3.00} {435.38} {5.749} {6.447} {5.688} {4.395} {3.890}",
                   "{5.80} {3.48} {465.81} {5.706} {6.361} {5.373} {4.555} {4.069}"},
         .complaint = "the gate at YG = 5.8 does not control the flow"},
        {.title = "GATEQTAB: Y3 is below the opening",
         .problem = {"GATEQTAB",
                     "3 1e-6 .001 .014 .0008 4 1.5 3.5 2.5 600 3 9.81 .1 .2 .6 2 2.9\n27 2.36 2.75 1.9",
                     {"table"}},
         .exit_code = 1,
         .output = "table",
         .shows = {"{3.00} {27.068} {2.358} {2.755} {1.854}"},
         .complaint = "the gate at YG = 3 does not control the flow"},
        {.title = "SLUICES: d4 is below the opening",
         .problem = sluices("1 2 32.2 320 4.6 .1 4.3 4.4 1e-6\n5 12\n" + two_reaches + "3.9 3.4 3.85"),
         .exit_code = 1,
         .output = "results",
         .shows = {"{1} {4.392} {3.864} {3.452} {3.909} {4.424}", "Y1= {4.309} Q= {328.484} Ye= {4.400}"},
         .complaint = "gate 1 does not control the flow"},
    });
}

// No water passes under a gate raised to the level of the reservoir: there is no flow to solve for.
TEST(Gateswep, RefusesAnOpeningAtOrAboveTheReservoir) {
    const std::string canal = "12 1.5 .014 .0006 6 .2 .1 32.2 1500 10 1e-6 .001 .6 ";
    const std::string clear = ": a gate raised that far holds no water back";
    // The first case fails on its first opening, 12 against H = 6. In the second that opening, 5,
    // is allowed, and the last one, 5 + (2 - 1) × 1 = 6, is refused because the limit does not
    // count as below.
    expect_cases({
        {.title = "the first opening",
         .problem = {"GATESWEP", canal + "12 .5 1\n130 5.9 7.8", {"table"}},
         .exit_code = 1,
         .complaint = "Yg1 must lie below the reservoir level H = {6}, but is {12}" + clear},
        {.title = "the last opening, at the level itself",
         .problem = {"GATESWEP", canal + "5 1 2\n430 5.7 6.4", {"table"}},
         .exit_code = 1,
         .complaint =
             "the last opening, Yg1 + (N - 1) dYg, must lie below the reservoir level H = {6}, but is {6}" + clear},
    });
}

TEST(Sluices, GivenEndDepthColumnForColumn) {
    const Outcome outcome =
        run(sluices("1 2 32.2 170 4.6 .1 4.5 4.4 1e-6\n2.2 11\n" + two_reaches + "4.9 3.1 4.1"));
    // The end depth 4.4 is given here, so it must come back unchanged as Ye. The values are
    // compared first; the exact text after that stops at 166.3 and leaves the later digits of Q to
    // this check.
    EXPECT_TRUE(shows(outcome.text("results"), {"Y1= {4.535} Q= {166.379} Ye= {4.400}"}));
    EXPECT_TRUE(outcome.text("results").starts_with("   1   4.159   4.013   2.980   4.869   4.973\n"
                                                    " Y1=   4.535 Q=   166.3"));
}

TEST(Sluices, WarnsOfARootWithTooLittleWaterOverTheJet) {
    // The canal is the one of the test above, and just the three guessed depths differ. They lead
    // to another root, so a converged solution can still end with exit code 1.
    const std::string data = "1 2 32.2 170 4.6 .1 4.5 4.4 1e-6\n2.2 11\n" + two_reaches + "5 2.9 6.1";
    expect_cases({{.problem = sluices(data), .exit_code = 1, .complaint = "gate 1 is not drowned"}});
}

TEST(Sluices, EndsInAFreeFallAndAsksForTheWeightOncePerIteration) {
    const std::string data = "2 3 32.2 190 4.5 .2 4.4 2.1 1e-6\n2.5 12\n2.4 12\n" + two_reaches +
                             "10 1 .016 2000 .0004\n4.7 3.1 4\n4.2 2.5 3.6";
    const Outcome outcome = run(sluices(data, ".1\n1\n"));
    // The two typed weights, .1 and 1, replace the default single one, and the iteration count
    // must go on to 3.
    expect_outcome(outcome, {.shows = {"NCT= 1", "factor= {0.2}", "NCT= 2", "factor= {0.1~0.001}", "NCT= 3"}});
    // A free fall makes Ye the critical depth, so the 2.1 in the data serves as a guess. At 2.135
    // the last reach, 10 wide with side slope 1, has A = 25.91 and a top width of 14.27, and
    // 198.089² × 14.27 / (32.2 × 25.91³) is 1.
    EXPECT_TRUE(shows(outcome.text("results"), {"Y1= {4.390} Q= {198.089} Ye= {2.135}"}));

    expect_cases({
        {.problem = sluices(data, "0\n"), .exit_code = 1, .complaint = "the weight factor must be above 0"},
        {.problem = sluices("11" + data.substr(1)), .exit_code = 1, .complaint = "NCH must be from 1 to 10"},
    });
}

} // namespace
} // namespace thalweg::test
