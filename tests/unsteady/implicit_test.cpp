// The figures are steady profiles integrated in double precision, solutions on a much finer grid, or the schemes
// worked in double precision.
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

/// The lists Q, b, m, n and So of a channel of 11 nodes, and a steady profile in it.
struct Channel {
    // Five slash-ended lists, each with its own line end, so that the builders below can join
    // header, lists, series and depths without adding separators of their own here.
    std::string lists;
    // Ends in a line end like the lists. In the channels used with eleven nodes the text holds
    // eleven values, or a repeat such as 11*6.
    std::string depths;
};

// A value followed by a slash holds for all nodes, so this channel has one section throughout and
// its depth varies only through backwater.
const std::string canal_lists = "400 /\n12 /\n1.5 /\n.015 /\n.0006 /\n";
// Leaves the discharge list out, so that two channels can put different ones before the same
// sections. It has to stay above them: objects at namespace scope are initialised in the order in
// which a file defines them, and both channels copy this text.
const std::string widening_sections =
    "10 11 12 13 14 15 16 17 18 19 20\n1 1.1 1.2 1.3 1.4 1.5 1.6 1.7 1.8 1.9 2\n.015 /\n.0006 /\n";

const Channel canal{canal_lists, "4.5454 4.6081 4.6873 4.785 4.9024 5.0402 5.1978 5.3743 5.5681 5.7773 6\n"};
const Channel widening{"400 /\n" + widening_sections,
                       "4.429 4.3489 4.3459 4.4168 4.5507 4.733 4.9503 5.1922 5.451 5.7214 6\n"};
// The discharge falls by 10 from node to node, from 500 to 400. The profile is therefore steady
// only while that loss along the channel goes on, which the header must ask for.
const Channel seeping{"500 490 480 470 460 450 440 430 420 410 400\n" + widening_sections,
                      "4.7012 4.5298 4.4458 4.4573 4.5557 4.7215 4.934 5.1773 5.4404 5.7161 6\n"};
// Level bed, no discharge and one depth: water at rest. It gives a start whose exact solution is
// that nothing moves until an end is disturbed.
const Channel pool{"0 /\n12 /\n1.5 /\n.015 /\n0 /\n", "11*6\n"};
// The depth is the normal one. With A = 40·3.6967 + 2·3.6967² = 175.2 and P = 56.53, R is 3.099,
// and 1.486/.035 · 175.2 · 3.099^(2/3) · .001^(1/2) gives 500.
const Channel rough_river{"500 /\n40 /\n2 /\n.035 /\n.001 /\n", "11*3.6967\n"};

// The key "data" must match the first argument, and expect_steady looks the text up under it. The
// two arguments suit headers that begin with 6; a header beginning with 3 needs a third name for
// the tables, which the column test puts in.
Problem with_data(const std::string& program, const std::string& data, const std::string& typed = "") {
    return {program, typed, {"data", "plot"}, {{"data", data}}};
}

/// A problem of SVNEWTON, BOXSOLVE or BOXSOLV2.
Problem record(const std::string& program, const std::string& header, const Channel& channel, const std::string& B,
               const std::string& blocks = "0\n999\n") {
    // BOXSOLV2 reads the series of the outlet before the depths, the other two after them. The
    // depths already end their line, while the callers pass B without a line end.
    const std::string rest = program == "BOXSOLV2" ? B + "\n" + channel.depths : channel.depths + B + "\n";
    // By default the lateral data are a block of no pairs and then step 999 for the next block.
    // The longest run built here has 200 steps, so that block is not reached.
    return with_data(program, header + "\n" + channel.lists + rest + blocks);
}

/// A problem of TRANSFD or UNSTSECT.
Problem between(const std::string& program, const std::string& header, const Channel& channel,
                const std::string& upstream, const std::string& downstream, const std::string& typed = "") {
    // UNSTSECT reads one more node list, after So and before the series of the two ends. A single
    // 1 fills it for all nodes.
    const std::string BETA = program == "UNSTSECT" ? "1 /\n" : "";
    // Both end series come before the depths here, unlike the order that SVNEWTON and BOXSOLVE
    // expect.
    return with_data(program,
                     header + "\n" + channel.lists + BETA + upstream + "\n" + downstream + "\n" + channel.depths,
                     typed);
}

/// An example with one piece of its data replaced.
Problem changed(const std::string& name, const std::string& from, const std::string& to) {
    Problem problem = example(name);
    std::string& data = problem.files.at(name + ".dat");
    // Replaces the first match alone, so callers include neighbouring numbers to hit the right
    // field. If the example no longer holds the text, find returns npos and replace throws
    // std::out_of_range, so the test fails instead of running on unchanged data.
    data.replace(data.find(from), from.size(), to);
    return problem;
}

struct Reading {
    double Y, Q, A;
};
using Table = std::vector<Reading>;

/// The tables of a sound run with 11 nodes.
std::vector<Table> tables_of(const Problem& problem) {
    const Outcome outcome = run(problem);
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. A failed
    // run therefore still returns what tables it printed, and the callers check how many there are
    // before they rely on them.
    EXPECT_EQ(outcome.exit_code, 0) << outcome.errors;
    // Columns count from 0, with the depth at 1 in all five programs. BOXSOLV2 prints the velocity
    // between discharge and area, hence 2 and 4. A program that is not listed makes at() throw.
    const std::map<std::string, std::pair<int, int>> columns_of_Q_and_A{{"SVNEWTON", {2, 3}},
                                                                        {"BOXSOLVE", {2, 3}},
                                                                        {"BOXSOLV2", {2, 4}},
                                                                        {"TRANSFD", {5, 6}},
                                                                        {"UNSTSECT", {4, 5}}};
    const auto [Q, A] = columns_of_Q_and_A.at(problem.program);
    std::vector<Table> tables;
    for (const std::vector<double>& row : numeric_rows(outcome.screen)) {
        // The rows carry no mark of the table they belong to, so a new table starts after eleven
        // rows: 33 rows become three tables. With another number of nodes the rows would be cut in
        // the wrong places.
        if (tables.empty() || tables.back().size() == 11)
            tables.emplace_back();
        // at() turns a row that is too short into an exception instead of a read past its end.
        tables.back().push_back({row.at(1), row.at(Q), row.at(A)});
    }
    return tables;
}

