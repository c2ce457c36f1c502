// The figures are those of the exact front, gate and simple-wave relations, solved in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

const std::string standing_jump = "400 0.1 32.2 10 1 0.013 0.001 600 1.2 4.6 2.2 4.5 350\n";
const std::string gated_canal = "32.2 6 0.1 0.6 2 3000 0.014 12 1 0.0008 320 5.9 8\n";
const std::string uniform_canal = "32.2 12 1 0.014 0.0003 200 4\n";
const std::string dropped_gate = "32.2 6 3 0.987 0.7 6\n6.4 2 0.9 18 12 13\n";
const std::string go_on = "1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n1\n";

/// A problem whose results go to the screen, and its profiles, if any, to a file.
Problem on_screen(const char* program, const std::string& input) { return {program, input, {"CON", "profiles"}}; }

TEST(Surges, TablesAreLaidOutColumnForColumn) {
    const std::pair<Problem, std::string> cases[] = {
        {{"JUMPMOVE", standing_jump + "2\n440 10 1 1"},
         " New Flowrate Qb=   440.0, Yb=   1.200, H=  19.507, Dt=    10.0, INIT= 1\n\n"
         " Time   Yu  Jump Vel.    Qu       x      Yd      Qd      Q3      Vd      Vu     VOL1    VOL2\n " +
             std::string(92, '-') +
             "\n   10   2.339   1.574  457.10  403.22   4.540  515.56  502.90   7.811  15.836    84"},
        {{"GATEWAVE", gated_canal + "0 20 1.2"},
         " Wave at gate, v=   12.097, Y2=   8.413,  V2=   1.189\n\n"
         "   Time    v       Y2      Ye     Q        x       V2      Y1      V1\n " +
             std::string(70, '-') + "\n      0  12.097   8.413   8.413  204.14  3000.0   1.189   8.036   2.074\n"},
        {{"GATESURG", "32.2 4.3 0.1 0.6 1.3 2500 0.014 12 1 0.0004 170 4.3 5\n1 15 1"},
         "-\n      0  2500.0   9.515   5.157   5.157  129.98   4.989   1.950\n"},
        {{"SURGIMPL", uniform_canal + "400 10 0 4.5"},
         "-\n    0  14.768   4.363  400.00     0.0   1.154   0.870\n"},
        {{"SURGEXPL", uniform_canal + "400 10 0 4.5"},
         "-\n    0     0.0  14.768   4.363  400.00   1.154   0.870\n"},
        {{"DROPSURG", "32.2 6 3 0.987 0.7 3\n6.4 2 0.9 18 12 13\n0 0 0"},
         "-\n   0   6.390   2.110  11.576   6.390   2.110   0.700  19.259   0.700  19.259   0.921  17.853  13.399"
         "      0.0      0.0\n"},
        {{"GATEJUMP", "2 1 0.01 10 1 9.81 3"},
         "  sec   mps/m    Y(m)   V(mps)   Y(m)   V(mps)   Y(m)   V(mps)   v(mps)\n " + std::string(72, '-') +
             "\n    0    2.000  2.0000  1.0000  0.3458"},
        {{"RAMPSURG", "6 3 0.7 3 0 10 0.2 32.2"},
         "-\n  0.0    6.390   -2.110   11.576    6.390   -2.110    0.700      0.0  -13.481\n"},
    };
    for (auto [problem, lines] : cases) {
        problem.args = {"table"};
        const std::string table = run(problem).text("table");
        EXPECT_NE(table.find(lines), std::string::npos) << problem.program << '\n' << table;
    }
}

TEST(MovingJump, StoresWhatFlowsInLessWhatFlowsOut) {
    enum Column { t, Q3 = 7, VOL1 = 10, VOL2, columns };
    for (const char* INIT : {"0", "1", "-2", "3"}) {
        const Outcome outcome = run({"JUMPMOVE", standing_jump + "2\n440 10 8 " + INIT, {"table"}});
        auto rows = numeric_rows(outcome.text("table"));
        std::erase_if(rows, [](const auto& row) { return row.size() != columns; });
        ASSERT_EQ(rows.size(), 8U) << INIT;

        double stored = rows[0][VOL1] + rows[0][VOL2];
        for (std::size_t i = 1; i < rows.size(); ++i)
            stored += 10 * (440 - (rows[i - 1][Q3] + rows[i][Q3]) / 2);
        EXPECT_NEAR(rows.back()[VOL1] + rows.back()[VOL2], stored, 3) << INIT;
    }
}

