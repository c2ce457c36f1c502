// The figures are the roots of (2c + Vo - 2co) c² = g q in double precision, or are exact.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

TEST(Celerity, IsWrittenColumnForColumn) {
    // co = 4, and c = 3 carries q = 4.5.
    for (const char* program : {"WAVECUBE", "WAVESEC"}) {
        EXPECT_EQ(run({program, "8 3 4.5 2\n0 0 0 0"}).screen,
                  " Give: Yo,Vo,q & g\n"
                  "Yo=  8.0000 Vo=   3.000 q=   4.500 g=    2.00\n"
                  "c=  3.00000 Y=  4.50000 V=  1.00000 dx/dt=  4.00000\n"
                  " Give: Yo,Vo,q & g\n"
                  "Stop - Program terminated.\n");
    }
    EXPECT_EQ(run({"SURGECEL", "3 8 4.5 2\n0"}).screen,
              " Give: Vo,Yo,q,g\n"
              "Wave speed, c=     3.000 Depth=     4.500 Velocity=     1.000Slope dx/dt=     4.000\n"
              " Give 1 if to solve another problem, otherwise 0\n"
              "Stop - Program terminated.\n");
}

TEST(Celerity, IsTheLargestRootByEitherMethod) {
    const char* const cases[][3] = {
        {"shut off", "4.6 1.6 0 9.81", "c={5.91759}"},
        {"drawn back", "8.5 5.6 -1.9 32.2", "c={13.57796}"},
        {"a deep channel", "15.3 10 147 32.2", "c={22.05948}"},
        {"a fast flow towards the end, throttled", "2 -3.5 -6.5 9.81", "c={4.78970}"},
        {"and shut off", "2 -3.5 0 9.81", "c={6.17945}"},
        {"a shooting flow, cut", "8 15 4.5 2", "c={1.00000}"},
    };
    for (const char* program : {"WAVECUBE", "WAVESEC"}) {
        for (const auto& [title, input, celerity] : cases)
            expect_cases({{.title = title,
                           .problem = {program, std::string(input) + "\n0 0 0 0"},
                           .shows = {celerity},
                           .lacks = {"Failed"},
                           .rtol = 1e-6}});
    }
}

TEST(Celerity, OfADryBedIsADoubleRootAtZero) {
    expect_cases({
        {.problem = {"WAVECUBE", "0.3 4.1 0 9.81\n0 0 0 0"}, .shows = {"c={0.00000} Y={0.00000}"}},
        {.problem = {"SURGECEL", "4.1 0.3 0 9.81\n0"}, .shows = {"c={0.000} Depth={0.000} Velocity={0.000}"}},
        {.title = "which the secant is too slow for",
         .problem = {"WAVESEC", "0.3 4.1 0 9.81\n0 0 0 0"},
         .exit_code = 1,
         .shows = {"Failed to converge {} {}", "c={0~0.001}", "Stop"},
         .complaint = "the celerity has not settled"},
    });
}

TEST(Celerity, ASearchThatRunsOffFailsThatProblemAlone) {
    // Vo > 2 co and q < 0 leave only a negative root, -1.0399, which the secant does not follow. In the second
    // problem c = 12.023803; in the first of SURGECEL g q/2, and so the cubic, has no finite value in single
    // precision.
    expect_cases({
        {.problem = {"WAVESEC", "2.4912 11.487 -0.052885 9.81\n5 3 7.5 32.2\n0 0 0 0"},
         .exit_code = 1,
         .shows = {"Give", "Failed to converge {} {}", "Give", "c={12.02380} Y={4.48981} V={1.67045}", "Stop"},
         .lacks = {"q=  -0.053"},
         .complaint = "warning: the celerity has run off"},
        {.problem = {"SURGECEL", "3 5 1e38 32.2\n1\n3 5 7.5 32.2\n0"},
         .exit_code = 1,
         .shows = {"Give", "FAILED TO CONVERGE", "Give 1", "c={12.024} Depth={4.490}", "Stop"},
         .complaint = "warning: a root of the polynomial has run off"},
    });
}

TEST(Celerity, RefusesDataByName) {
    expect_cases({
        {.problem = {"WAVECUBE", "6 4 12 0"}, .exit_code = 1, .complaint = "g must be above 0"},
        {.problem = {"SURGECEL", "4 -6 12 32.2"}, .exit_code = 1, .complaint = "Yo must not be negative"},
    });
}

} // namespace
} // namespace thalweg::test