// Compares the last table with the first, which is the initial state, so drift over the whole run
// counts. The tolerances leave room for the gap between the given profile and the steady state of
// the scheme itself.
void expect_steady(const Problem& problem, double depth_error, double discharge_error) {
    // Callers run this in loops; the trace adds the program and its data to a failure, which would
    // otherwise not tell the runs apart.
    SCOPED_TRACE(problem.program + "\n" + problem.files.at("data"));
    const std::vector<Table> tables = tables_of(problem);
    // With a single table, front and back would be the same one and the comparison would pass
    // whatever the program did.
    ASSERT_GE(tables.size(), 2U);
    for (int i = 0; i < 11; ++i) {
        EXPECT_NEAR(tables.back().at(i).Y, tables.front().at(i).Y, depth_error) << "node " << i + 1;
        EXPECT_NEAR(tables.back().at(i).Q, tables.front().at(i).Q, discharge_error) << "node " << i + 1;
    }
}

// These three share the header and series that record builds, so one loop can give them the same
// problem. TRANSFD and UNSTSECT go through between.
const Lines newton_programs{"SVNEWTON", "BOXSOLVE", "BOXSOLV2"};

TEST(Implicit, UniformFlowStaysUniform) {
    // The outlet is held at 500 for 50 steps of 300 s. The first value of the series must agree
    // with the initial discharge there, and the equal second value keeps the line that continues
    // the series level.
    for (const std::string& program : newton_programs)
        expect_steady(record(program, "6 50 1 11 50 300 2500 32.2 2 0 0 .2 .01 .6", rough_river, "500 500 /"),
                      0.002, 0.1);
    // The last two numbers of the header choose the ends: 1 is a depth, 2 a discharge, 3 a rating
    // table, and 4 a reservoir upstream or a velocity downstream. Here 2 1 takes 500 at node 1 and
    // the depth 3.6967 at the outlet.
    expect_steady(between("TRANSFD", "6 1 11 3 6 600 2500 32.2 0 1e-5 60 2 1", rough_river, "500 /", "3.6967 /"),
                  0.002, 0.1);
    // Normal depth again, now in metres: A = 36.78, R = 1.048, and 36.78 · 1.048^(2/3) ·
    // .004^(1/2) / .04 gives 60.
    const Channel steep_river{"60 /\n30 /\n2 /\n.04 /\n.004 /\n", "11*1.1394\n"};
    expect_steady(between("UNSTSECT", "6 1 11 100 100 900 1000 9.81 .6 2 1", steep_river, "60 /", "1.1394 /"),
                  0.002, 0.1);
}

TEST(Implicit, ASteadyProfileStaysPut) {
    for (const std::string& program : newton_programs) {
        // IU chooses the series at the outlet, 1 for depths and 2 for discharges; ILAT chooses the
        // lateral flow. The .2 further on is the entrance loss and .01 the tolerance.
        const auto header = [](const char* IU_ILAT) {
            return std::string("6 100 1 11 100 60 500 32.2 ") + IU_ILAT + " 0 .2 .01 .6";
        };
        // ILAT = 1 has the lateral blocks read, and the default block is empty, so reading them
        // must add nothing to the flow.
        expect_steady(record(program, header("2 1"), canal, "400 400 /"), 0.005, 0.1);
        expect_steady(record(program, header("2 0"), widening, "400 400 /"), 0.05, 0.5);
        expect_steady(record(program, header("2 2"), seeping, "400 400 /"), 0.06, 1);
        // The same seeping channel held by its depth at the outlet. The discharge there is now
        // free to move, and so its tolerance is 4 where the run with a given discharge has 1.
        expect_steady(record(program, header("1 2"), seeping, "6 6 /"), 0.06, 4);
    }
    expect_steady(between("TRANSFD", "6 1 11 20 6 120 500 32.2 0 1e-5 60 1 2", widening, "4.429 /", "400 /"), 0.06,
                  8);
    expect_steady(between("UNSTSECT", "6 1 11 100 100 60 500 32.2 .6 1 2", widening, "4.429 /", "400 /"), 0.03,
                  0.5);
}

TEST(Implicit, WhatFlowsInAndNotOutIsStored) {
    // Falls by 20 a step from the initial 400. The 200 stands twice because SVNEWTON, BOXSOLVE and
    // BOXSOLV2 continue a short series along the line through its last two values: ending on 220
    // 200 it would go on falling, while 200 200 stays level.
    const std::string gate = "400 380 360 340 320 300 280 260 240 220 200 200 /";
    // The reservoir level is the depth plus the velocity head at node 1: A = 85.54 and V = 4.676,
    // so 4.5454 + 4.676²/64.4 = 4.885. Any other level would start the run with a jolt at the
    // entrance.
    std::vector<Problem> problems{
        between("TRANSFD", "6 1 11 15 6 60 500 32.2 0 1e-5 60 4 2", canal, "4.885 /", gate),
        between("UNSTSECT", "6 1 11 15 1 60 500 32.2 .5 4 2", canal, "4.885 /", gate)};
    for (const std::string& program : newton_programs)
        problems.push_back(record(program, "6 1 1 11 15 60 500 32.2 2 0 0 .2 .01 .5", canal, gate));

    for (const Problem& problem : problems) {
        const std::vector<Table> tables = tables_of(problem);
        // The initial state and 15 steps. The sums below need a table for each step, so the
        // headers must have every step printed.
        ASSERT_EQ(tables.size(), 16U) << problem.program;
        // What enters at node 1 less what leaves at node 11, at one step.
        const auto gain = [&](int K) { return tables[K].front().Q - tables[K].back().Q; };
        const auto growth = [&](int i) { return tables.back()[i].A - tables.front()[i].A; };
        double inflow = 0;
        // Trapezoid rule in time over 15 steps of 60 s. The outlet is throttled while the
        // reservoir goes on feeding, so the sum is well above 0 and can be divided by.
        for (int K = 0; K < 15; ++K)
            inflow += 60 * (gain(K) + gain(K + 1)) / 2;
        double stored = 0;
        // Trapezoid rule along the ten reaches of 500 ft, on the change of area from the first
        // table to the last. It gives a volume in the same unit as the inflow.
        for (int i = 0; i < 10; ++i)
            stored += 500 * (growth(i) + growth(i + 1)) / 2;
        EXPECT_NEAR(stored / inflow, 1, 0.015) << problem.program;
    }
}