TEST(MovingJump, FollowsItsInflow) {
    expect_cases({
        {.title = "upstream under a fixed head",
         .problem = on_screen("JUMPMOVE", standing_jump + "1\n370 15 6 2"),
         .shows = {"New Depth Yb={1.115}", "{90} {2.109} {-0.212} {370.00} {363.19} {4.458} {361.73} {361.53}"}},
        {.title = "in long steps, in metres",
         .problem = on_screen("JUMPMOVE", "8.873 .1 9.81 3.048 0 .01661 .0005642 95.3 .3817 .9898645 .66 1.26 56\n"
                                          "0\n8.347 20 3 3"),
         .shows = {"Qb={8.3}, Yb={}, H=", "{60} {0.657} {-0.009} {8.34} {49.75} {1.235} {8.33} {8.35}"}},
        {.title = "out of the channel",
         .problem = on_screen("JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 300 1.2 5.3 1.8 5.2 230\n2\n470 5 60 1"),
         .shows = {"{25} {1.977} {1.915} {470.47} {294.75}", "Stop - "},
         .lacks = {"{30} {} {} {} {} {} {} {} {} {} {} {}"}},
        // Yc = 1.04238822; integrated in double precision, the jump below a gate that gives 0.4 m stands at
        // x = 65.755, from 0.7094 to 1.4670 m. From Y3 = Yc it was placed at x = 59.98, from 0.678 to 1.520 m.
        {.title = "Y3 typed as the critical depth",
         .problem = on_screen("JUMPMOVE", "10 .1 9.81 3 0 .015 .001 200 .4 1.0423882 .7 1.47 66\n2\n10 1 1 1"),
         .exit_code = 1,
         .shows = {"Yu= {}, Yd= {}, x= {}"},
         .complaint = "Y3 = 1.04239 is the critical depth"},
        {.title = "Y3 0.1 % above the critical depth",
         .problem = on_screen("JUMPMOVE", "10 .1 9.81 3 0 .015 .001 200 .4 1.0434306 .7 1.47 66\n2\n10 1 1 1"),
         .shows = {"Yu= {0.709}, Yd= {1.467}, x= {65.76}"}},
        // The inflow cut by 5 % turns the flow above the jump critical at x = 574.2, short of its last place; found
        // independently, the jump lies at x = 583.79 after 10 s.
        {.title = "from a guess beyond the reach of the supercritical flow",
         .problem = on_screen("JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 600 1.2 3.6 2.9 3.65 580\n2\n380 10 3 1"),
         .shows = {"{10} {} {} {} {583.79}", "{30} {} {} {} {}"}},
        {.title = "about to leave it after the last step",
         .problem = on_screen("JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 300 1.2 5.3 1.8 5.2 230\n2\n470 5 5 1"),
         .shows = {"{25} {1.977}", "Stop - "}},
    });
}

