// The figures are closed forms, steady profiles integrated in double precision, or the schemes worked in double
// precision.
#include "tests/support/expect.hpp"

#include <cmath>

namespace thalweg::test {
namespace {

const std::string backwater = "300 .015 .0006 12 32.2 5000 .2 6.0922\n"
                              "5000 7  3750 6.5935  2500 6.2464  1250 5.9619  0 5.7385\n";

Problem grid(const std::string& program, const std::string& data, const std::string& typed = "\n1\n") {
    return {program, typed, {"data", "table"}, {{"data", data}}};
}

/// CHARFIX, with its tables on the screen and a plot at step 100.
Problem fixed_grid(const std::string& data, const std::string& typed = "2 6\n100\n") {
    return {"CHARFIX", typed, {"data", "plot"}, {{"data", data}}};
}

/// The rows of a file that a sound run writes.
std::vector<std::vector<double>> rows_of(const Problem& problem, const std::string& file) {
    const Outcome outcome = run(problem);
    EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
    return numeric_rows(outcome.text(file));
}

TEST(Grid, UniformFlowAndStillWaterStayAsTheyAre) {
    const std::pair<const char*, double> problems[] = {
        {"3 100 284.2105 .015 .0006 12 32.2 900 0 5.348411\n900 5 450 5 0 5\n1 2 0 5 99 5", 284.21},
        {"3 100 0 .015 0 12 32.2 900 .2 5\n900 5 450 5 0 5\n3 2 0 0 99 0", 0},
    };
    for (const char* program : {"CHARGRID", "CHARPTS"}) {
        for (const auto& [data, Q] : problems) {
            const auto rows = rows_of(grid(program, data), "table");
            EXPECT_EQ(rows.size(), 100U);
            for (const auto& row : rows) {
                EXPECT_NEAR(row.at(3), 5, 0.001) << program << row[0];
                EXPECT_NEAR(row.at(5), Q, 0.01) << program << row[0];
            }
        }
    }
}

/// The depth at x of the steady flow of 300 ft³/s in the channel of `backwater`, by Runge-Kutta from the outlet.
double backwater_depth(double x) {
    const auto slope = [](double Y) {
        const double A = 12 * Y;
        const double V = 300 / A;
        const double Sf = std::pow(0.015 * V / 1.486, 2) / std::pow(A / (12 + 2 * Y), 4.0 / 3);
        return (0.0006 - Sf) / (1 - V * V / (32.2 * Y));
    };
    const int steps = 500;
    const double h = (x - 5000) / steps;
    double Y = 7;
    for (int k = 0; k < steps; ++k) {
        const double k1 = slope(Y);
        const double k2 = slope(Y + h / 2 * k1);
        const double k3 = slope(Y + h / 2 * k2);
        const double k4 = slope(Y + h * k3);
        Y += h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
    }
    return Y;
}

TEST(Grid, ASteadyProfileStaysPut) {
    for (const char* program : {"CHARGRID", "CHARPTS"}) {
        const auto rows = rows_of(grid(program, "5 100 " + backwater + "1 2 0 7 99999 7"), "table");
        ASSERT_EQ(rows.size(), 100U);
        for (const auto& row : rows) {
            EXPECT_NEAR(row.at(3), backwater_depth(row.at(1)), 0.002) << program << " point " << row[0];
            EXPECT_NEAR(row.at(5), 300, 0.1) << program << " point " << row[0];
        }
    }
}

TEST(Grid, ASimpleWaveKeepsItsInvariant) {
    const std::string data =
        "5 43 168 0 0 12 32.2 5000 .2 7.0745\n5000 7 3750 7 2500 7 1250 7 0 7\n2 3 0 2 300 3 3000 3";
    for (const char* program : {"CHARGRID", "CHARPTS"}) {
        const auto rows = rows_of(grid(program, data), "table");
        ASSERT_EQ(rows.size(), 43U);
        for (const auto& row : rows)
            EXPECT_NEAR(row.at(4) + 2 * row.at(6), 2 + 2 * std::sqrt(32.2 * 7), 0.002) << program << row[0];
        EXPECT_NEAR(rows.back().at(3), 6.5415, 0.001);
    }
}

// A flow back into the reservoir spends its velocity head there, so the depth at x = 0 is then the reservoir's
// level, 6.0922 ft. The figures are those of a fine-grid solution, at the x and t of each point.
TEST(Grid, FrictionOpposesAFlowThatTurnsBack) {
    expect_cases({{.problem = grid("CHARGRID", "5 165 " + backwater + "3 3 0 300 600 0 6000 0"),
                   .shows = {"{116} {0.000} {966.8~1} {6.092~0.002} {-1.568~0.05} {-114.6~3.5} {14.006~0.002} "
                             "{28.012~0.004} {-0.0000573~0.000004}",
                             "{165} {3490~25} {1515~5} {7.581~0.01}"}}});
}

TEST(Grid, ABoreIsNoResult) {
    expect_cases({{.problem = grid("CHARGRID", "5 100 " + backwater + "3 3 0 300 10 0 6000 0"),
                   .exit_code = 1,
                   .complaint = "a bore has formed"}});
}

// In still water 4 ft deep under g = 25, c = 10.
TEST(Grid, NumbersItsPointsAndWritesThemColumnForColumn) {
    const std::string data = "2 5 0 .015 0 3 25 100 0 4\n100 4 0 4\n7 2 0 4 1 4";
    const Outcome chargrid = run(grid("CHARGRID", data));
    EXPECT_EQ(chargrid.text("table"),
              " Pt.      x        t        Y        V        Q        c        w       Sf\n " +
                  std::string(76, '-') + "\n" +
                  "   1  100.000    0.000    4.000    0.000    0.000   10.000   20.000 0.000000\n"
                  "   2    0.000    0.000    4.000    0.000    0.000   10.000   20.000 0.000000\n"
                  "   3   50.000    5.000    4.000    0.000    0.000   10.000   20.000 0.000000\n"
                  "   4  100.000   10.000    4.000    0.000    0.000   10.000   20.000 0.000000\n"
                  "   5    0.000   10.000    4.000    0.000    0.000   10.000   20.000 0.000000\n");
    EXPECT_EQ(lines_of(chargrid.screen).size(), 3U);

    const Lines charpts = lines_of(run(grid("CHARPTS", data)).text("table"));
    ASSERT_EQ(charpts.size(), 7U);
    EXPECT_EQ(charpts[0], " Pt.      x        t        Y        V        Q        c        Sf");
    EXPECT_EQ(charpts[1], " " + std::string(68, '-'));
    EXPECT_EQ(charpts[4], "   3   50.000    5.000    4.000    0.000    0.000   10.000 0.000000");
}

TEST(Charplot, DrawsTheCompleteRows) {
    for (const char* answer : {"\n2\n", "\n3\n"}) {
        Problem problem = example("charplot");
        problem.input = answer;
        const Outcome outcome = run(problem);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
        // On 605 by 450 pixels: C+ from point 2 (x = 3200, t = 0) to point 3 (x = 4191.8, t = 53.9 of 813).
        EXPECT_TRUE(shows(outcome.text("charplot.svg"),
                          {"d='M428 450L553 420'", "<title>4800.0<", "<title>82<", "<title>2<", "<title>44<"}));
        EXPECT_FALSE(shows(outcome.text("charplot.svg"), {"<title>45<"}));
    }
}

TEST(Charplot, EndsWithoutADrawing) {
    const std::string data = "5 30 " + backwater + "1 2 0 7 600 7";
    expect_cases({
        {.title = "on request", .problem = grid("CHARPLOT", data), .shows = {"GIVE 1,2 or 3", "Stop"}},
        {.title = "without a font",
         .problem = grid("CHARPLOT", data, "\n2\n"),
         .exit_code = 1,
         .shows = {"Fonts not found", "Stop"},
         .complaint = "copy thalweg.fon"},
    });
}

TEST(Charfix, ASteadyProfileStaysPutInAnySection) {
    struct Steady {
        const char* channel; ///< Q, n, So, b, m, g, L, H, KE
        double Q;
        std::vector<double> depths;
    };
    const Steady flows[] = {
        {"300 .015 .0006 12 0 32.2 5000 6.0922 .2",
         300,
         {7, 6.8306, 6.6702, 6.5192, 6.3779, 6.2464, 6.1251, 6.0138, 5.9124, 5.8208, 5.7385}},
        {"200 .015 .0006 2 2 32.2 5000 4.8447 .2", // m Y/b lies above the stage table
         200,
         {6, 5.7626, 5.5402, 5.3357, 5.1522, 4.9924, 4.8579, 4.7489, 4.6638, 4.5999, 4.5533}},
        {"4000 .015 .0006 400 .5 32.2 5000 2.7257 .2", // and here below it
         4000,
         {4, 3.7431, 3.4981, 3.2687, 3.0594, 2.8752, 2.7207, 2.5987, 2.5085, 2.4463, 2.4057}},
    };
    for (const auto& [channel, Q, depths] : flows) {
        std::string data = std::string("100 11 2 25 100 ") + channel + "\n";
        for (const double Y : depths)
            data += std::to_string(Y) + " ";
        const auto rows =
            rows_of(fixed_grid(data + "\n5 2 0 " + std::to_string(Q) + " 1 " + std::to_string(Q)), "plot");
        ASSERT_EQ(rows.size(), 11U) << channel;
        for (int i = 0; i < 11; ++i) {
            EXPECT_NEAR(rows[i].at(1), depths[10 - i], 0.04) << channel;
            EXPECT_NEAR(rows[i].at(3), Q, Q / 100) << channel;
        }
    }
}

// A gate shuts in 600 s: what the reservoir lets in and the gate does not let out must be stored in the channel.
// The ditch and the wide channel lie beyond the two ends of the stage table.
TEST(Charfix, WhatFlowsInAndNotOutIsStored) {
    struct Closure {
        int NT;
        double Dt;
        const char* channel; ///< Q, n, So, b, m, g, L, H, KE
        double Q, b, m;
        std::vector<double> depths; ///< a steady profile, from the outlet back
    };
    const Closure closures[] = {
        {60,
         25,
         "300 .015 .0006 12 0 32.2 5000 6.0922 .2",
         300,
         12,
         0,
         {7, 6.8306, 6.6702, 6.5192, 6.3779, 6.2464, 6.1251, 6.0138, 5.9124, 5.8208, 5.7385}},
        {60,
         25,
         "200 .015 .0006 2 2 32.2 5000 4.8447 .2",
         200,
         2,
         2,
         {6, 5.7626, 5.5402, 5.3357, 5.1522, 4.9924, 4.8579, 4.7489, 4.6638, 4.5999, 4.5533}},
        {100,
         10,
         "4000 .015 .0006 400 .5 32.2 5000 2.7257 .2",
         4000,
         400,
         0.5,
         {4, 3.7431, 3.4981, 3.2687, 3.0594, 2.8752, 2.7207, 2.5987, 2.5085, 2.4463, 2.4057}},
    };
    for (const auto& [NT, Dt, channel, Q, b, m, depths] : closures) {
        std::string data = std::to_string(NT) + " 11 2 " + std::to_string(Dt) + " 100 " + channel + "\n";
        for (const double Y : depths)
            data += std::to_string(Y) + " ";
        data += "\n3 3 0 " + std::to_string(Q) + " 600 0 6000 0";
        const auto rows = rows_of(fixed_grid(data, "2 6\n1\n"), "plot"); // every node at every step
        ASSERT_EQ(rows.size(), 11U * NT) << channel;

        // By the trapezoidal rule, in time for the net inflow and along x for the growth of the area.
        const auto net_inflow = [&](int K) { return K == 0 ? 0 : rows[11 * K - 11][3] - rows[11 * K - 1][3]; };
        double inflow = 0;
        for (int K = 0; K < NT; ++K)
            inflow += Dt * (net_inflow(K) + net_inflow(K + 1)) / 2;
        const auto growth = [&](int i) {
            const double Y0 = depths[10 - i];
            const double Y = rows[11 * (NT - 1) + i][1];
            return (b + m * Y) * Y - (b + m * Y0) * Y0;
        };
        double stored = 0;
        for (int i = 0; i < 10; ++i)
            stored += 500 * (growth(i) + growth(i + 1)) / 2;
        EXPECT_NEAR(stored / inflow, 1, 0.01) << channel;
    }
}

TEST(Charfix, InterpolatesLinearlyOnRequest) {
    expect_cases({{.problem = fixed_grid("40 11 1 20 20 300 .015 .0006 12 0 32.2 5000 6.0922 .2\n"
                                         "7 6.8306 6.6702 6.5192 6.3779 6.2464 6.1251 6.0138 5.9124 5.8208 5.7385\n"
                                         "0 3 0 7 600 7.5 6000 7.5",
                                         "2 6\n40\n"),
                   .output = "plot",
                   .shows = {"{0.0} {5.782} {4.077} {282.91}", "{2500.0} {6.551} {3.527} {277.25}"}}});
}

// Steps of 60 s and 100 s, with (|V| + c) Dt/DX about 2.4 and 4, let a saw-tooth grow until the flow at a node is
// no longer finite. The message names the node and the time, and what is likely the matter.
TEST(Charfix, AMarchThatBreaksDownSaysWhy) {
    const auto closing = [](const char* Dt) {
        return fixed_grid(std::string("60 11 2 ") + Dt +
                              " 20 400 0.015 0.0006 12 1.5 32.2 5000 4.9529 0.2\n"
                              "6 5.7773 5.5681 5.3743 5.1978 5.0402 4.9024 4.785 4.6873 4.6081 4.5454\n"
                              "3 3\n0 400  600 0  6000 0",
                          "2 6\n60\n");
    };
    const std::string cause =
        "no finite value: the channel runs dry, the flow turns critical, or the computation is "
        "unstable";
    expect_cases({
        {.title = "60 s",
         .problem = closing("60"),
         .exit_code = 1,
         .complaint = "the flow at node {2} at t = {780} has " + cause},
        {.title = "100 s",
         .problem = closing("100"),
         .exit_code = 1,
         .shows = {"Failed to converge {8}"},
         .complaint = "the flow at node {11} at t = {300} has " + cause},
    });
}

TEST(Charfix, ADeepPoolStaysAtRest) {
    expect_cases({{.problem = fixed_grid("5 11 2 3.917 5 0 .013 0 1470.49 0 32.2 6025.34 37.64106 .2\n"
                                         "11*37.6411\n3 2 0 0 100 0",
                                         "2 6\n5\n"),
                   .output = "plot",
                   .shows = {"{6025.3} {37.641} {0.000}"}}});
}

TEST(Charfix, WritesSixteenNodesToALine) {
    const Outcome outcome =
        run(fixed_grid("1 17 1 1 1 8 0 0 2 0 32 1600 4.015625 0\n17*4\n2 2 0 1 9 1", "2 6\n1\n"));
    const Lines screen = lines_of(outcome.screen);
    ASSERT_EQ(screen.size(), 18U) << outcome.screen;
    EXPECT_EQ(screen[2], "K=  0, Depth, Velocity & Flowrate for Time=     0.0 sec.  (Given=    1.00)");
    EXPECT_EQ(screen[3].size(), 16U * 7);
    EXPECT_EQ(screen[4], "   4.00");
    EXPECT_EQ(screen[8], "    8.0");
    EXPECT_EQ(screen[9], " Give frequency of plot data");
    EXPECT_EQ(lines_of(outcome.text("plot")).at(2), " 100.0   4.000   1.000     8.00");
}

TEST(Characteristics, RefusesDataByName) {
    const std::string outlet = "1 2 0 7 600 7";
    const std::string pool = " 5 1 0 .015 0 12 1 32.2 900 4 0\n4 4 4\n";
    const std::pair<Problem, const char*> cases[] = {
        {grid("CHARGRID", "16 61 " + backwater + outlet), "NX must be from 2 to 15"},
        {grid("CHARGRID", "5 201 " + backwater + outlet), "NP must be from 1 to 200"},
        {grid("CHARPTS", "2 89 " + backwater + outlet), "NP must be from 1 to 88"},
        {grid("CHARGRID", "5 61 " + backwater + "1 11"), "NC must be from 2 to 10"},
        {grid("CHARGRID", "5 61 " + backwater + "1 2 600 7 0 7"), "must increase"},
        {grid("CHARGRID", "2 9 0 .015 0 3 9.81 100 0 4\n0 4 100 4\n" + outlet), "x must decrease"},
        {fixed_grid("9 2 2" + pool + outlet), "N must be from 3 to 51"},
        {fixed_grid("9 3 2" + pool + "1 41"), "NS must be from 2 to 40"},
        {fixed_grid("9 3 2" + pool + outlet, "2 6\n0\n"), "NFREQ must be at least 1"},
        {fixed_grid("9 3 2 5 1 0 .015 0 0 1 32.2 900 4 0\n"), "b must be above 0"},
    };
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.title = complaint, .problem = problem, .exit_code = 1, .complaint = complaint}});
}

} // namespace
} // namespace thalweg::test