// 4.5 m³/s, reached in 300 s, enter a level pool 3000 m long at its outlet and run back into the reservoir. The
// flow that leaves the channel there spends its velocity head in the reservoir, so the depth at node 1 is the
// reservoir's level. Box schemes on 61 and 121 nodes, in double precision, give Y(1) = 2.000 and Q(1) = -6.224 at
// 1800 s. Were the velocity head kept in the equation of the entrance for a back flow, SVNEWTON's discharge at node
// 1 would swing from step to step here, at time steps of 30 s and less, until the run ended on a false state.
TEST(Implicit, AFlowBackIntoTheReservoirKeepsItsCourse) {
    // Sixteen nodes, at the 200 m of the header, make the 3000 m.
    const Channel level_pool{"0 /\n6 /\n1 /\n.02 /\n0 /\n", "16*2\n"};
    const auto draining = [&](const char* program, int DT, const char* THETA) {
        // DT must divide both 1800 and 300: otherwise the last step would not fall on 1800 s, or
        // the ramp would end before it reached -4.5.
        const int NT = 1800 / DT;
        std::string B;
        // Negative discharges at the outlet run into the channel. With DT = 30 this gives eleven
        // values, 0, -0.45 and so on to -4.5; the -4.5 added after them makes the last two equal,
        // so the series stays there.
        for (int t = 0; t <= 300; t += DT)
            B += std::to_string(-4.5 * t / 300) + " ";
        // NT stands in the place of IPRINT too, so that the tables are those of the start and of
        // 1800 s.
        const std::string header = "6 " + std::to_string(NT) + " 1 16 " + std::to_string(NT) + " " +
                                   std::to_string(DT) + " 200 9.81 2 0 0 0 .01 " + THETA;
        return record(program, header, level_pool, B + "-4.5 /");
    };
    const auto figures = [](const char* first_column) {
        // The number after ~ is the tolerance. The first column is the caller's because SVNEWTON
        // and BOXSOLVE number the nodes from 1, while BOXSOLV2 prints the distance, 0 at the
        // entrance.
        return Lines{"K= {} Time= {1800.0}", first_column + std::string(" {2.000~0.003} {-6.224~0.04}")};
    };
    std::vector<Case> cases;
    // The first item names its type, from which the bare braces of the others are read.
    for (const auto& [DT, THETA] : {std::pair{10, ".55"}, {15, ".55"}, {30, ".55"}, {15, ".7"}}) {
        cases.push_back({.title = "SVNEWTON, DT " + std::to_string(DT) + ", THETA " + THETA,
                         .problem = draining("SVNEWTON", DT, THETA),
                         .shows = figures("{1}"),
                         .lacks = {"Failed"}});
    }
    // In the first case the outlet depth goes from 3 to 4 in one step. The bed falls 0.2 over the
    // two reaches, so the water there stands 3.8 above the bed of node 1, over the reservoir's
    // 3.207, and the flow turns back. Y(1) must then equal the level, with no velocity head taken
    // off.
    cases.insert(
        cases.end(),
        {
            {.title = "tailwater far above the reservoir: Y(1) = H = 3 + 1.2 (100/30)²/64.4",
             .problem = with_data(
                 "SVNEWTON", "6 1 1 3 1 100 100 32.2 1 0 0 .2 .01 1\n100 /\n10 /\n0 /\n.015 /\n.001 /\n3*3\n3 4"),
             .shows = {"K= {1}", "{1} {3.207}"},
             .lacks = {"Failed"}},
            {.title = "BOXSOLVE", .problem = draining("BOXSOLVE", 15, ".55"), .shows = figures("{1}")},
            {.title = "BOXSOLV2", .problem = draining("BOXSOLV2", 15, ".55"), .shows = figures("{0}")},
        });
    expect_cases(cases);
}

TEST(Implicit, AGateOpensOnWaterAtRest) {
    // Starts at 0 because the series must agree with the initial discharge of the pool.
    const std::string gate = "0 20 40 60 80 100 120 140 160 180 200 200 /";
    // At rest the reservoir level equals the depth, 6. UNSTSECT is left out because it ends with a
    // complaint when the level is not above the depth, as a later test checks.
    std::vector<Problem> problems{between("TRANSFD", "6 1 11 20 6 60 500 32.2 0 1e-5 60 4 2", pool, "6 /", gate)};
    // The entrance loss is 0 here, so that these programs solve the same problem as TRANSFD, which
    // is given none.
    for (const std::string& program : newton_programs)
        problems.push_back(record(program, "6 20 1 11 20 60 500 32.2 2 0 0 0 .01 .6", pool, gate));
    for (const Problem& problem : problems) {
        const std::vector<Table> tables = tables_of(problem);
        ASSERT_FALSE(tables.empty()) << problem.program;
        EXPECT_NEAR(tables.back().at(10).Y, 5.55, 0.06) << problem.program;
    }
}

