// The figures are closed forms, or integrals of the same splines in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

Problem gauging(const char* program, const std::string& data) { return {program, "", {"data"}, {{"data", data}}}; }

TEST(Velocity, IntegratesFromBankToBankWhereverThePositionsStart) {
    // The profile is 2X, and the section a rectangle of 20 by 3 with a mean velocity of 2.
    const std::string data = "2  0 0  1 2\n3  -10 3 2  1 3 2  10 3 2\n";
    expect_cases({
        {.problem = gauging("PROFILEQ", data), .shows = {"profile= {1}", "Q = {120}"}, .lacks = {"Stop"}},
        {.problem = gauging("VELCOEF", data),
         .shows = {"Area= {60}", "{2} profile= {1.33333}", "x= {320}", "{3} profile= {2}", "x= {960}"},
         .lacks = {"Failed", "Stop"}},
    });
}

TEST(Velocity, SimpsonsHalvingsThatAgreeByChanceDoNotEndVelcoefsIntegrals) {
    // The exact integrals of the splines, piece by piece in double precision. A single agreement of two halvings
    // ends the integral of v³ 1.1 % high. PROFILEQ keeps the quadrature's own test, with its first agreement.
    const std::string river = "7\n0 0  0.1496 0.76665  0.23252 0.78217  0.45731 0.90481  0.57359 0.9155  "
                              "0.94364 0.99448  1 0.97561\n"
                              "12\n0 0 0  102.9 4.1114 0.53892  135.08 3.8136 0.46104  236.6 6.7267 0.39493  "
                              "330.01 5.1196 0.40177  436.89 5.9509 0.51569  569.84 7.0865 0.46929  "
                              "624.07 5.5445 0.55534  701.6 3.97 0.31393  742.44 3.3195 0.43203  "
                              "840.89 1.2327 0.21945  902.4 0 0\n";
    expect_cases({
        {.problem = gauging("VELCOEF", river),
         .shows = {"Area= {4097.625}", "{2} profile= {0.740573}", "x= {599.204}", "{3} profile= {0.668671}",
                   "x= {248.272}"},
         .lacks = {"Failed"},
         .rtol = 2e-5},
    });
}

TEST(Velocity, OnlyTheWetBedCounts) {
    expect_cases({
        {.title = "a straight bank, half of it dry",
         .problem = {"SPLINEWS", "6 2 400 3\n0 6 8 0"},
         .shows = {"Area = {6} P = {5}"},
         .lacks = {"pairs of x y"}},
        {.title = "the middle of a strip exactly at the water line",
         .problem = {"SPLINEWS", "0 2 2 3\n0 4 4 0"},
         .shows = {"Give {2} pairs of x y", "Area = {4} P = {4.24264}"}},
        {.title = "a film of water, in which v is 4.5 y",
         .problem = {"SPLINEWS", "5 2 10 1e-7\n0 0 10 0"},
         .shows = {"Q = {2.25e-13~1e-16}", "Alpha = {2}", "Beta = {1.33333}"},
         .lacks = {"Failed"}},
        {.title = "both banks dry",
         .problem = {"SPLINEWS", "5 7 104 104\n0 108  8.25 104  16 100.8  26 99.5  36 100.4  44 103.5  52 108"},
         .shows = {"Area = {114.84} P = {38.27} Q = {327.15}", "Alpha = {1.4439}", "Beta = {1.1618}"},
         .rtol = 1e-3},
    });
}

TEST(Velocity, RefusesDataByName) {
    const std::pair<Problem, const char*> cases[] = {
        {gauging("PROFILEQ", "21"), "N must be from 2 to 20"},
        {gauging("PROFILEQ", "2 0 1 1 1\n31"), "M must be from 2 to 30"},
        {gauging("VELCOEF", "2 0 1 1 1\n2 5 1 1 5 1 1"), "the positions T1 across the section must increase"},
        {{"SPLINEWS", "5 42 10 3"}, "N must be from 2 to 41"},
        {{"SPLINEWS", "5 2 0 3"}, "NX must be at least 1"},
        {{"SPLINEWS", "5 2 10 3\n8 0 0 6"}, "the positions x must increase"},
        {{"SPLINEWS", "5 2 10 3\n0 3 8 3"}, "no strip lies below WS-elev"},
    };
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.problem = problem, .exit_code = 1, .lacks = {"= {}"}, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
