// The figures are those of the same equations solved in double precision, apart from the programs.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// The first case also requires that no Q is shown, since a run that breaks off must not leave a
// discharge that reads like a result. The second reaches a root, which is refused for lying on the
// supercritical branch.
TEST(Restrans, FailuresAreNotResults) {
    expect_cases({
        {.title = "the backwater turns critical in a steep canal",
         .problem = {"RESTRANS", "6 1e-6 .001 .014 .01 10 1.5 10 5 300 32.2 .1 .2\n470 3.6 6.1"},
         .exit_code = 1,
         .lacks = {"Q = {}"},
         .complaint = "cannot get past"},
        {.title = "shallow guesses lead to a supercritical root",
         .problem = {"RESTRANS", "6 1e-6 .001 .014 .0008 10 1.5 10 5 30 32.2 .1 .2\n300 1.4 1.5"},
         .exit_code = 1,
         .complaint = "not subcritical"},
    });
}

// Each guess here leads to a profile that turns critical on the way to the entrance.
TEST(Culverts, PoorGuessesAreNamedAsGuesses) {
    // Two messages are expected of each run: the integrator's own, which goes on to name a figure
    // that varies, and a hint that puts the blame on the guesses.
    const std::string integrator = "the integration cannot get past";
    const std::string canal =
        "the guesses lead nowhere: the profile from Y2 most likely turns critical in the canal";
    const std::string barrel = "the guesses lead nowhere: the profile from the outlet most likely turns critical";
    // In the CULVPROF case the typed Q of 300 is over four times the uniform 68.62 that the same
    // diameter, n and slope give in the tests below, which is why the hint points to the uniform
    // Q.
    expect_cases({
        leads_nowhere({"RESTRANS", "6 1e-6 .001 .014 .0008 10 1.5 10 5 1000 32.2 .1 .2\n330 4.5 2"},
                      integrator + " {}", canal),
        leads_nowhere({"CULVFLOW", "6 1e-6 .001 .015 .0006 12 2 8 6 800 32.2 .3 .1\n350 5.8 2"}, integrator + " {}",
                      canal),
        leads_nowhere({"CULVPROF", "-6 1e-6 .001 5 4 1 .5 800 .013 .001 32.2 100 0\n9 .3\n300 .5"},
                      integrator + " {}", barrel + " in the barrel. Try a Q nearer the uniform Q"),
    });
}

// ---- CULVCASE ----

/// A barrel of 4 ft by 300 ft.
Problem culvcase(const std::string& Q_H1_H2, const std::string& n_So = ".013 .02") {
    // A 0 for Q or H1 marks it as the unknown. When both are given the program asks which one to
    // find, and the closing 1 answers Q: "50 4 3.9" yields the depths 1.58 and 3.67 of Q = 65.80,
    // not those of 50.
    return {"CULVCASE", "6 1e-6 4 " + Q_H1_H2 + " .5 300 " + n_So + " 32.2\n1\n"};
}

// The entrance fixes Q through H1 = Yc + (1 + Ke) V²/(2g): at Yc = 2.449 the area is 8.064 and V
// is 8.16, so 2.449 + 1.5 · 1.034 = 4.000.
TEST(Culvcase, CaseIColumnForColumn) {
    const Outcome outcome = run({"CULVCASE", "3 1e-6 4 0 4 2 .5 300 .013 .02 32.2", {"results"}});
    const Lines lines = lines_of(outcome.text("results"));
    // This must be an ASSERT: with fewer lines the iterators begin() + 5 and end() - 3 below could
    // leave the vector. The count also pins the number of stations, whose rows are not all
    // compared.
    ASSERT_EQ(lines.size(), 38U);
    // The columns are x, depth, area and the momentum function Q²/(gA) plus the first moment of
    // the area, here 17.73 + 7.59. The profile starts at about 95 % of Yc, as the slope of the
    // surface has no finite value at critical depth itself.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 5),
              (Lines{" Q=   65.80, Yc=   2.449, H1=   4.000, H2=   2.000",
                     " D=    4.0, L=    300., n=  0.0130, So= .020000", "", " S2 - GVF Profile",
                     "     0.000     2.326     7.582    25.329"}));
    // No jump forms because H2 = 2.00 stays below 3.67, the depth conjugate to the 1.58 at the
    // outlet.
    EXPECT_EQ(Lines(lines.end() - 3, lines.end()),
              (Lines{" Case I occurs with S2-GVF thru entire length of culvert",
                     " H1 =    4.00 H2 =    2.00 Q =   65.80 Yc =    2.45 Depth at end =    1.58",
                     " Conjugate depth =    3.67"}));
}