TEST(Implicit, LateralBlocksActFromTheirStepOn) {
    // The depths are listed from the outlet upwards, as the 0 in the header of storm says, so the
    // outlet starts at 6; the discharges and widths run from node 1.
    const Channel gaining{"350 355 360 365 370 375 380 385 390 395 400\n"
                          "12 12.3 12.6 12.9 13.2 13.5 13.8 14.1 14.4 14.7 15\n1.5 /\n.015 /\n.0006 /\n",
                          "6 5.7905 5.5901 5.4003 5.2228 5.0592 4.9111 4.7797 4.6659 4.57 4.4917\n"};
    const auto storm = [&](const char* program, const std::string& blocks) {
        return record(program, "6 10 0 11 30 60 500 32.2 1 1 1 .2 .01 .6", gaining,
                      "6 6.05 6.1 6.15 6.2 6.25 6.3 6.35 6.4 6.45 6.5 6.5 /", blocks);
    };
    // Node 6 in two of the tables. These come at steps 0, 10, 20 and 30, and the initial depth
    // there is 5.0592, so both figures belong to tables after the block of step 6.
    const Lines figures{"{6} {5.325} {375.616}", "{6} {5.438} {363.781}"};
    // Data of the first case: 0 pairs at the start, the next block at step 6, then three pairs
    // that put 35 on node 4, 60 on node 5 and 35 on node 6. The next two cases announce a fourth
    // pair that is cut off or left out, and equal figures show that it adds nothing. In the last
    // case the word would fail as a number if it were read.
    expect_cases({
        {.title = "whole", .problem = storm("SVNEWTON", "0\n6\n3 4 35 5 60 6 35\n999\n"), .shows = figures},
        {.title = "cut short", .problem = storm("SVNEWTON", "0\n6\n4 4 35 5 60 6 35 7"), .shows = figures},
        {.title = "pairs that a slash leaves out",
         .problem = storm("SVNEWTON", "2 /\n6\n4 4 35 5 60 6 35 /\n999\n"),
         .shows = figures},
        {.title = "none", .problem = storm("BOXSOLV2", ""), .shows = {"K= {30}"}},
        {.title = "no NEXTK", .problem = storm("BOXSOLVE", "0\n"), .shows = {"K= {30}"}},
        {.title = "BOXSOLVE needs one",
         .problem = storm("BOXSOLVE", ""),
         .exit_code = 1,
         .complaint = "input ends"},
        {.title = "no such node",
         .problem = storm("SVNEWTON", "1 12 5\n"),
         .exit_code = 1,
         .complaint = "IDX must be from 1 to 11"},
        {.title = "not read with ILAT = 0",
         .problem = record("SVNEWTON", "6 1 1 11 1 60 500 32.2 2 0 0 .2 .01 .6", canal, "400 400", "remarks")},
    });
}

TEST(Implicit, TheSeriesMustStartFromTheInitialState) {
    const Channel ditch{"10 /\n4 /\n0 /\n.015 /\n.001 /\n", "3*2\n"};
    const auto start = [&](const char* program, const std::string& IU, const char* B) {
        return record(program, "6 1 1 3 1 5 100 32.2 " + IU + " 0 0 .2 .01 .6", ditch, B);
    };
    // The limit lies between the first two cases: 10.1 against an initial 10 is accepted, 10.2 is
    // refused. IU decides whether the discharge or the depth at the outlet is compared.
    expect_cases({
        {.title = "off by 0.1", .problem = start("SVNEWTON", "2", "10.1 10"), .shows = {"K= {1}"}},
        {.title = "discharge",
         .problem = start("SVNEWTON", "2", "10.2 10"),
         .exit_code = 1,
         .shows = {"Flowrate {10.00} at end must be same as 1st Q at t=0 {10.20}", "Stop"}},
        {.title = "in short",
         .problem = start("BOXSOLVE", "2", "9 9"),
         .exit_code = 1,
         .shows = {"Flowr. {10.00}"}},
        {.title = "depth",
         .problem = start("BOXSOLV2", "1", "3 3"),
         .exit_code = 1,
         .shows = {"Depth {2.00} at end must be same as 1st Y at t=0 {3.00}"}},
    });
}

TEST(Implicit, OnlyAnUnsettledStepIsAFailure) {
    // Four discharges serve the start and three steps, so no slash is needed. What is typed
    // answers the question that follows a step that has not settled.
    const auto sweeps = [](const std::string& RELAX_TOL_MAXIT, const char* typed) {
        return between("TRANSFD", "6 1 11 3 6 120 500 32.2 " + RELAX_TOL_MAXIT + " 4 2", canal, "4.885 /",
                       "400 320 240 160", typed);
    };
    // A tolerance of 0 cannot be met beyond rounding, and must still count as settled. With a
    // limit of one sweep, going on completes the run but the exit code remains 1. In the last case
    // the water is at rest and the ends agree with it, so a single sweep is enough and the limit
    // alone must not count as a failure.
    expect_cases({
        {.title = "Newton below rounding",
         .problem = changed("svnewton", "0.01 0.6", "0 0.6"),
         .lacks = {"Failed"}},
        {.title = "more drawn at the outlet than the channel passes",
         .problem =
             with_data("SVNEWTON", "6 1 1 4 3 300 100 32.2 2 0 0 2 .01 .8\n100 /\n10 /\n0 /\n.015 /\n.001 /\n"
                                   "4*3\n100 120 120 /"),
         .exit_code = 1,
         .shows = {"K= {2}"},
         .lacks = {"K= {3}"},
         .complaint =
             "at t = 900 the flow at node 4 is supercritical, with a Froude number of {}: more is drawn there "
             "than the channel passes"},
        // With the level of the reservoir that feeds 8 m³/s at the normal depth, the steady profiles pass at most
        // 9.19 m³/s through this canal 2000 m long: beyond that the drawdown turns critical before the outlet.
        {.title = "a demand raised from 8 to 12 m³/s at the outlet",
         .problem = with_data("SVNEWTON", "6 1 1 11 20 120 200 9.81 2 0 0 .2 .001 .6\n8 /\n3 /\n1 /\n.015 /\n"
                                          ".0002 /\n11*1.74141\n8 12 12 /"),
         .exit_code = 1,
         .shows = {"K= {2}"},
         .lacks = {"K= {3}"},
         .complaint = "at t = 360 the flow at node 11 is supercritical, with a Froude number of {}: more is drawn "
                      "there than the channel passes"},
        {.title = "sweeps below rounding",
         .problem = sweeps("-.2 0 60", ""),
         .shows = {"Stop"},
         .lacks = {"Failed"}},
        {.title = "the user goes on",
         .problem = sweeps("-.5 1e-5 1", "0\n0\n"),
         .exit_code = 1,
         .shows = {"Failed to converge. Time= {120.00} SUM= {}", "Give 0 to continue", "time= {360.00}", "Stop"},
         .complaint = "has not settled"},
        {.title = "the user gives up",
         .problem = sweeps("-.5 1e-5 1", "1\n"),
         .exit_code = 1,
         .shows = {"Give 0 to continue"},
         .lacks = {"time= {240.00}", "Stop"},
         .complaint = "has not settled"},
        {.title = "exactly MAXIT sweeps",
         .problem = between("TRANSFD", "6 1 11 2 1 20 500 32.2 0 1e-5 1 1 2", pool, "6 /", "0 /"),
         .shows = {"Failed to converge", "Stop"},
         .lacks = {"Give 0"}},
    });
}

