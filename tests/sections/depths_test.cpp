// The figures are the roots of the same equations in double precision, or are exact.
#include "tests/support/expect.hpp"

#include <array>

namespace thalweg::test {
namespace {

// y³ - 7y² + 36 = (y + 2)(y - 6)(y - 3), and Yc³ = 72.
TEST(AlternativeDepths, AreWrittenColumnForColumn) {
    EXPECT_EQ(run({"SPECROOT", "12 7 2\n12 6 2\n0 0 0"}).screen, " Give: q,E,g\n"
                                                                 "q=  12.000 E=   7.000 g=    2.00\n"
                                                                 "Yc=   4.160 Ec=   6.240 Roots are:\n"
                                                                 "  -2.000    6.000    3.000\n"
                                                                 " Give: q,E,g\n"
                                                                 "q=  12.000 E=   6.000 g=    2.00\n"
                                                                 "Only 1 real root(neg.) Yc=   4.160 Ec=   6.240\n"
                                                                 " Give: q,E,g\n"
                                                                 "Stop - Program terminated.\n");
    EXPECT_EQ(run({"CUBEROOT", "12 7 2 10 2 32.2 0 0 0"}).screen,
              "Give q, E & g or 0 0 0 =STOP\n"
              "Yc =4.16017 Ec =6.24025\n"
              "Alternative Depths & negative Y\n"
              "   (6, 0)   (-2, 0)   (3, 0)\n"
              "Give q, E & g or 0 0 0 =STOP\n"
              "Yc =1.45898 Ec =2.18846\n"
              "E<Ec so negative real root and 2 imaginary roots\n"
              "(1.38, -0.418)   (-0.751, 0)   (1.38, 0.418)\n"
              "Give q, E & g or 0 0 0 =STOP\n");
}

TEST(RectangularDepths, HoldFromCriticalFlowToStillWater) {
    expect_cases({
        {.problem = {"SPECROOT", "1 1.5 1\n15.5 4.356016 9.81\n0.002 20 9.81\n0 0 0"},
         .shows = {"{-0.500} {1.000} {1.000}", "{-1.452} {2.904} {2.904}", "{0.000} {20.000} {0.000}"}},
        {.problem = {"MOMDEPTH", "1 1.5 1\n6 3.568729 9.81\n0.01 50 9.81\n0 0 0"},
         .shows = {"{-2} {1} {1}", "{-3.085} {1.542} {1.542}", "{-10} {10} {2.0387e-7}"}},
        {.problem = {"CUBEROOT", "1 1.5 1 0 0 0"}, .shows = {"Critical condition", "(1, 0) (-0.5, 0) (1, 0)"}},
        {.title = "a small flume",
         .problem = {"CUBEROOT", "0.2 0.5 9.81 0 0 0"},
         .shows = {"Alternative Depths", "(0.492, 0) (-0.0603, 0) (0.0688, 0)"}},
        {.problem = {"CUBEROOT", "1e200 1 1 0 0 0"}, .exit_code = 3, .complaint = "floating-point error"},
    });
}

// The discriminant is D = (Yc⁶/16)(1 - (E/Ec)³), and "Critical condition" stands for -1E-5 min(1, Yc⁶) < D <= 0:
// up to E/Ec = (1 + 1.6E-4 min(1, Yc⁶)/Yc⁶)^(1/3), which is 1 + 5.333E-5 where Yc <= 1, and 1 + 5.13E-7 for the
// Yc 2.168 of q 10 m²/s.
TEST(Cuberoot, CallsOnlyANarrowBandAboveEcCritical) {
    const char* const cases[][2] = {
        {"1 1.500075 1", "Critical condition"},
        {"1 1.500084 1", "Alternative Depths"},
        {"10 3.25238377 9.81", "Critical condition"},
        {"10 3.25238419 9.81", "Alternative Depths"},
    };
    for (const auto& [data, flow_case] : cases)
        expect_cases(
            {{.title = data, .problem = {"CUBEROOT", std::string(data) + " 0 0 0"}, .shows = {flow_case}}});
}

TEST(Conjtrap, FindsTheOtherDepthOfAnyJump) {
    expect_cases({
        {.title = "a real root found after a complex one",
         .problem = {"CONJTRAP", "9 1 56 9.81 0.3\n0"},
         .shows = {"equals {4.295}"}},
        {.title = "nearly a rectangle",
         .problem = {"CONJTRAP", "10 0.0001 100 32.2 0.5\n0"},
         .shows = {"equals {3.283}"}},
        {.title = "a large canal", .problem = {"CONJTRAP", "19 0.5 2700 32.2 5.9\n2"}, .lacks = {"FAILED"}},
    });
    const std::string screen = run({"CONJTRAP", "10 1.5 400 32.2 1.2\n0"}).screen;
    EXPECT_TRUE(screen.ends_with("     0.9383      0.0000\n"
                                 "Conjugate depth to     1.200 equals      6.255\n\n\n"
                                 " Give 1 if to solve another problem, otherwise 0\n"
                                 "Stop - Program terminated.\n"))
        << screen;
}

TEST(Conjtrap, ARootFinderThatRunsOffFailsThatJumpAlone) {
    // A discharge typed with eighteen digits too many: (Q/b)² and so the quartic have no finite value in single
    // precision. The sound jump has Y2 = 8.374703, u = m Y2/b = 2.093676.
    const std::string runs_off = "6 1.5 4e20 32.2 1.2\n", sound = "6 1.5 400 32.2 1.2\n";
    expect_cases({
        {.title = "before a sound jump",
         .problem = {"CONJTRAP", runs_off + "1\n" + sound + "0"},
         .exit_code = 1,
         .shows = {"Give", "FAILED TO CONVERGE", "Give 1", "Give", "{2.0937} {0.0000}",
                   "Conjugate depth to {1.200} equals {8.375}", "Give 1", "Stop"},
         .lacks = {"equals {1.200}"},
         .complaint = "warning: a root of the polynomial has run off"},
        {.title = "after a sound jump",
         .problem = {"CONJTRAP", sound + "1\n" + runs_off + "0"},
         .exit_code = 1,
         .shows = {"equals {8.375}", "Give 1", "Give", "FAILED TO CONVERGE", "Give 1", "Stop"},
         .lacks = {"equals {1.200}"},
         .complaint = "warning: a root of the polynomial has run off"},
    });
}

TEST(Cubictab, KeepsThreeDifferentRootsInEveryRow) {
    for (const char* S : {"0.5 1 1.5 2 2.5 3", "8 10 12 14 16 18"}) {
        const auto rows = numeric_rows(run({"CUBICTAB", S, {"table"}}).text("table"));
        ASSERT_EQ(rows.size(), 36U);
        for (const auto& row : rows) {
            EXPECT_TRUE(row[2] < 0 && 0 < row[3] && row[3] < row[4]);
            EXPECT_NEAR(row[2] + row[3] + row[4], 0, 2e-4); // the cubic has no square term
        }
    }
    const Outcome outcome = run({"CUBICTAB", "6*1", {"table"}});
    EXPECT_EQ(lines_of(outcome.screen).front(), "   3 0.12457E+01 0.00000E+00");
    EXPECT_EQ(lines_of(outcome.text("table")).front(),
              "   1.2   1.0 -1.8488  0.6031  1.2457 -0.1155  0.0611  3.1658  0.3593");
}

// P = 1 - 1/(F x)² + 2 (1 - x)/S of the larger positive root x, which lies near 1 for a small |S|: worked in double
// precision from that root, which Newton's method finds here. As 2 (1 - x)/S in 32 bits, P of F 1.2 and S 1e-5
// once came out 0.0156 for 0.02778.
TEST(Cubictab, KeepsTheDigitsOfPWhereSIsSmall) {
    const std::array S{1e-5, 1e-4, 1e-6, -1e-5, 3e-5, 1e-3};
    const auto rows = numeric_rows(run({"CUBICTAB", "1e-5 1e-4 1e-6 -1e-5 3e-5 1e-3", {"table"}}).text("table"));
    ASSERT_EQ(rows.size(), 36U);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double F = rows[i][0], s = S[i % 6], p = 1 + 2 * s / F;
        double x = 1;
        for (int pass = 0; pass < 20; ++pass)
            x -= (x * x * x - p * x + 2 * s / (F * F)) / (3 * x * x - p);
        EXPECT_NEAR(rows[i][6], 1 - 1 / (F * x * F * x) + 2 * (1 - x) / s, 1.5e-4) << "row " << i;
    }
}

// x³ - p x + q has three real roots where 4p³ > 27q². By Vieta their sum is 0, the sum of their products in pairs
// is -p, and their product -q: two searches that end on one root break the first of these at least.
TEST(Cubictab, FindsAllThreeRealRootsOfASmallNegativeS) {
    const std::array S{-0.05, -0.1, -0.15, -0.2, -0.25, -0.3};
    const std::string table = run({"CUBICTAB", "-0.05 -0.1 -0.15 -0.2 -0.25 -0.3", {"table"}}).text("table");
    const auto rows = numeric_rows(table);
    ASSERT_EQ(rows.size(), 36U);
    int three_roots = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double F = rows[i][0], p = 1 + 2 * S[i % 6] / F, q = 2 * S[i % 6] / (F * F);
        if (4 * p * p * p <= 27 * q * q)
            continue;
        ++three_roots;
        const double x1 = rows[i][2], x2 = rows[i][3], x3 = rows[i][4];
        EXPECT_NEAR(x1 + x2 + x3, 0, 2e-4) << "row " << i;
        EXPECT_NEAR(x1 * x2 + x1 * x3 + x2 * x3, -p, 2e-4) << "row " << i;
        EXPECT_NEAR(x1 * x2 * x3, -q, 2e-4) << "row " << i;
    }
    EXPECT_EQ(three_roots, 30);
    // F 1.4, S -0.05, by the trigonometric solution in double precision
    EXPECT_TRUE(shows(table, {"{1.4} {-0.1} {-0.9349} {-0.0551} {0.9900}"}));
}

TEST(Cubictab, SurvivesAllStartsReachingTheOnePositiveRootOfANegativeS) {
    expect_cases({{.problem = {"CUBICTAB", "-8 -0.1 -3 -0.6 -20 -1", {"table"}},
                   .output = "table",
                   .shows = {"{2.2} {-1.0} {} {} {0.7855}"}}});
}

TEST(Depths, RefuseDataByName) {
    const char* const cases[][3] = {
        {"SPECROOT", "10 4 0", "g must be above 0"},          {"CUBEROOT", "10 4 0", "g must be above 0"},
        {"MOMDEPTH", "10 4 -1", "g must be above 0"},         {"CONJTRAP", "0 1 56 9.81 0.3", "b must be above 0"},
        {"CONJTRAP", "9 0 56 9.81 0.3", "m must be above 0"}, {"CONJTRAP", "9 1 56 9.81 0", "Y must be above 0"},
        {"CONJTRAP", "9 1 0 9.81 0.3", "Q must not be 0"},    {"CUBICTAB", "1 2 3 4 5 0", "S must not be 0"},
    };
    for (const auto& [program, input, complaint] : cases)
        expect_cases({{.title = program, .problem = {program, input}, .exit_code = 1, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