TEST(GateSurge, RunsUpstream) {
    expect_cases({
        {.title = "where friction sets the flow",
         .problem = on_screen("GATEWAVE", "32.2 5 0.1 0.6 2.6 3000 0.016 19 0 0.0004 420 4.7 4.3\n4 30 1.5"),
         .shows = {"Q={394.8}, Y1={4.661}, Ye={3.866}", "{120} {8.264} {4.956} {5.146} {287.20} {2043.8}"},
         .lacks = {"Stop"}},
        // The difference column for x at 1.005 x lies past the gate, where the profile turns critical: it is taken
        // the other way, and the step is solved. Its x follows from the mean speed over the step, 3000 - 30 (0.338
        // + 0.893)/2.
        {.title = "when a gate just in control is raised a little",
         .problem = on_screen("GATEWAVE", "32.2 6 0.1 0.6 6.2 3000 0.014 12 1 0.0008 600 5.2 4.1\n1 30 6.4"),
         .shows = {"{0} {0.337~0.002} {3.875} {3.875} {} {3000.0}", "{30} {0.893~0.002} {} {} {} {2981.5~0.2}"}},
        {.title = "when the gate is raised",
         .problem = on_screen("GATEWAVE", gated_canal + "4 20 2.3"),
         .shows = {"v={11.288}, Y2={7.887}", "{80} {10.511} {7.207} {7.858} {379.79} {2127.9}"}},
        {.title = "with profiles from the second step on, which end at the surge",
         .problem = on_screen("GATEWAVE", gated_canal + "4 20 2.3"),
         .output = "profiles",
         .shows = {"{40} {2786} {7.712} {2571} {} {2556} {7.540}"},
         .lacks = {"{20} {2786}"}},
        {.title = "from the present depth as the estimate",
         .problem = {"GATEBORE", "12 0 4 4 1 0.6 12 0 9 4 2"},
         .shows = {"Wave speed={8.827} Depth={4.699} Velocity={2.092}"}},
        {.title = "the same in a wide channel",
         .problem = {"SURGE3", "4.353 3.835 0.7085 3.835 1.796 9.585"},
         .shows = {"SOL IS {4.503} {2.491} {8.202}"}},
    });
}

TEST(Release, FindsItsDepthsFromPoorGuesses) {
    expect_cases({
        {.title = "a normal depth guessed too low",
         .problem =
             on_screen("SURGIMPL", "9.81 1.687 2 0.01744 0.0003111 14.03 0.8772\n39.87 5 12 3.301\n" + go_on),
         .shows = {"{60} {5.138} {2.440} {30.78} {315.3}"}},
        {.title = "a release cut to a fifth",
         .problem =
             on_screen("SURGIMPL", "9.81 6.455 0.5 0.01702 0.0009839 62.67 2.408\n13.1 10 12 2.744\n" + go_on),
         .shows = {"{120} {7.035} {2.487} {34.56} {812.9}"}},
        {.title = "a deep canal",
         .problem = on_screen("SURGESTP", "20 1 32.2 900 2 30 0 .015 .0001"),
         .shows = {"{900.00} {1.472} {20.374} {26.733} {25.613} {9.403}"}},
        {.title = "the same shut off",
         .problem = on_screen("SURGESTP", "20 1 32.2 0 4 30 0 .015 .0001"),
         .shows = {"{0.00} {0.000} {19.220} {25.633} {24.877} {0.000}"}},
    });
}

TEST(Release, FollowsASurgeWhoseTrialProfileTurnsCritical) {
    // A release raised from 0.01 to 0.03 m³/s in a flume 0.3 m wide. At t = 4.5 s a trial's profile from the gate
    // turns critical; found independently, the surge at x = 8.09 m runs at w = 1.581 m/s with Y2 = 0.1103 m,
    // 21 % above the critical depth of its discharge.
    const std::string flume = "9.81 0.3 0 0.010 0.001 0.01 0.05\n0.03 0.5 10 0.08\n" + go_on;
    expect_cases({{.title = "positions solved implicitly",
                   .problem = on_screen("SURGIMPL", flume),
                   .shows = {"{5} {1.581~0.002} {0.110} {0.03} {8.1}"}},
                  {.title = "positions advanced explicitly",
                   .problem = on_screen("SURGEXPL", flume),
                   .shows = {"{5} {8.1} {1.581~0.002} {0.110} {0.03}"}}});
}

TEST(Release, AsksNothingAfterItsLastStep) {
    expect_cases({{.problem = on_screen("SURGEXPL", uniform_canal + "400 20 8 4.5\n1"),
                   .shows = {"Froude No.", "{160} {2290.1} {13.808} {3.934} {266.70} {1.056}"},
                   .lacks = {"Stop"}}});
}