TEST(Implicit, AFlowThatCannotGoOnEndsTheRun) {
    // The first pool holds 126 · 5000 = 630000 ft³ and gets no inflow. The outlet draws 48000 in
    // the first four steps and then 24000 a step, 1152000 in 50 steps, so the water must run out
    // before the end. In the second case the level equals the depth, which leaves no head to drive
    // an inflow.
    expect_cases({
        {.title = "drained",
         .problem = between("UNSTSECT", "6 1 11 50 1 60 500 32.2 .6 2 2", pool, "0 /", "0 100 200 300 400 /"),
         .exit_code = 1,
         .lacks = {"Stop"},
         .complaint = "no depth is found for node {}"},
        {.title = "a reservoir at rest",
         .problem = between("UNSTSECT", "6 1 11 5 1 60 500 32.2 .6 4 2", pool, "6 /", "0 20 /"),
         .exit_code = 1,
         .complaint = "reservoir level 6 is not above the depth 6"},
    });
}

// A reservoir drawn down at a steady rate feeds a canal 4000 m long on 21 nodes, from its steady profile with
// 25 m³/s to a depth of 2.5 m. A box scheme in double precision, on 21 and 41 nodes with steps of 5 s and Newton's
// method within each, gives Y(1) = 1.991 and Q(1) = 18.61 at 360 s for a fall of 1 m in 30 minutes. When the level
// falls by 4 m in 30 minutes, the flow at node 1 comes to rest at 405 s, and one of 2.5 m at 780 s.
Problem drawn_down(double fall, int Dt, int NT, int IPRINT) {
    const Channel feeder{"25 /\n6 /\n1 /\n.02 /\n.0005 /\n",
                         "2.15788 2.16048 2.16360 2.16734 2.17180 2.17713 2.18346 2.19097 2.19986 2.21033 2.22262 "
                         "2.23699 2.25368 2.27297 2.29512 2.32037 2.34897 2.38110 2.41692 2.45654 2.5\n"};
    std::string levels;
    // One level for the start and one for each step, so the series needs no slash. After 1800 s
    // the level stays. The start is the depth plus the velocity head of node 1: V = 25/17.604 =
    // 1.420, and 2.15788 + 1.420²/19.62 = 2.26067.
    for (int K = 0; K <= NT; ++K)
        levels += std::to_string(2.260674 - fall * std::min(K * Dt, 1800) / 1800.0) + " ";
    const std::string header = "6 1 21 " + std::to_string(NT) + " " + std::to_string(IPRINT) + " " +
                               std::to_string(Dt) + " 200 9.81 .6 4 1";
    return between("UNSTSECT", header, feeder, levels, "2.5 /");
}

TEST(Unstsect, AReservoirDrawnDownFeedsTheCanalUntilItsFlowComesToRest) {
    std::vector<Case> cases;
    // The three steps divide 360 s exactly, and printing at the last step makes its table the one
    // at 360 s. One tolerance serves them all, so the result may hardly depend on Dt.
    for (const int Dt : {120, 60, 30})
        cases.push_back({.title = "a fall of 1 m, Dt " + std::to_string(Dt),
                         .problem = drawn_down(1, Dt, 360 / Dt, 360 / Dt),
                         .shows = {"time= {360.00}", "{0} {1.991~0.002} {} {} {18.61~0.04}"}});
    // The level in the complaint follows from the series: 2.260674 - 4 · 360/1800 = 1.46067. The
    // run stops at the step before the flow would come to rest at 405 s, so the table of 420 s
    // must be missing.
    cases.push_back({.title = "a fall of 4 m",
                     .problem = drawn_down(4, 60, 10, 1),
                     .exit_code = 1,
                     .shows = {"time= {300.00}"},
                     .lacks = {"time= {420.00}"},
                     .complaint = "at t = {360} the reservoir level {1.46067} is not above the depth"});
    cases.push_back({.title = "a fall of 2.5 m",
                     .problem = drawn_down(2.5, 60, 20, 1),
                     .exit_code = 1,
                     .shows = {"time= {720.00}"},
                     .lacks = {"time= {780.00}"},
                     .complaint = "at t = {780} the reservoir level {} is not above the depth"});
    expect_cases(cases);
}

// One sub-step of 120 s, with (|V| + c) Dt/DX about 4, lets the sweeps run away.
TEST(Transfd, AMarchThatBreaksDownSaysWhy) {
    // The 1 takes the place of NDIV = 6, which cuts the step of 120 s into sub-steps of 20 s.
    expect_cases({{.problem = changed("transfd", "12 6 120", "12 1 120"),
                   .exit_code = 1,
                   .lacks = {"time= {240.00}"},
                   .complaint = "the flow at t = {120} has no finite value: the channel runs dry, the flow turns "
                                "critical, or the computation is unstable"}});
}

TEST(Transfd, FrictionOpposesAFlowThatTurnsBack) {
    // The outlet closes from 400 to 0 within 600 s, and the water then surges back through node 1.
    // The friction slope must be negative there like the velocity; a slope taken from V² without
    // its sign would drive the back flow on.
    expect_cases({{.problem = between("TRANSFD", "6 1 11 12 6 120 500 32.2 0 1e-5 60 4 2", canal, "4.885 /",
                                      "400 320 240 160 80 0 /"),
                   .shows = {"time= {1440.00}", "{0.0} {4.831} {-1.873} {-0.00008} {29.417} {-174.093~0.2}",
                             "{5000.0} {8.319} {0.000}"}}});
}

