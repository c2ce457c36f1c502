// The figures are those of closed forms, or of the same equations solved in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// The curve is y = C exp(x/2) - 2x - 4.
TEST(ForceIntegrals, FollowTheCurveOverTheWholeInterval) {
    // In the third case the curve starts at x = 0 from y = -4.5, so C = -0.5 and the slope, -0.25
    // exp(x/2) - 2, is negative throughout. It cannot rise to the line at 4, and the run must end
    // without an area. That differs from the last case, where MAX = 1 allows no refinement: there
    // the unsettled area is still printed, together with the message and exit code 1.
    expect_cases({
        {.title = "away from the origin",
         .problem = {"FORCEINT", "1 6 4 0.4 62.4 1e-5 14"},
         .shows = {"Area={16.797}"}},
        {.title = "a table of 38 entries",
         .problem = {"FORCEINT", "0 2 3 0 62.4 1e-5 14"},
         .shows = {"Area={6.435}"}},
        {.title = "a curve that turns away",
         .problem = {"FORCEINT", "0 5 4 -4.5 62.4 1e-5 14"},
         .exit_code = 1,
         .lacks = {"Area"},
         .complaint = "does not reach the line"},
        {.title = "backwards", .problem = {"FORCEIN2", "3 0 6 1 62.4 1e-5 14"}, .shows = {"Area={-25.091}"}},
        // y = (Yo + 2 X1 + 4) e^((x - X1)/2) - 2 x - 4 in closed form, and the area -23.2378.
        {.title = "backwards over the low point of the curve, each point followed from the first step",
         .problem = {"FORCEIN2", "5.41 -0.14 2.41 12.87 62.4 1e-05 20"},
         .shows = {"Area={-23.238}"}},
        {.title = "one level is Simpson's rule with two strips",
         .problem = {"FORCEIN2", "0 3 6 1 62.4 1e-5 1"},
         .exit_code = 1,
         .shows = {"Failed to satisfy error req.", "Area={7.308}"},
         .complaint = "not settled"},
    });
    // With X1 = X2 there is nothing to integrate, which is an answer of zero and not an error. The
    // whole screen is compared, so the prompt and the layout of the numbers count as well.
    EXPECT_EQ(run({"FORCEIN2", "2 2 6 1 62.4 1e-5 50"}).screen,
              " Give: X1,X2,H,YO,GAMMA,ERR,MAX\nArea=     0.000\nForce =     0.000\n");
}

TEST(Splcirc, TakesEachHalfWidthFromItsOwnInterval) {
    const Lines table = lines_of(run({"SPLCIRC", "5 90", {"table"}}).text("table"));
    const std::string rule = ' ' + std::string(98, '-');
    const Lines expected{
        rule, "                         Position,x                     Area                     Perimeter",
        " Deg radians    y    x(act)  x(int)    dif.     A(act)   A(int)    dif.     P(act)   P(int)    dif.", rule,
        "   0 0.0000   0.000   0.000   0.000   0.000      0.000    0.000   0.000      0.000    0.000   0.000"};
    // An assertion, not an expectation, because the lines below index up to table[6]: four lines
    // of heading and one row each for 0, 90 and 180 degrees.
    ASSERT_EQ(table.size(), 7U);
    EXPECT_EQ(Lines(table.begin(), table.begin() + 5), expected);
    // At 180 degrees the circle of radius 5 is full: y = 10, the half width is 0 and the area is
    // 25π = 78.540. The comparison ends there, so the interpolated area and the perimeter of this
    // row are left open.
    EXPECT_TRUE(table[6].starts_with(" 180 3.1416  10.000   0.000   0.000   0.000     78.540")) << table[6];
}