TEST(Release, KeepsTheAnswerToGoOnWhereASlashIsTyped) {
    // The question comes after steps 7, 8 and 9 of 10. A slash keeps the 1 given before, so the surge is followed
    // to its last step, as with 1 each time.
    for (const char* program : {"SURGIMPL", "SURGEXPL"}) {
        const Problem answered = on_screen(program, uniform_canal + "400 20 10 4.5\n1\n1\n1");
        const Problem slashed = on_screen(program, uniform_canal + "400 20 10 4.5\n1\n/\n/");
        const Outcome outcome = run(slashed);
        EXPECT_EQ(outcome.exit_code, 0) << program;
        EXPECT_EQ(outcome.screen, run(answered).screen) << program;
        EXPECT_EQ(outcome.screen.find("Stop"), std::string::npos) << program;
    }
}

TEST(DroppedGate, FindsBothFronts) {
    expect_cases({
        {.title = "slow flow in a rectangle",
         .problem = {"GATEDROP", "32.2 12 0 6 3 6\n0.7 6.4 2 19 0.9 18 12 13\n2.4 5 6", {"flows"}},
         .shows = {"Yo2={0.988}",
                   "{30} {6.419} {2.045} {11.626} {6.852} {1.092} {0.366} {20.467} {0.499} {21.626}"},
         .lacks = {"Solution to"}},
        {.title = "on the screen before the file is asked for",
         .problem = {"DROPSURG", "32.2 6 3 0.987 0.7 3\n6.4 2 0.9 18 12 13\ntable\n0 0 0"},
         .shows = {"V2 = {19.259}", "UNIT 3?"}},
        {.title = "from rough guesses",
         .problem = {"SURGES2",
                     "9.81 8.68 2 1.407 .7128 .2613 4.793834 .1706 6\n1.434 .3647 5.467 .2402 4.773 2.444 4.161"},
         .shows = {"Y1 = {1.497}", "Y3 = {0.237}", "Wu = {2.796}", "Wd = {3.476}"}},
    });
}

TEST(RampedGate, TakesTheFlowWithEitherSign) {
    expect_cases({
        {.title = "opening",
         .problem = {"GATEJUMP", "6 -2.5 -0.05 10 9 32.2 6"},
         .shows = {"{80} {-19.000} {5.628} {-3.376} {1.090} {17.424} {4.019} {4.738} {0.013}"},
         .lacks = {"FAILED"}},
        {.title = "closing on a slow flow",
         .problem = {"RAMPSURG", "8 -0.8 0.2 6 5 10 -0.04 32.2"},
         .shows = {"Vo={-0.800}", "{50.0} {8.123} {-0.553} {15.436} {8.248} {-0.305} {0.110} {771.7} {-2.519}"}},
    });
}

TEST(Surges, EndWhereTheirEquationsHaveNoTrueSolutionAndKeepTheRowsBefore) {
    const struct {
        Problem problem;
        const char* last_line;
        const char* complaint;
    } cases[] = {
        {{"DROPSURG", dropped_gate + "0.2 10 9"}, "{60} {6.454}", "shut by t = 70"},
        {{"RAMPSURG", "6 3 0.7 6 9 10 0.2 32.2"}, "{60.0} {6.454}", "shut by t = 70"},
        {{"GATEJUMP", "6 2.5 -0.05 30 12 32.2 6"}, "{270} {1.500}", "shut by t = 300"},
        {{"GATEJUMP", "6 2.5 0.1 20 12 32.2 6"}, "{160} {31.000}", "at t = 180 the channel cannot supply"},
        {{"RAMPSURG", "11.13 12.35 5.508 6 1 10 11.81 32.2"}, "Steady Solution", "shorter DELT"},
        {on_screen("GATEDROP",
                   "32.2 16.8 1 7.909 7.616 6\n3.653 8.838 7.128 18.15 3.675 18.27 6.816 8.849\n263 2 2"),
         "Xsd", "shorter Delt"},
        {{"SURGE3", "4 6 0.8 8 -2.5 14"}, "GIVE", "no surge that runs upstream"},
        {on_screen("SURGIMPL", "32.2 12 1 0.014 0.002 200 2\n400 20 12 3\n" + go_on), "Wave V.", "turns critical"},
        {on_screen("JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 300 1.2 4.6 2.2 4.5 250\n2"), "NCT",
         "no jump stands"},
        // An inflow raised by 10 % sweeps the jump, 12 ft above the end, out within the first step.
        {on_screen("JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 600 1.2 3.6 2.9 3.65 580\n2\n440 10 4 1"), "NCT",
         "leaves the channel, from 0 to L = 600, within the step to t = 10"},
        // By 15 %, with the discharge above the jump rising as a parabola, no solution lies in the channel.
        {on_screen("JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 600 1.2 3.6 2.9 3.65 580\n2\n460 10 3 2"), "NCT",
         "a trial puts the jump beyond the channel, from 0 to L = 600: the jump most likely leaves the channel "
         "within the step to t = 10"},
    };
    for (const auto& [problem, last_line, complaint] : cases)
        expect_cases({{.title = problem.program + ": " + complaint,
                       .problem = problem,
                       .exit_code = 1,
                       .shows = {last_line},
                       .lacks = {"Stop"},
                       .complaint = complaint}});
}

