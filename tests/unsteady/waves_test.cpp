// The figures are those of t = t0 + x/(V + c), solved by bisection in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// Whole tables are compared, so a changed space or heading fails as a wrong figure does. The
// RAMPSTAT row at 400 follows by hand: its wave travels at V + c = 1.226 + 11.802 = 13.028, so it
// left at 400 - 1000/13.028 = 323.2, when q = 15 - 0.03*323.2 = 5.30. V - 2c stays at the starting
// value, 3 - 2*12.689 = -22.378.
TEST(Waves, TablesAreLaidOutColumnForColumn) {
    const std::pair<Problem, std::string> cases[] = {
        {{"RAMPSTAT", "3 5 1000 -0.03 2 400 32.2 3"},
         "    0    12.689     5.000     3.000     15.00\n"
         "  400    11.802     4.325     1.226      5.30\n"},
        {{"RAMPTIME", "6 2 60 300 2000 32.2 200"}, "  180  13.707   5.835   1.615    9.43\n"},
        {{"RAMPWAVE", "6 400 10 1.5 -0.5 50 50 50 32.2 3 0"},
         " Time(s)     Q       Y       V\n --------------------------------\n      50   375.0   5.940   3.339\n"},
        {{"RESRISE", "3 5 2 5.07 0.002 0.2 32.2 0 60 1\n500"},
         " At station   1 x =   500.0\n Time    H      c       Y       V        q\n " + std::string(40, '_') +
             "\n    0   5.070  12.689   5.000   2.000  10.000\n"},
    };
    // The bindings are taken by value because the array is const: each pass sets args on its own
    // copy, which names the file that text("table") reads back.
    for (auto [problem, table] : cases) {
        problem.args = {"table"};
        EXPECT_EQ(run(problem).text("table"), table);
    }
}

TEST(Waves, RiseAndFallWithTheUpstreamEnd) {
    expect_cases({
        {.title = "a growing inflow",
         .problem = {"RAMPSTAT", "2.592 11.02 4608 0.01127 10 30 32.2 6"},
         .shows = {"{270} {18.862} {11.049} {2.642} {29.19}"}},
        {.title = "a withdrawal grows whatever the sign of its rate",
         .problem = {"RAMPSTAT", "-2 6 1000 0.03 11 40 32.2 6"},
         .shows = {"{400} {12.905} {5.172} {-3.990} {-20.63}"}},
        {.title = "a rising depth",
         .problem = {"RAMPTIME", "10.07 7.579 30 -1673 4340 32.2 300", {"CON"}},
         .shows = {"{300} {18.077} {10.149} {7.720} {78.34}"}},
        {.title = "a sudden drop gives the centred wave, c = (x/t - J)/3",
         .problem = {"RAMPTIME", "9 0 500 0 100 32.2 1000", {"CON"}},
         .shows = {"{500} {11.416}", "{1000} {11.382}"}},
        {.title = "a falling reservoir",
         .problem = {"RESRISE", "6 1.488 0.4428 1.497993 -0.0004819 0 9.81 10 30 1\n1213"},
         .shows = {"{270} {1.498} {3.821}", "{300} {1.491} {3.813} {1.482} {0.427} {0.633}"}},
        // The water runs back into the reservoir, which then stands at the depth of the entrance: H = Y.
        {.title = "a reservoir drawn down below the water in the channel",
         .problem = {"RESRISE", "6 5 2 5.0745 -0.01 0.2 32.2 20 60 2\n1000 0"},
         .exit_code = 1,
         .shows = {"{1200} {2.069} {8.163} {2.069} {-7.051}", "x = {0.0}",
                   "{180} {3.275} {10.268} {3.275} {-2.840}", "{300} {2.075}"},
         .complaint =
             "at t = 360 the flow back into the reservoir is supercritical at the entrance, where it turned "
             "critical at t = {318.9~0.1}"},
        {.title = "... and after its flow back turns critical there, the waves that left before",
         .problem = {"RESRISE", "6 9 0 9 -0.01 0.5 32.2 20 60 1\n100"},
         .shows = {"{1200} {4.033} {11.396} {4.033}"}},
        {.title = "several times within one interval of the stage table",
         .problem = {"RAMPWAVE", "6 400 10 1.5 -0.05 0 200 10 32.2 6 1\n1000"},
         .shows = {"For Station", "{100} {398.3} {5.996} {3.498}", "{200} {393.4} {5.984} {3.464}"},
         .rtol = 1e-4},
    });
}