TEST(Splintab, TakesEndSlopesFromTheKeyboardAndPromptsOnlyWithTypedPoints) {
    // Given its end slopes, the spline through points of y = x³ is that cubic.
    const std::string points = "0 0 1 1\n3 27\n";
    // The slopes 3x² at the two ends are 0 and 27, and they are typed even though the points come
    // from a file. Nothing asks for the points then, so the screen keeps to one line. The pairs
    // may be spread over the lines of the file in any way. With M = 3 the table has x = 0, 1.5 and
    // 3, and 1.5³ = 3.375.
    const Outcome filed = run({"SPLINTAB", "2 3 3 3 1\n0 27", {"points", "table"}, {{"points", points}}});
    EXPECT_EQ(lines_of(filed.screen).size(), 1U);
    EXPECT_EQ(filed.text("table"), "     0.00000     0.00000\n"
                                   "     1.50000     3.37500\n"
                                   "     3.00000    27.00000\n");
    // The same points are now typed ahead of the slopes, so both prompts have to appear.
    expect_cases({{.problem = {"SPLINTAB", "0 6 3 3 1\n" + points + "0 27"},
                   .shows = {"Give {3} pairs of x y", "Give end derivatives", "{1.5} {3.375}"}}});
}

TEST(Projectile, FliesAParabolaWithoutDragAndStopsBelowItsStart) {
    // The angle has cosine 0.6 and sine 0.8, so the velocity starts as (15, 20). The rows hold
    // time, x and its velocity, y and its velocity, and the speed. At 1.5 the height is 30 - 11.25
    // = 18.75. The true landing is at t = 4, between two steps, so the flight ends with the first
    // row below the start, at 4.5 and -11.25.
    const Outcome outcome = run({"PROJDRAG", "1 0 10 25 53.130102 1.5", {"path"}});
    EXPECT_EQ(outcome.screen, "Give Projectile W,drag K,g,Initial V,angle,& DELt\nStop - Program terminated.\n");
    EXPECT_EQ(outcome.text("path"), "   1.50   22.500   15.000   18.750    5.000   15.811\n"
                                    "   3.00   45.000   15.000   15.000  -10.000   18.028\n"
                                    "   4.50   67.500   15.000  -11.250  -25.000   29.155\n");

    // Fired level, the projectile is below its start after the first step, so a single row is
    // written. The prompt of this program begins with a blank, which that of PROJDRAG does not
    // have.
    const Outcome level = run({"PROJDRG2", "1 0.001 10 25 0 1", {"path"}});
    EXPECT_TRUE(level.screen.starts_with(" Give Projectile"));
    EXPECT_EQ(numeric_rows(level.text("path")).size(), 1U);
    expect_cases({{.problem = {"PROJDRAG", "1 0 10 25 45 0"}, .exit_code = 1, .shows = {"DXS cannot be 0"}}});
}

TEST(Projectile, LandsThoughRoundingProlongsItsFlight) {
    // Straight up, the flight lasts 2·131/9.81 = 26.71, which is about 13,354 steps of 0.002. The
    // rounding errors of so many additions can move the landing past the step computed for it, and
    // the run still has to end normally.
    EXPECT_EQ(run({"PROJDRAG", "1 0 9.81 131 90 0.002", {"path"}}).exit_code, 0);
}

// y = (Xo + Yo + 1) exp(x - Xo) - x - 1
TEST(Adaptode, CoversEachIntervalExactlyOnce) {
    // With one interval the table has the start and one row: 2 exp(0.5) - 1.5 = 1.79744.
    EXPECT_EQ(run({"ADAPTODE", "0 1 0.5 1e-5 1", {"table"}}).text("table"), "    0.00   1.00000\n"
                                                                            "    0.50   1.79744\n");
    // Backwards from (1, 2) the curve is 4 exp(x - 1) - x - 1, which gives 0.47152 at 0 and
    // 1.19915 at -2. An error bound of 0 can't be met by shortening the step, and 1E-12 lies far
    // below the spacing of single precision near 1, about 1.2E-7. Both runs must give up with a
    // message instead of shrinking the step for ever, and no row may appear for an interval that
    // was not crossed.
    expect_cases({
        {.title = "backwards",
         .problem = {"ADAPTODE", "1 2 -1 1e-6 3", {"CON"}},
         .shows = {"{0.00} {0.47152}", "{-2.00} {1.19915}"},
         .rtol = 1e-5},
        {.title = "a bound that no step meets",
         .problem = {"ADAPTODE", "0 1 0.5 0 4", {"CON"}},
         .exit_code = 1,
         .lacks = {"{0.5~0.01} {}"},
         .complaint = "cannot get past"},
        {.title = "steps that go on shrinking",
         .problem = {"ADAPTOD2", "0 1 0.5 1e-12 100", {"CON"}},
         .exit_code = 1,
         .complaint = "cannot get past"},
    });
}