TEST(Surges, WarnOfARootWithNoFlowOrWithEquationsFarFromMet) {
    expect_cases({
        // An inflow raised by 10 % under a fixed head. From the guess of the program, the seven equations settle
        // on a jump that races upstream at 17.7 ft/s with Qu = -190 cfs: a supercritical reach fed with 439 cfs
        // that drains backward into the jump.
        {.title = "a jump fed backward",
         .problem =
             on_screen("JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 600 1.2 4.04 2.5 4 377.6\n1\n439.3 2.35 1 0"),
         .exit_code = 1,
         .complaint = "no flow has this root of the equations: Qu is not above 0. At t = 2.35, try a shorter Dt."},
        // Solved independently in double precision, the step equations have no root near the steady surge at the
        // first step; the one found, far off, is a root, and from it the surge slows, turns, and by t = 89.5 has
        // come back through the gate.
        {.title = "a surge that passes back through its gate",
         .problem = {"RAMPSURG", "8.615 2.725 3.624 6 5 17.9 -0.2066 9.81"},
         .exit_code = 1,
         .shows = {"{71.6} {0.796} {-23.011} {-0.660} {19.492} {-0.943} {0.963} {4.2}", "{89.5} {}"},
         .complaint = "no flow has this root of the equations: x is not above 0. At t = 89.5, try a shorter DELT."},
    });
}

TEST(Surges, LayAFailureThatStartsFromTheGuessesAtTheirDoor) {
    // Each ends on the failure inside the solve (an integration that cannot go on, or a value with no finite
    // value), which keeps its own words, and then names what was typed.
    const struct {
        Problem problem;
        const char* failure;
        const char* explanation;
    } cases[] = {
        {on_screen("JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 600 1.2 4.6 4 4.5 350\n2"), "cannot get past",
         "the guesses lead to no standing jump: try others, with Yu below the critical depth, Yd above it"},
        {on_screen("GATESURG", "32.2 4.3 0.1 0.6 1.3 2500 0.014 12 1 0.0004 17 4.3 5\n30 15 1"), "cannot get past",
         "the guesses lead to no steady flow: try others, with Q nearer the flow under the gate"},
        {on_screen("GATEWAVE", "32.2 6 0.1 0.6 2 3000 0.014 12 1 0.0008 320 0.5 8\n30 20 1.2"), "cannot get past",
         "the guesses lead to no steady flow"},
        {{"GATEBORE", "10 1.5 4 5 2 0.6 10 0 -12 0.5 -6"},
         "floating-point error",
         "the estimates lead to no surge: try others, with vw above 0, Y2 above Y1, and V2 between 0 and V1"},
        {{"SURGE3", "4 6 0.8 5.2 -0.5 -12"},
         "floating-point error",
         "the estimates lead to no surge: try others, with V above 0"},
        // Raised to 5 ft, the gate passes 361 ft³/s at the energy of the 350 ft³/s that reach it: the surge lowers
        // the water, to 4.948 ft behind a front of 6.515 ft/s, by the three equations solved in double precision.
        {{"GATEBORE", "10 1.5 4 5 5 0.6 10 0 -12 0.5 -6"},
         "floating-point error",
         "the estimates lead to no surge: try others, with vw above 0, Y2 below Y1, and V2 above V1: the new opening "
         "passes more than the flow that reaches it, so the surge lowers the water"},
        {{"SURGE3", "4 6 1.8 5.2 -0.5 -20"},
         "floating-point error",
         "the estimates lead to no surge: try others, with V above 0, Y2 below Y1, and V2 above V1"},
        {{"GATEDROP", "32.2 10 1.5 6 3.5 3\n1.2 0.3 6.4 2.2 18 1.5 -10 -11", {"flows"}},
         "floating-point error",
         "the guesses lead to no flow after the drop: try others, with Y1 above Yo1, Y3 above Y2"},
        {{"DROPSURG", dropped_gate.substr(0, dropped_gate.find('\n') + 1) + "6.4 2 0.3 1 12 13"},
         "floating-point error",
         "the guesses lead to no flow after the drop"},
        {on_screen("SURGIMPL", "32.2 12 1 0.014 0.0003 200 1e-6"), "floating-point error",
         "the guess for Yo leads to no normal depth"},
        {on_screen("SURGEXPL", uniform_canal + "400 10 3 1e10"), "floating-point error",
         "the guess for Yb leads to no surge"},
    };
    for (const auto& [problem, failure, explanation] : cases) {
        const Outcome outcome = run(problem);
        EXPECT_EQ(outcome.exit_code, 1) << problem.program;
        EXPECT_TRUE(shows(outcome.errors, {failure, explanation})) << problem.program;
    }
}