TEST(Transfd, ARisingDepthDrawsItsDischargeAtOnce) {
    const std::vector<Table> tables = tables_of(
        between("TRANSFD", "6 1 11 2 3 60 500 32.2 0 1e-5 60 1 2", canal, "4.5454 4.7954 5.0454", "400 /"));
    // A rough check: a wave running downstream changes Q by about T (V + c) dY. At node 1 T =
    // 25.6, V = 4.68 and c = 10.4, so a rise of 0.25 adds about 96 to the 400, close to the
    // figure. A discharge that lagged a step behind would still be near 400.
    EXPECT_NEAR(tables.at(1).at(0).Q, 493.2, 7);
}

TEST(Implicit, EveryKindOfEndIsMet) {
    // Pairs of depth and discharge in which the discharge falls as the water rises, as at an
    // intake. The middle pair is the initial state of the widening channel at node 1, so the run
    // starts in balance.
    const std::string intake = "3.429 500 4.429 400 6.429 100 /";
    // No second 200 is needed here: UNSTSECT repeats the last value of a short series and does not
    // continue its line.
    const std::string gate = "400 380 360 340 320 300 280 260 240 220 200 /";
    // The velocities start at 2.0833 = 400/192, the outlet area being 20·6 + 2·6² = 192. In the
    // last case the line through the pairs 4 200 and 5 300 gives 400 at depth 6, the steady state,
    // so the depth stays. Were the pair 5.5 900 counted, the outlet would pass far more at 6 and
    // the water would fall.
    expect_cases({
        {.title = "rating and velocity",
         .problem = between("TRANSFD", "6 1 11 12 6 120 500 32.2 -.2 1e-5 60 3 4", widening, intake,
                            "2.0833 1.9666 1.85 1.7333 1.6167 1.5 /"),
         .shows = {"time= {1440.00}", "{0.0} {4.525} {5.868}", "{5000.0} {6.724} {1.500}"}},
        {.title = "rating and depth",
         .problem = between("UNSTSECT", "6 1 11 20 20 60 500 32.2 .6 3 1", widening, intake,
                            "6 6.1 6.2 6.3 6.4 6.5 6.6 6.7 6.8 6.9 7 /"),
         .shows = {"time= {1200.00}", "{0.0} {4.773} {4.942}", "{5000.0} {7.000} {1.746}"}},
        {.title = "reservoir and discharge",
         .problem = between("UNSTSECT", "6 1 11 30 10 60 500 32.2 .6 4 2", canal, "4.885 /", gate),
         .shows = {"time= {1800.00}", "{0.0} {4.833} {1.838}", "{5000.0} {7.753} {1.092}"}},
        {.title = "depth and velocity, with BETA",
         .problem =
             with_data("UNSTSECT", "6 1 11 20 10 60 500 32.2 .6 1 4\n" + widening.lists +
                                       "1.05 1.06 1.07 1.08 1.09 1.1 1.11 1.12 1.13 1.14 1.15\n"
                                       "4.429 4.479 4.529 4.579 4.629 4.679 4.729 4.779 4.829 4.879 4.929 /\n"
                                       "2.0833 2.115 2.1466 2.1783 2.21 2.2416 2.2733 2.305 2.3367 2.3683 2.4 /\n"
                                       "4.4093 4.3244 4.3188 4.3904 4.5275 4.7143 4.9364 5.1826 5.4451 5.7188 6"),
         .shows = {"time= {1200.00}", "{0.0} {4.929} {6.965}", "{5000.0} {6.239} {2.400}"}},
        {.title = "a rating table without an end mark counts two pairs",
         .problem = between("UNSTSECT", "6 1 11 5 5 60 500 32.2 .6 2 3", canal, "400 /", "4 200 5 300 5.5 900"),
         .shows = {"time= {300.00}", "{5000.0} {6.000~0.005}"}},
    });
}

// A slash ends a list, and so the node lists repeat their last value, -1 or an empty value that before it, r*c is r
// times c, and r* leaves r values out. The figures are the sections of the depths, and the series as the rules fill
// them.
TEST(Implicit, ReadsTheShortFormsOfItsLists) {
    // Node 3 tells the lists apart: its width is still 2.5 while its side slope is already .5. At
    // depth 2 its area is 2.5·2 + .5·2² = 7, its perimeter 2.5 + 4·1.25^(1/2) = 6.972 and its top
    // width 4.5, as the first case expects.
    const std::string lists =
        "10 /\n2.5 -1 -1 3 /\n0 ,, 2*.5 /\n.015 /\n.001 /\n";               // b 2.5 2.5 2.5 3 3, m 0 0 .5 .5 .5
    const std::string ends = "10 /\n3 -1 , 2*3.5 /\n0 /\n.015 /\n.001 /\n"; // b 3 3 3.5 3.5
    // 2 2.2 / becomes 2, 2.2, 2.4, 2.6, 2.8, hence 2.6 at K = 3. In 10 10 2* 12 / the places of K
    // = 2 and 3 are left out and become 10, so 12 arrives at K = 4. For TRANSFD 10 -1 3* 12 /
    // holds 10 up to 240 s and reaches 12 at 300 s.
    expect_cases({
        {.title = "a depth series goes on as a straight line",
         .problem = with_data("SVNEWTON", "6 1 1 5 4 10 100 32.2 1 0 0 .2 .01 .6\n" + lists + "5*2\n2 2.2 /\n"),
         .shows = {"K= {0}", "{2} {2.000} {10.000} {5.000} {2.000} {6.500} {2.500}",
                   "{3} {2.000} {10.000} {7.000} {1.429} {6.972} {4.500}",
                   "{5} {2.000} {10.000} {8.000} {1.250} {7.472} {5.000}", "K= {3}", "{5} {2.600}", "K= {4}",
                   "{5} {2.800}"}},
        {.title = "discharges left out go on as a line; the depths are read from the outlet",
         .problem =
             with_data("BOXSOLV2", "6 1 0 5 4 10 100 32.2 2 0 0 .2 .01 .6\n" + lists + "10 10 2* 12 /\n2.2 4*2\n"),
         .shows = {"K= {0}", "{0} {2.000} {10.000} {2.000} {5.000}", "{400} {2.200} {10.000} {1.109} {9.020}",
                   "K= {3}", "{400} {} {10.000}", "K= {4}", "{400} {} {12.000}"}},
        {.title = "a discharge series repeats the value before",
         .problem = with_data("TRANSFD", "6 0 4 5 10 60 100 32.2 0 1e-6 60 2 1\n" + ends +
                                             "10 -1 3* 12 /\n2 /\n2 2*2.1 2.2\n"),
         .shows = {"time= {0.00}", "{0.0} {2.200} {1.515} {} {7.400} {10.000} {6.600} {3.000}",
                   "{200.0} {2.100} {1.361} {} {7.700} {10.000} {7.350} {3.500}", "time= {240.00}",
                   "{0.0} {} {} {} {} {10.000}", "time= {300.00}", "{0.0} {} {} {} {} {12.000}"}},
        {.title = "BETA is a node list too",
         .problem = with_data("UNSTSECT", "6 1 4 4 4 60 100 32.2 .6 2 1\n" + ends +
                                              "1 ,, 1.1 /\n10 -1 2* 12 /\n2 /\n2.2 2.1 2.1 2\n"),
         .shows = {"time= {0.00}", "{100.0} {2.100} {1.587} {7.200} {10.000} {6.300} {3.000}", "time= {240.00}",
                   "{0.0} {} {} {} {12.000}"}},
    });
}

