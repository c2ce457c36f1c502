// The figures are closed forms, or the quadrature of dx/dY in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// With Y going from 2 to 1, E falls from 2 + 0.2/4 = 2.050 to 1 + 0.2/1 = 1.200. The step of
// -0.850 over a slope of 0.001 gives -850. The whole text is compared, so a shifted column fails
// as surely as a wrong figure.
TEST(Direct, WritesItsTablesColumnForColumn) {
    // Without friction Δx = ΔE/So, and here E = Y + 0.2/Y².
    EXPECT_EQ(run({"DSTEPTRP", "2 1 0 0 .001 1 2 1 10", {"table"}}).text("table"),
              "     Y       E     delE      Sf   So-Sf   del x       x\n " + std::string(56, '-') +
                  "\n"
                  "   2.000   2.050         .000000                       0.\n"
                  "                  -0.850         .001000  -850.0\n"
                  "   1.000   1.200         .000000                    -850.\n");

    const std::string rule = std::string(64, '-') + '\n';
    // The same two depths at ten times the slope: -0.850 / 0.01 = -85. The distance starts from
    // the datum 100 and not from 0, so the last row reads 100 - 85 = 15.
    EXPECT_EQ(run({"DSTEPX", "2 1 2 1 0 0 .01 100 10 2 4", {"table"}}).text("table"),
              " Q =    2.00  b =    1.00  m =  0.00 n = 0.0000  So =  0.010000\n" + rule +
                  "   Y         E     Del E      Sf      Sfav    Del x      x\n" + rule +
                  "    2.000   2.050          0.000000                       100.000\n"
                  "                   -0.850            0.000000   -85.000\n"
                  "    1.000   1.200          0.000000                        15.000\n");
}

// The second depth equals the diameter 6, the upper end of the allowed range. Its row is that of
// the full circle: V = 80 / 28.27 = 2.83, so E = 6 + 0.124.
TEST(Direct, APipeMayRunJustFull) {
    expect_cases({{.problem = {"DSTEPCIR", "5 6 80 6 .013 .001 0 32.2 4 6"},
                   .shows = {"{6.000} {6.124} {0.000357}"},
                   .lacks = {"Stop"}}});
}

TEST(Direct, TheVariedFlowFunctionCopesWithAnySection) {
    // The case in feet can be checked by hand. Manning's factor 1.486 over n = 0.01486 is 100, and
    // the root of the slope is 0.01, so A R^(2/3) must equal Q = 8. A width of 4 at depth 2 has A
    // = 8 and R = 1.
    expect_cases({
        {.title = "a deep, narrow flume",
         .problem = {"VARYFUN", "6 4 9 7 .014 .0005 1 0 5 9.81"},
         .shows = {"Yo= {5.278} Yc= {1.366}", "{7.000} {-7017.8} {7.026} {24.864}"}},
        {.title = "a triangle",
         .problem = {"VARYFUN", "6 2 9 7 .014 .001 0 1 100 9.81"},
         .shows = {"Yo= {5.373} Yc= {4.591}"}},
        {.title = "the critical depth in the middle of an interval",
         .problem = {"VARYFUN", "6 1 .875 1.125 .03 .0001 5 0 20 16"},
         .shows = {"Yc= {1.000}", "{1.125} {-0.17~0.1}"}},
        {.title = "g = 30 means feet",
         .problem = {"VARYFUN", "6 1 9 7 .01486 .0001 4 0 8 30"},
         .shows = {"Yo= {2.000}"}},
        {.title = "no profile passes the normal depth",
         .problem = {"VARYFUN", "6 4 8 4 .014 .0005 1 0 5 9.81"},
         .exit_code = 1,
         .shows = {"{6.000} {} {} {}"},
         .lacks = {"{5~0.01} {} {} {}"},
         .complaint = "cannot pass the normal depth {5.278}"},
    });
}

TEST(Direct, RefusesDataByName) {
    const std::pair<Problem, const char*> cases[] = {
        {{"DSTEPTRP", "500 12 2 .016 .0006 5.6 8 0 32.2"}, "N must be at least 1"},
        {{"DSTEPTRP", "500 12 2 .016 .0006 0 8 8 32.2"}, "Y1 must be above 0"},
        {{"DSTEPX", "1.3 1.58 18 3 1.5 .014 .0008 0 9.81 1 6"}, "No must be from 2 to 50"},
        {{"DSTEPX", "1.3 1.58 18 3 1.5 .014 .0008 0 9.81 51 6"}, "No must be from 2 to 50"},
        {{"DSTEPCIR", "6.2 3.8 80 6 .013 .001 0 32.2 8 6"}, "YB must be above 0 and at most D"},
        {{"VARYFUN", "6 6 3 1.8 .014 0 3 2 15 9.81"}, "So must be above 0"},
        // Walls that lean inward were taken until a depth had no top width, and then that depth was blamed.
        {{"DSTEPX", "1.3 1.58 18 3 -1 .014 .0008 1000 9.81 15 6"}, "m must not be negative, but is -1"},
        {{"DSTEPX", "1.3 1.58 18 3 -.2 .014 .0008 1000 9.81 3 6"}, "m must not be negative"},
        {{"DSTEPTRP", "500 12 -.2 .016 .0006 5.6 8 8 32.2"}, "m must not be negative"},
        {{"VARYFUN", "6 6 3 1.8 .014 .001 3 -.2 15 9.81"}, "m must not be negative"},
    };
    // Besides the complaint, a run may not print a row of three numbers: bad data has to be
    // refused before the table begins.
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.problem = problem, .exit_code = 1, .lacks = {"{} {} {}"}, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