TEST(Linsolve, WritesWhatEachModeProduces) {
    // 2x + y = 4 and x + y = 3. Without a solution the last column is that of the inverse again.
    const std::string factors = " 0.10000E+01 0.10000E+01 0.40000E+01\n 0.20000E+01 -.10000E+01 0.30000E+01\n";
    const std::string inverse = " 0.10000E+01 -.10000E+01 -.10000E+01\n -.10000E+01 0.20000E+01 0.20000E+01\n";
    // The inverse beside the solution (1, 2), where the text above has the inverse's last column,
    // (-1, 2), in that place.
    const std::string both = " 0.10000E+01 -.10000E+01 0.10000E+01\n -.10000E+01 0.20000E+01 0.20000E+01\n";
    const std::string det = " Det= 0.10000E+01\n";
    const std::string solution = " Solution:\n 0.10000E+01 0.20000E+01\n";
    // The position in this list is the mode, so the order must not change.
    const Lines by_mode{factors, solution, inverse, det, both, inverse + det, both + det + solution, inverse + det};
    for (std::size_t mode = 0; mode < by_mode.size(); ++mode) {
        // The 99 stands behind the last number of the first row. It must be skipped, because the
        // second row starts on a line of its own; if it were read, every later number would shift
        // by one place.
        const Outcome outcome =
            run({"LINSOLVE", "5 3 2 " + std::to_string(mode) + "\n2 1 4 99\n1 1 3", {"result"}});
        EXPECT_EQ(outcome.text("result"), by_mode[mode]) << "mode " << mode;
    }
}

TEST(Linsolve, SingularSystemIsAFailureButItsDeterminantIsNot) {
    const std::string rows = "\n1 2 3\n2 4 5";
    // The second row is twice the first, so the second pivot is zero and is replaced by a tiny
    // number. The determinant then comes out near 0 instead of exactly 0, hence the tolerance, and
    // a run that asks for nothing else succeeds. A row of zeros stops the decomposition itself,
    // before there is any solution to head.
    expect_cases({
        {.problem = {"LINSOLV2", "5 6 2" + rows}, .exit_code = 1, .shows = {"Solution:"}, .complaint = "singular"},
        {.problem = {"LINSOLVE", "5 6 2 2" + rows}, .exit_code = 1, .complaint = "singular"},
        {.problem = {"LINSOLVE", "5 6 2 3" + rows}, .shows = {"Det={0~1e-9}"}},
        {.problem = {"LINSOLV2", "5 6 2\n1 2 3\n0 0 5"},
         .exit_code = 1,
         .shows = {"Singular matrix."},
         .lacks = {"Solution:"}},
    });
}

