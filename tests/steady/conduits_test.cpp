// The figures are closed forms, or the same time steps in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

TEST(AirPipe, ASealedPocketInBalanceStaysAsItIs) {
    // rho = 144 · 34.7/(1715 · 520) and M = rho · 700 π/4; the opening would be choked.
    EXPECT_EQ(run({"AIRPIPE", "20 20 60 300 700 2 .5 0 .01 12"}).screen,
              "    0.5  300.00    0.00 .00560   3.080    3.62  -26.84 .000000   60.00   20.00\n"
              "    1.0  300.00    0.00 .00560   3.080    3.62  -26.84 .000000   60.00   20.00\n"
              "Stop - Program terminated.\n");
}

TEST(AirPipe, ChokedAirLeavesAtTheSpeedOfSound) {
    // At 70 °F that is 1031 ft/s; rho* = 0.003485, and the pocket holds 3.022 slugs at first.
    expect_cases({{.problem = {"AIRPIPE", "20 20 70 300 700 1 1 .01 .01 12"},
                   .shows = {"{1.0} {300.00} {0.00} {} {2.986} {3.62} {-18.51} {0.03592}"}}});
}

TEST(AirPipe, EndsWhenTheAirOrTheColumnIsGone) {
    expect_cases({
        {.title = "no steps", .problem = {"AIRPIPE", "40 0 60 300 700 0 .1 .002 .01 12"}, .shows = {"Stop"}},
        {.title = "all the air has left",
         .problem = {"AIRPIPE", "50 0 60 400 600 600 .1 .01 .01 12"},
         .shows = {"{22.0} {856.39} {15.59} {0.00550} {0.620}", "Stop"},
         .lacks = {"{36~0.1} {} {} {} {} {} {} {} {} {}"}},
        {.title = "one step empties the pocket",
         .problem = {"AIRPIPE", "20 20 60 300 700 10 1 1 .01 12"},
         .exit_code = 1,
         .lacks = {"{} {}", "Stop"},
         .complaint = "DT is too long"},
        {.title = "the air drives the water back",
         .problem = {"AIRPIPE", "0 100 60 20 700 100 .05 0 .01 12"},
         .exit_code = 1,
         .lacks = {"Stop", "INCR"},
         .complaint = "driven the column out of the pipe"},
    });
}

TEST(AirPipe, NamesTheCauseOfAFailure) {
    // The pressure of the air is held over a step, so a column that runs through the whole pocket within one shows
    // a step that is too long, not air that has gone: a sealed pocket keeps its air.
    expect_cases({
        {.title = "a sealed pocket",
         .problem = {"AIRPIPE", "2000 0 60 300 700 100 1 0 .01 12"},
         .exit_code = 1,
         .lacks = {"Stop"},
         .complaint =
             "DT is too long for the speed of the column: in the step to t = {6} it runs through the whole "
             "pocket, which still holds 100.0 % of its air"},
        // Refused for not holding less than 5 %, the share left must not read as 5 %: it is given to a decimal,
        // rounded down.
        {.title = "a pocket that still holds a little more than 5 % of its air",
         .problem = {"AIRPIPE", "2000 0 60 300 700 100 1 .018 .01 12"},
         .exit_code = 1,
         .complaint = "which still holds {5.05~0.05} % of its air"},
        {.title = "within the first step",
         .problem = {"AIRPIPE", "1e10 0 60 300 700 100 .1 .002 .01 12"},
         .exit_code = 1,
         .lacks = {"Stop"},
         .complaint = "DT is too long for the speed of the column: in the step to t = {0.1}"},
    });

    // Driven by 1E20 psig, the column would cross the pocket within about 2E-8 s, and no integration of a step
    // can follow it. It was said to have been driven out of the pipe by the air.
    const Outcome outcome = run({"AIRPIPE", "1e20 0 60 300 700 100 .1 .002 .01 12"});
    expect_outcome(outcome,
                   {.exit_code = 1,
                    .lacks = {"Stop"},
                    .complaint = "DT is too long for the motion of the column to be followed: take a shorter "
                                 "one, unless PDRIVE lies far out of range"});
    EXPECT_EQ(outcome.errors.find("driven the column out"), std::string::npos) << outcome.errors;
}

TEST(AirPipe, RefusesDataByName) {
    const std::pair<const char*, const char*> cases[] = {
        {"40 -15 60 300 700 400 .1 .002 .01 12", "PAIR must be above -14.7"},
        {"40 0 60 0 700 400 .1 .002 .01 12", "XW must be above 0"},
        {"40 0 60 300 0 400 .1 .002 .01 12", "XA must be above 0"},
        {"40 0 60 300 700 400 0 .002 .01 12", "DT must be above 0"},
        {"40 0 60 300 700 400 .1 .002 12 .01", "EPS must be from 0 to less than DIN"},
    };
    for (const auto& [input, complaint] : cases)
        expect_cases({{.problem = {"AIRPIPE", input}, .exit_code = 1, .lacks = {"{} {}"}, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
