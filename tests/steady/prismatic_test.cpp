// The figures are those of the energy equation dH/dx = -Sf, integrated in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

TEST(Prismatic, WritesItsTableToAFileColumnForColumn) {
    const Outcome outcome = run({"PROFTRAP", "3 1e-6 -700 7 400 .014 .001 10 1.5 0 -600 32.2", {"profile"}});
    EXPECT_EQ(outcome.screen, "GIVE IOUT,TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND,g\nStop - Program terminated.\n");
    EXPECT_EQ(outcome.text("profile"), "           0.000     7.000      451.13\n"
                                       "        -700.000     6.350      369.71\n");
}

TEST(Prismatic, ProfilesEndWhereTheFlowCannotGoOn) {
    expect_cases({
        {.title = "critical depth at x = 449",
         .problem = {"PROFTRAP", "6 1e-5 150 2 950 .015 .0016 20 1.5 0 900 32.2"},
         .exit_code = 1,
         .shows = {"{300.000} {2.955} {488.45}", "INCR"},
         .lacks = {"{450~0.01} {} {}", "Stop"},
         .complaint = "cannot get past {449~1}"},
        {.title = "the same in its own words",
         .problem = {"PROFMOM", "1e-5 150 2 950 .015 .0016 20 1.5 0 900 32.2"},
         .exit_code = 1,
         .shows = {"{300.000} {2.955} {488.45}", "incr"},
         .lacks = {"{450~0.01} {} {}"}},
        {.title = "too many steps give no row",
         .problem = {"PROFMOM", "1e-5 1e5 .03 .3 .02 .05 2 0 0 1e5 9.81"},
         .exit_code = 1,
         .shows = {"allowable increments exceeded"},
         .lacks = {"{100000} {} {}"}},
        {.title = "normal depth at 3.951",
         .problem = {"DEPTHSTP", "6 1e-5 -.5 0 400 .014 .001 10 1.5 5.75 3.25"},
         .exit_code = 1,
         .shows = {"{4.250} {-2264.358}", "INCR. = 0."},
         .lacks = {"{3.75~0.01} {}"}},
        {.title = "steps of a tenth stop at YEND",
         .problem = {"DEPTHSTP", "6 1e-6 -.1 0 400 .014 .001 10 1.5 4.8 4"},
         .shows = {"{4.000} {-2304.587}", "Stop"}},
    });
}

TEST(Prismatic, InputMayEndOnlyBetweenDataSets) {
    const std::string chute = "6 1e-6 50 1 150 .013 .02 6 0 0 200\n";
    for (const char* program : {"PROFES", "PROFOLD"}) {
        expect_cases({
            {.title = "after one", .problem = {program, chute + "\n"}, .shows = {"{200.000} {1.378}", "Stop"}},
            {.title = "within one",
             .problem = {program, chute + "6 1e-6"},
             .exit_code = 1,
             .complaint = "input ends"},
            {.title = "before any", .problem = {program, ""}, .exit_code = 1, .complaint = "input ends"},
        });
    }
}

TEST(Prismatic, RefusesDataByName) {
    const std::pair<const char*, const char*> cases[] = {
        {"6 1e-6 0 7 400 .014 .001 10 1.5 0 -4000 32.2", "DELX must not be 0"},
        {"6 1e-6 -1e-30 7 400 .014 .001 10 1.5 0 -4000 32.2", "DELX = -1e-30 is too short"},
        {"6 1e-6 -700 0 400 .014 .001 10 1.5 0 -4000 32.2", "YB must be above 0"},
        {"6 1e-6 -700 7 400 .014 .001 0 0 0 -4000 32.2", "FM must be above 0 where B is 0"},
        {"6 1e-6 -700 7 400 .014 .001 10 1.5 0 -4000 /", "g must be above 0"},
    };
    for (const auto& [input, complaint] : cases)
        expect_cases(
            {{.problem = {"PROFTRAP", input}, .exit_code = 1, .lacks = {"{} {} {}"}, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