TEST(Implicit, RefusesDataByName) {
    // Each pair spoils one field of an example. Depths are not filled in as node lists are, so a
    // slash after the tenth leaves Y(11) without a value. The series 6 5.5 / goes on falling by
    // 0.5 a step and is down to 0 twelve steps after its start, which is refused although the two
    // numbers given are sound.
    const std::pair<Problem, const char*> cases[] = {
        {changed("svnewton", "6 10 1 11", "6 0 1 11"), "IPRINT must be at least 1"},
        {changed("svnewton", "1 11 30", "1 52 30"), "N must be from 3 to 51"},
        {changed("boxsolve", "1 11 30", "1 51 30"), "N must be from 3 to 50"},
        {changed("boxsolv2", "11 30", "11 201"), "NT must be from 0 to 200"},
        {changed("svnewton", "1.5 /", "/"), "m(1) must be given"},
        {changed("svnewton", "400 380", "400 /"), "B(1) must be given"},
        {changed("svnewton", "5.7773 6", "5.7773 /"), "Y(11) must be above 0"},
        {changed("boxsolv2", "6 6.05 6.1", "6 5.5 /"), "B(12) must be above 0"},
        {changed("transfd", "12 6 120", "12 0 120"), "NDIV must be at least 1"},
        {changed("transfd", "4 180 5 280", "4 180 /"), "node N must have at least two pairs"},
        {changed("transfd", "6.25 433", "6.25"), "lacks its discharge"},
        {changed("unstsect", "1.5 96", "1.1 96"), "rating table of node N must increase"},
        {changed("unstsect", "0.6 2 3", "6 2 3"), "THETA must be from 0 to 1"},
    };
    // A refusal must come before any table, hence no "Solution" on the screen.
    for (const auto& [problem, complaint] : cases)
        expect_cases({{.title = complaint,
                       .problem = problem,
                       .exit_code = 1,
                       .lacks = {"Solution"},
                       .complaint = complaint}});
}

TEST(Implicit, WritesItsTablesColumnForColumn) {
    // Still water 2 deep in a channel 4 wide: area 8, perimeter 8, top width 4 and no velocity.
    // The expected text holds exact numbers, so a mismatch is one of layout and not of rounding.
    const Channel still{"0 /\n4 /\n0 /\n.015 /\n0 /\n", "3*2\n"};
    // The leading 3, where other headers have 6, sends the tables to a file. IPRINT = 9 is more
    // than the five steps.
    const std::string header = "3 9 1 3 5 10 150.5 32.2 2 0 0 .2 .01 .6";
    // Takes the problem by value because it swaps in three file names, the table file between data
    // and plot. It returns the outcome so that the caller can go on to the plot or the screen.
    const auto begins = [](Problem problem, const std::string& text) {
        problem.args = {"data", "table", "plot"};
        const Outcome outcome = run(problem);
        // Compares as many characters as the expected text has; what follows in the file is left
        // open.
        EXPECT_EQ(outcome.text("table").substr(0, text.size()), text);
        return outcome;
    };
    const auto rule = [](int length) { return " " + std::string(length, '-') + "\n"; };
    const std::string step = "\n Solution at K=   0 Time=     0.0\n";
    const std::string time = "\n\n\n Solution for time=    0.00\n";

    const Outcome svnewton =
        begins(record("SVNEWTON", header, still, "0 0 /"),
               step + "  Posit. Depth  Flowrate      Area  Velocity Perimeter Top Width  Slope, Sf\n" + rule(76) +
                   "   1     2.000     0.000     8.000     0.000     8.000     4.000  0.000000\n");
    const Lines plot = lines_of(svnewton.text("plot"));
    // Must come before the lines are indexed, since operator[] does not check its range.
    ASSERT_EQ(plot.size(), 3U + 1 + 4);
    EXPECT_EQ(plot[3], std::string(32, ' '));
    EXPECT_EQ(plot[5], "     75.    2.00     0.0    0.00");

    const Outcome boxsolve = begins(record("BOXSOLVE", header, still, "0 0 /"),
                                    step + "  Posit. Depth  Flowrate      Area  Velocity\n" + rule(46) +
                                        "   1     2.000     0.000     8.000     0.000\n");
    // Parentheses make five copies of the line, one for each step. Water at rest settles in the
    // first iteration with no residual, and the comparison covers the whole screen.
    EXPECT_EQ(lines_of(boxsolve.screen), Lines(5, "Iteration=   1 Residual= .0000E+00"));
    begins(record("BOXSOLV2", header, still, "0 0 /"),
           step + rule(63) + "  Posit. Depth  Flowrate  Velocity     Area       E          Fr \n" + rule(63) +
               "   0     2.000     0.000     0.000     8.000     2.000     0.000\n 150     2.000");
    begins(between("TRANSFD", "3 1 3 1 1 10 150.5 32.2 0 1e-5 9 1 2", still, "2 /", "0 /"),
           time + rule(65) + "    x       Y       V       Sf       P       Q       A     TOP\n" + rule(65) +
               "     0.0   2.000   0.000 0.00000   8.000   0.000   8.000   4.000\n");
    begins(between("UNSTSECT", "3 1 3 1 1 10 150.5 32.2 .6 1 2", still, "2 /", "0 /"),
           time + rule(57) + "    x       Y       V       P       Q       A     TOP\n" + rule(57) +
               "     0.0   2.000   0.000   8.000   0.000   8.000   4.000\n");
}