// The last row shown and the complaint are one time step apart, on either side of the limit. A
// draw growing by 0.1 per second reaches 45 at t = 450, within 45.4, and 50 at t = 500, beyond it.
// In the fast flow J = 15 - 2 sqrt(32.2) = 3.65; the dry edge, where c = 0, moves at J and passes
// x = 500 at t = 237, so the step to 240 finds no water.
TEST(Waves, EndWhenMoreIsDrawnThanTheChannelSupplies) {
    // Still water 9 ft deep gives at most (8/27) Y sqrt(g Y) = 45.4 ft²/s.
    expect_cases({
        {.title = "rectangle",
         .problem = {"RAMPHEAD", "0 9 0.1 12 50 32.2 6"},
         .exit_code = 1,
         .shows = {"{450} {} {} {} {-45.00}"},
         .lacks = {"{-50.00}"},
         .complaint = "at t = 500 the channel cannot supply q = -50: the limit is {-45.4}"},
        {.title = "stage table",
         .problem = {"RAMPWAVE", "9 0 1 0 -0.1 0 600 50 32.2 6 0"},
         .exit_code = 1,
         .shows = {"{450} {-45.0}"},
         .lacks = {"{-50.0}"},
         .complaint = "at t = 500 the channel cannot supply"},
        {.title = "reservoir: the flow back into it turns critical at Y = J²/9g = 4.0, at t = (9 - 4)/0.01",
         .problem = {"RESRISE", "6 9 0 9 -0.01 0.5 32.2 20 60 1\n0"},
         .exit_code = 1,
         .shows = {"{480} {4.200} {11.629} {4.200} {-10.788}"},
         .lacks = {"{540}"},
         .complaint =
             "at t = 540 the flow back into the reservoir is supercritical at the entrance, where it turned "
             "critical at t = {500}"},
        {.title = "a fast flow runs dry, at t = 100 + 500/J",
         .problem = {"RAMPTIME", "1 15 60 100 500 32.2 300", {"CON"}},
         .exit_code = 1,
         .complaint = "by t = 240 the channel has run dry"},
    });
}

// Where the flow rises, later waves run faster and overtake earlier ones. They first meet at x =
// 2c(V + c)³/(3g dq/dt): in the first case c = 11.35 and V + c = 13.35, which gives 1863.
TEST(Waves, RefuseDataByName) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"RAMPSTAT", "2 4 1700 0.3 12 30 32.2 6", "breaks into a surge at x = {1863~1}"},
        {"RESRISE", "6 4 2 4.0745 0.02 0.2 32.2 20 30 2\n500 5000", "breaks into a surge at x = {2536~1}"},
        {"RAMPTIME", "4 2 30 -50 3000 32.2 600", "breaks into a surge at x = {2094~1}"},
        {"RAMPSTAT", "2 4 1000 0 12 30 32.2 6", "dq/dt must not be 0"},
        {"RAMPHEAD", "-20 4 0.1 12 30 32.2 6", "Vo gives a supercritical flow"},
        {"RAMPWAVE", "6 400 10 1.5 1 0 300 50 32.2 6 1", "dQ/dt must not be positive"},
        {"RAMPWAVE", "6 400 10 1.5 -1 0 300 50 32.2 6 21", "Stations must be at most 20"},
        {"RESRISE", "6 4 2 4.0745 0.02 0.2 32.2 20 0 1", "DT must be at least 1"},
    };
    // The lacks pattern stands for three numbers in a row, so a refusal must come before the first
    // line of results, not after part of a table.
    for (const auto& [program, input, complaint] : cases)
        expect_cases(
            {{.problem = {program, input}, .exit_code = 1, .lacks = {"{} {} {}"}, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