// In the second case the conjugate depth of 5.56 exceeds the 4 ft barrel, so the flow below the
// jump is under pressure; its two distances, 18.47 and 281.53, add up to L = 300. In the third,
// "Did not find location" is only an interim message, and the jump is still found.
TEST(Culvcase, LocatesTheJump) {
    expect_cases({
        {.title = "the backwater turns critical between two stations",
         .problem = culvcase("50 4 3.9"),
         .shows = {"Which is unknown?", "Case II Jump",
                   "{1.58} Depth downst. jump = {3.67} Jump position x= {288.9}"}},
        {.title = "the jump fills the barrel",
         .problem = culvcase("110 0 7", ".012 .035"),
         .shows = {"above top of culvert {5.56}", "x = {18.47} (from end= {281.53}) Downstr. H2 required= {12.45}",
                   "pipe flow downstream from x= {250.00}", "culvert= {1.50} Mom= {73.6}"}},
        {.title = "a higher tailwater pushes it into the open barrel",
         .problem = culvcase("0 4 10.5", ".013 .03"),
         .shows = {"Did not find location", "{60.000} {3.920}", "Case III Jump", "x= {46.8}"}},
    });
}

TEST(Culvcase, RecognisesDownstreamControl) {
    expect_cases({
        {.title = "the backwater drowns the entrance",
         .problem = culvcase("0 4 9"),
         .shows = {"S1", "Effects extend"}},
        {.title = "full to the entrance", .problem = culvcase("0 4 10"), .shows = {"depth at entrance of {5.27}"}},
        {.title = "friction steeper than the bed",
         .problem = culvcase("140 0 4.5", ".013 .009"),
         .shows = {"depth at entrance of {7.54}"}},
        {.title = "a mild slope",
         .problem = culvcase("160 0 2", ".013 .002"),
         .shows = {"Yc= {3.667}, H1= {7.762}", "Effects extend"},
         .lacks = {"GVF"}},
    });
}

// Critical depth nears the crown as Q grows but never reaches it, because the top width shrinks to
// 0 there. A search for it must therefore stay inside the last few hundredths of a foot.
TEST(Culvcase, HoldsNextToTheCrownAndTheInvert) {
    expect_cases({
        {.title = "critical depth", .problem = culvcase("300 0 2", ".013 .002"), .shows = {"Yc= {3.969}"}},
        {.title = "the conjugate of a depth near the crown is not that depth itself",
         .problem = culvcase("170 0 3.5", ".013 .016"),
         .shows = {"Depth at end = {3.11}", "Conjugate depth = {4.30}"}},
        {.title = "a flow of 3 cm tends to its normal depth",
         .problem = {"CULVCASE", "6 1e-6 .3 .004 0 0 .5 30 .013 .03 9.81"},
         .shows = {"{30.000} {0.032}"}},
    });
}

// ---- CULVPROF ----

/// A barrel of 5 ft with n = 0.013.
Problem culvprof(const std::string& H1_H2, const std::string& L, const std::string& So) {
    // Q is not among the arguments because CULVPROF solves for it. The leading 6 leaves the start
    // values to the program; the cases that begin with -6 type them on the lines that follow.
    return {"CULVPROF", "6 1e-6 .001 5 " + H1_H2 + " .5 " + L + " .013 " + So + " 32.2 100 0"};
}

// H2 = 1 lies below the critical depth of 2.507, so the outlet controls and the profile starts
// about 5 % above that depth, at 2.633. Yc = 2.337 belongs to the uniform Q of 68.62, not to the
// final 78.50.
TEST(Culvprof, FreeFallColumnForColumn) {
    const Outcome outcome = run({"CULVPROF", "3 1e-6 .001 5 4 1 .5 200 .013 .001 32.2 100 0", {"results"}});
    EXPECT_EQ(outcome.text("results"), " D=   5.00 H1=   4.00 H2=   1.00 Ke=  0.500 L=   200.0\n"
                                       " n= 0.0130 So= 0.001000 e= 0.00000\n"
                                       " Uniform Q =    68.62 Y =   3.487 Area =   14.62\n"
                                       " Corresponding Critical Depth, Yc =   2.337\n"
                                       " Flowrate =     78.50, Upstream Depth =     3.163\n"
                                       " Critical Depth at Downstream End =     2.507\n"
                                       " Solution to GVF\n"
                                       "      x         Y\n"
                                       " -------------------\n"
                                       "    200.00     2.633\n"
                                       "    100.00     3.009\n"
                                       "      0.00     3.163\n");
}