TEST(Surges, RefuseDataByName) {
    const std::tuple<const char*, std::string, const char*> cases[] = {
        {"JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 600 1.2 4.6 2.2 4.5 650",
         "x must lie in the channel, from 0 to L = 600, but is 650"},
        {"GATEWAVE", "32.2 6 0.1 0.6 2 3000 0.014 12 1 0.0008 320 5.9 1.2",
         "Y2 must lie above the contracted depth Cc*Yg = 1.2, but is 1.2"},
        {"SURGES2", "9.81 8.68 2 1.407 .7128 .2613 4.793834 .1706 6\n1.434 .3647 5.467 -.2402 4.773 2.444 4.161",
         "Y3 must be above 0"},
        {"JUMPMOVE", "400 0.1 32.2 10 1 0.013 0.001 600 4 4.6 2.2 4.5 350", "Yb must lie below the critical depth"},
        {"JUMPMOVE", standing_jump + "2\n440 0 8 1", "Dt must be above 0"},
        {"GATESURG", gated_canal + "4 20 0", "New Yg must be above 0"},
        {"SURGEXPL", uniform_canal + "200 10 5 4", "Q2 must differ from Qo"},
        {"SURGESTP", "6 3 32.2 700 1 12 1.5 0.015 0.0003", "N must be at least 2"},
        {"GATEDROP", "32.2 12 0 6 3 6\n0.005 6.4 2 19 0.9 18 12 13", "Y2 = 0.005 lies below the stage table"},
        {"DROPSURG", dropped_gate + "0 5 6", "dq/dt must not be 0"},
        {"GATEJUMP", "6 0 0.05 10 9 32.2 6", "Vo must not be 0"},
    };
    for (const auto& [program, input, complaint] : cases)
        expect_cases({{.problem = on_screen(program, input), .exit_code = 1, .complaint = complaint}});
}

// A slash for the new opening keeps the gate where it is: the surge then has no height, and runs upstream at the
// speed of a small wave.
TEST(GateSurge, ASlashForTheNewOpeningKeepsTheOpening) {
    for (const char* program : {"GATEWAVE", "GATESURG"}) {
        const Outcome outcome = run(on_screen(program, gated_canal + "2 20 /"));
        EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
        EXPECT_EQ(outcome.screen, run(on_screen(program, gated_canal + "2 20 2")).screen);
        EXPECT_TRUE(shows(outcome.screen, {"{20}"}));
    }
}

} // namespace
} // namespace thalweg::test