TEST(Linsolve, NamesADeterminantBeyondSinglePrecisionAndKeepsTheSolution) {
    const auto diagonal = [](std::initializer_list<const char*> entries) {
        std::string rows;
        int i = 0;
        for (const char* entry : entries) {
            for (int j = 0; j < static_cast<int>(entries.size()); ++j)
                rows += j == i ? entry : "0", rows += ' ';
            // The right side is the number of the row, counted from 1, so each unknown is that
            // number divided by its entry: 1e-15, 2e-15 and 3e-15 for three entries of 1e15.
            rows += std::to_string(++i) + '\n';
        }
        return rows;
    };
    // The determinant is 1E45 in the first case and 1E-48 in the second, beyond either end of
    // single precision, while inverse and solution remain representable and must still be printed.
    // In the third case the product is 1, but multiplying the entries in order passes through
    // 1E-60, so a running product held in single precision would end at 0.
    expect_cases({
        {.title = "1E45",
         .problem = {"LINSOLVE", "5 6 3 6\n" + diagonal({"1e15", "1e15", "1e15"})},
         .exit_code = 1,
         .shows = {"{1e-15} {0} {0} {1e-15}", "Solution:", "{1e-15} {2e-15} {3e-15}"},
         .lacks = {"Det="},
         .complaint = "Det has no finite value in single precision (it lies beyond 3.4E+38)"},
        {.title = "1E-48",
         .problem = {"LINSOLVE", "5 6 4 6\n" + diagonal({"1e-12", "1e-12", "1e-12", "1e-12"})},
         .exit_code = 1,
         .shows = {"Det= 0.00000E+00", "Solution:", "{1e12} {2e12} {3e12} {4e12}"},
         .complaint = "Det lies below 1.2E-38, the range of single precision, so it shows as 0, though the matrix "
                      "is not singular"},
        {.title = "1, by pivots of 1E-30 and 1E30",
         .problem = {"LINSOLVE", "5 6 4 3\n" + diagonal({"1e-30", "1e-30", "1e30", "1e30"})},
         .shows = {"Det= 0.10000E+01"}},
    });
}

TEST(Polyroot, NamesTheRootsThatAreNotNegative) {
    // The coefficients come highest power first and may run over several lines: 2x² + 4x + 0 has
    // the roots -2 and 0. The root 0 is announced like a positive one, because the test is whether
    // it is negative.
    EXPECT_EQ(run({"POLYROOT", "2\n2 4\n0"}).screen, " ND, C0,C1,C2,..CND\n"
                                                     "  -2.00000000    0.00000000\n"
                                                     "A positive real root is     0.000\n"
                                                     "   0.00000000    0.00000000\n");
}

TEST(Demonstrations, RefuseDataByName) {
    // Equal limits are refused by FORCEINT, whereas FORCEIN2 accepts them and answers 0. The
    // increment of 0 degrees and the two points at x = 1 lie on the edge of what is allowed, so
    // they also pin down where each limit falls.
    const char* const cases[][3] = {
        {"FORCEINT", "2 2 3 0 62.4 1e-5 14", "Xe must be above Xb"},
        {"FORCEIN2", "0 3 6 1 62.4 1e-5 0", "MAX must be at least 1"},
        {"SPLCIRC", "0 10", "radius must be above 0"},
        {"SPLCIRC", "5 0", "increment must be at least 1"},
        {"SPLINTAB", "5 6 1 5 0", "N must be at least 2"},
        {"SPLINTAB", "5 6 2 1 0", "M must be at least 2"},
        {"SPLINTAB", "5 6 2 5 0\n1 1 1 2", "x must increase"},
        {"PROJDRAG", "0 0.001 9.81 30 45 1", "W must be above 0"},
        {"PROJDRAG", "1 0.001 0 30 45 1", "g must be above 0"},
        {"PROJDRAG", "1 0.001 9.81 30 45 1e-9", "DELt = 1e-09 is too short"},
        {"ADAPTODE", "0 1 0 1e-5 4", "DX must not be 0"},
        {"LINSOLVE", "5 6 6 1", "N must be from 1 to 5"},
        {"POLYROOT", "10", "ND must be from 1 to 9"},
        {"POLYROOT", "2 0 1 1", "C0 must not be 0"},
    };
    // The input serves as the title, so a failure names the data that was not refused.
    for (const auto& [program, input, complaint] : cases)
        expect_cases({{.title = input, .problem = {program, input}, .exit_code = 1, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