// The second case needs the kind of outlet judged again at the final Q: H2 = 2.2 is above the
// 1.815 of uniform flow but below the 2.518 of Q = 79.11. The reverse flow is 5 - 0.001 · 400 - 4
// = 0.600.
TEST(Culvprof, FindsTheDischargeForEveryKindOfOutlet) {
    expect_cases({
        {.title = "open, with typed estimates that are far off",
         .problem = {"CULVPROF", "-6 1e-6 .001 5 4 4.5 .5 800 .013 .001 32.2 100 0\n9 .3\n45 3.8"},
         .shows = {"Q = {68.62} Y = {3.487}", "Yc = {2.337}", "Flowrate = {39.77}", "{800} {4.500}",
                   "{0} {3.861}"}},
        {.title = "a free fall for the final discharge only",
         .problem = culvprof("4 2.2", "100", ".0003"),
         .shows = {"Yc = {1.815}", "Flowrate = {79.11}", "Downstream End = {2.518}", "{100} {2.643}"}},
        {.title = "drowned",
         .problem = culvprof("4.5 5.2", "1500", ".001"),
         .shows = {"Intersection with top", "Flowrate = {54.42}"}},
        {.title = "full throughout",
         .problem = culvprof("5.4 5.1", "300", ".001"),
         .shows = {"Submerged to entrance", "Flowrate = {75.65}"},
         .lacks = {"Intersection", "GVF"}},
        {.title = "reverse flow",
         .problem = culvprof("4 5", "400", ".001"),
         .exit_code = 1,
         .shows = {"This difference of {0.600} Will cause reverse flow.", "Stop"}},
    });
}

// A level barrel has no uniform flow to start from, and a headwater far above the crown has its
// uniform depth held at D = 5.000.
TEST(Culvprof, FindsItsOwnStartValues) {
    expect_cases({
        {.title = "headwater above the crown",
         .problem = culvprof("5.4 1", "300", ".003"),
         .shows = {"Uniform Q = {132.6}"}},
        {.title = "far above it",
         .problem = culvprof("7 6", "300", ".002"),
         .shows = {"Uniform Q = {116.47} Y = {5.000}", "Flowrate = {123.53}, Upstream Depth = {6.075}"}},
        {.title = "four times the uniform flow",
         .problem = {"CULVPROF", "6 1e-6 .001 4.28 6.8 .839 .57 264 .0128 .000289 32.2 100 0"},
         .shows = {"Flowrate = {122.61}"}},
        {.title = "a level barrel", .problem = culvprof("4 3", "200", "0"), .shows = {"Flowrate = {71.81}"}},
    });
}

// The cut of large corrections can halve Q at every pass, so that they fall below ERR with Q all but 0, where no
// profile meets the entrance. The true roots, from the same equations solved in double precision, are beside them.
TEST(Culvprof, ACollapsedRootIsNoSolution) {
    const std::string open = "-6 1e-6 1e-3 5 4 3.2 0.5 1500 0.013 0.002 32.2 200 0\n3 2.5\n";
    // The bed falls 6.69 over the length, more than H2 = 5.007, so the tailwater cannot fill the
    // barrel up to the entrance and the surface leaves the crown on the way.
    const std::string drowned = "-6 1e-6 .001 .968 .3 5.007 .476 2315.1 .0138 .00289 9.81 463.02 0\n.24 .15\n";
    const std::string complaint = "no flow has this root of the equations: its equations are not met. Try other "
                                  "guesses.";
    // Each pair differs only in its last line, the guesses for the final Q and the upstream depth,
    // so the refusal is shown to depend on the guess and not on the data.
    expect_cases({
        {.title = "open outlet, English units",
         .problem = {"CULVPROF", open + "120 1"},
         .exit_code = 1,
         .complaint = complaint},
        {.title = "the same from fair guesses",
         .problem = {"CULVPROF", open + "90 3.3"},
         .shows = {"Flowrate = {80.14}, Upstream Depth = {3.048}"}},
        {.title = "drowned outlet, SI units",
         .problem = {"CULVPROF", drowned + ".259326 .11006"},
         .exit_code = 1,
         .complaint = complaint},
        {.title = "the same from fair guesses",
         .problem = {"CULVPROF", drowned + ".14 .25"},
         .shows = {"Intersection with top", "Flowrate = {0.13}, Upstream Depth = {0.223}"}},
    });
}

} // namespace
} // namespace thalweg::test