// Centred differences tie the odd and the even nodes together only at the ends, so that a disturbance that raises
// the two chains unevenly can leave the flow for good on a false steady state. The canal: M1 backwater at 60 cfs to
// 4 ft, whose reservoir then holds H = 2.3197 ft. A steady flow from there to 4 ft carries 60 cfs; to 4.3
// ft, 16.496 cfs (both by the steady profile in double precision). One depth 0.3 ft high leaves 58.0 cfs, every
// other depth 0.062 ft low; 40 cfs on each of the nodes 2 to 4 for 20 minutes leaves 74.7. BOXSOLVE returns to 59.9
// and 60.0.
TEST(Svnewton, WarnsOfAFlowSettledWithItsOddAndEvenNodesApart) {
    const std::string header = "6 200 1 11 200 60 500 32.2 1 1 0 .2 .01 .6";
    const std::string lists = "60 /\n12 /\n1.5 /\n.015 /\n.0004 /\n";
    // The level of 2.3197 follows from node 1: A = 34.87 and V = 1.721, so 2.2645 + 1.2 ·
    // 1.721²/64.4 = 2.3197, the 1.2 being one velocity head and the loss of .2.
    const Channel backwater{lists, "2.2645 2.4053 2.5581 2.7206 2.8907 3.0668 3.2476 3.4319 3.6192 3.8087 4\n"};
    // The same profile but for node 5, which stands at 3.1907 in place of 2.8907.
    const Channel bumped{lists, "2.2645 2.4053 2.5581 2.7206 3.1907 3.0668 3.2476 3.4319 3.6192 3.8087 4\n"};
    // Three pairs act from the start, and at step 20, after 1200 s, a second block sets the same
    // nodes to 0. The text passed in continues the pair begun for node 2, so it is a value
    // followed by the pairs of nodes 3 and 4.
    const auto storm = [](const std::string& QL) { return "3 2 " + QL + "\n20\n3 2 0 3 0 4 0\n999\n"; };
    const std::string apart = "the flow has settled with the odd and the even nodes";
    // Equal inflows of 40 give the even nodes 2 and 4 together 80 but the odd node 3 just 40,
    // which drives the chains apart. With 20, 40 and 20 both get 40, and the flow returns to 60.
    // The runs that warn still print step 200, and the other cases guard against a warning where
    // the profile is merely steep or a lasting storm shapes it.
    expect_cases({
        {.title = "one depth 0.3 ft high",
         .problem = record("SVNEWTON", header, bumped, "4 4 /"),
         .exit_code = 1,
         .shows = {"K= {200}"},
         .complaint = apart},
        {.title = "a storm on the nodes 2 to 4 alike",
         .problem = record("SVNEWTON", header, backwater, "4 4 /", storm("40 3 40 4 40")),
         .exit_code = 1,
         .shows = {"K= {200}"},
         .complaint = apart},
        {.title = "the same storm, half on node 3 and a quarter on each side",
         .problem = record("SVNEWTON", header, backwater, "4 4 /", storm("20 3 40 4 20")),
         .shows = {"K= {200}", "{1} {2.265~0.003} {60.0~0.3}", "{11} {4.000} {60.0~0.3}"}},
        {.title = "the tailwater raised 0.3 ft in ten minutes",
         .problem =
             record("SVNEWTON", header, backwater, "4 4.03 4.06 4.09 4.12 4.15 4.18 4.21 4.24 4.27 4.3 4.3 /"),
         .shows = {"K= {200}", "{1} {2.316~0.003} {16.50~0.1}", "{11} {4.300} {16.50~0.1}"}},
        {.title =
             "a storm alike on the nodes 2 to 5 that lasts: a saw-tooth at its edges, the scheme's answer to it",
         .problem = record("SVNEWTON", header, backwater, "4 4 /", "4 2 10 3 10 4 10 5 10\n999\n"),
         .shows = {"K= {200}"}},
        {.title = "a drawdown of 0.426 ft on 7 nodes, steep and far from a cubic: 895.10 cfs by the steady profile",
         .problem = with_data("SVNEWTON", "6 200 1 7 200 223.9 2467.8 32.2 1 0 0 .5 .01 .7\n894.5 /\n27.41 /\n1 /\n"
                                          ".025 /\n.0008 /\n5.9098 5.939 6.0414 6.3571 7.0993 8.3313 9.906\n"
                                          "9.906 9.8209 9.7357 9.6506 9.5654 9.4803 9.4803 /\n"),
         .shows = {"K= {200}", "{1} {5.911~0.003} {895.1~2}", "{7} {9.480} {895.1~2}"}},
    });
}

// An SI canal at 14.294 m³/s (the steady profile in double precision), with the depth of node 2 0.6 m low. The
// scheme's odd and even nodes still swing against each other after two and a half hours, 3 % of the depth apart,
// with Q from 13.3 to 13.9.
TEST(Svnewton, WarnsOfOddAndEvenNodesThatStayApartWhileTheFlowChanges) {
    // The neighbours of node 2 average 5.04, so its 4.4388 is the one false depth.
    const Channel dented{"14.3 /\n5.59 /\n1 /\n.02 /\n.0001 /\n",
                         "4.9965 4.4388 5.0825 5.1257 5.1689 5.2123 5.2558 5.2993 5.343\n"};
    // 200 steps of 45.9 s are 9180 s. The discharge is still changing then, so this complaint is
    // worded differently from that for a flow that has settled.
    expect_cases(
        {{.title = "node 2 low",
          .problem = record("SVNEWTON", "6 200 1 9 200 45.9 464.2 9.81 1 0 0 .5 .01 .6", dented, "5.343 5.343 /"),
          .exit_code = 1,
          .shows = {"K= {200}"},
          .complaint = "the odd and the even nodes have stayed apart in depth"}});
}

} // namespace
} // namespace thalweg::test
