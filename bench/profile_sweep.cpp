// Sweeps the prismatic profile programs and TAPERPRO with random problems and judges every row against the true
// profile, worked out in double precision with the data's own rounding spread. It looks for three faults: a row
// beyond the station where the flow turns critical (a step that leapt over it), a row that differs from the truth
// in its printed digits when TOL is 1e-5 or finer, and a sound profile that is refused or stopped short.
//
// usage: thalweg_profile_sweep [--bin DIR] [--seed N] [--count N] [PROGRAM...]
//        thalweg_profile_sweep [--bin DIR] --judge PROGRAM 'LINE'
//   --count N   problems of each kind for each program (default 150): near-critical endings, and sound profiles
//   --bin DIR   the programs to run (default: this build's)
//   --judge     runs one problem, typed as LINE, and shows each row beside the truth
// Each fault is shown with the line that repeats it by hand. The exit code is 1 if there was a fault.
#include "bench/profile_cases.hpp"
#include "tests/support/process.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string_view>

namespace thalweg::sweep {
namespace {

enum Fault { leap, wrong_row, refused, stopped_short, other, fault_kinds };
/// A station, or a value, known to lie between these two.
struct Range {
    double lo;
    double hi;
};

/// What the data allow at the stations of a run: the truth, with the spread that comes of moving any one item by a
/// unit in the last place of a float.
struct Truth {
    std::optional<Range> end{}; ///< the critical station (for DEPTHSTP the normal depth), if the march meets it
    std::vector<std::optional<Range>> values; ///< at each station; none where some data have no profile
    std::size_t sound_rows = 0; ///< the first rows, which lie well short of the end: a sound program prints them
};

/// The problem itself, and the problem with each of its data moved by one unit in the last place, up and down.
std::vector<Case> data_spread(const Case& base) {
    std::vector<Typed Items::*> moved{&Items::start, &Items::Q,  &Items::FN,  &Items::SO,
                                      &Items::B,     &Items::FM, &Items::from};
    if (!base.program->in_feet())
        moved.push_back(&Items::g);
    if (base.program->tapers())
        moved.insert(moved.end(), {&Items::B2, &Items::FM2, &Items::to});
    std::vector<Case> spread{base};
    for (Typed Items::*item : moved) {
        for (const float way : {INFINITY, -INFINITY}) {
            Case changed = base;
            Typed& value = changed.items.*item;
            value.value = std::nextafter(value.value, way);
            spread.push_back(changed);
        }
    }
    return spread;
}

/// Widens a range to take in x; a range of none becomes x alone.
void widen(std::optional<Range>& range, double x) {
    range = range ? Range{std::min(range->lo, x), std::max(range->hi, x)} : Range{x, x};
}

/// For the profile programs: the depth at each station, and the critical station. The stations are formed from
/// the first, so where that has moved by `shift` they move with it.
void profile_truth(const Case& problem, double shift, const std::vector<float>& stations, Truth& truth,
                   std::vector<bool>& everywhere) {
    const double step = static_cast<double>(problem.items.step.value);
    const double x0 = static_cast<double>(problem.items.from.value);
    const double Y0 = static_cast<double>(problem.items.start.value);
    double reach = 0;
    for (const float x : stations)
        reach = std::max(reach, 1.2 * std::abs(static_cast<double>(x) + shift - x0));
    Profile prismatic(problem.channel(), x0, Y0, step);
    const TaperProfile taper = problem.program->tapers() ? TaperProfile(problem.taper(), x0, Y0, step, reach)
                                                         : TaperProfile({}, 0, 1, 1, 0);
    const auto critical_station = [&] {
        return problem.program->tapers() ? taper.critical_station() : prismatic.critical_station();
    };
    const auto depth_at = [&](double x) {
        return problem.program->tapers() ? taper.depth_at(x) : prismatic.depth_at(x);
    };
    if (const std::optional<double> critical = critical_station())
        widen(truth.end, *critical - shift);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const std::optional<double> Y = depth_at(static_cast<double>(stations[i]) + shift);
        if (Y)
            widen(truth.values[i], *Y);
        else
            everywhere[i] = false;
    }
}

/// For DEPTHSTP: the station of each depth, and the normal depth if the march goes towards it.
void depth_truth(const Case& problem, double shift, const std::vector<float>& depths, Truth& truth,
                 std::vector<bool>& everywhere) {
    const Channel channel = problem.channel();
    const double Y0 = static_cast<double>(problem.items.from.value);
    const double way = problem.items.step.value > 0 ? 1 : -1;
    const std::optional<double> Yn = normal_depth(channel);
    const bool meets_normal = Yn && (*Yn - Y0) * way > 0;
    if (meets_normal)
        widen(truth.end, *Yn - shift);
    double x = static_cast<double>(problem.items.start.value);
    double Y = Y0;
    for (std::size_t i = 0; i < depths.size(); ++i) {
        const double depth = static_cast<double>(depths[i]) + shift;
        if (depth <= 0 || (meets_normal && (depth - *Yn) * way >= 0)) {
            everywhere[i] = false;
            continue;
        }
        x += distance(channel, Y, depth);
        Y = depth;
        widen(truth.values[i], x);
    }
}

Truth true_rows(const Case& problem, const std::vector<float>& stations) {
    Truth truth{.values = std::vector<std::optional<Range>>(stations.size())};
    std::vector<bool> everywhere(stations.size(), true);
    for (const Case& data : data_spread(problem)) {
        const double shift =
            static_cast<double>(data.items.from.value) - static_cast<double>(problem.items.from.value);
        if (problem.program->steps_depth())
            depth_truth(data, shift, stations, truth, everywhere);
        else
            profile_truth(data, shift, stations, truth, everywhere);
    }
    if (truth.end) { // and the rounding of a float station there
        const float end = static_cast<float>(truth.end->hi);
        const double spacing = static_cast<double>(std::nextafter(std::abs(end), INFINITY) - std::abs(end));
        truth.end = Range{truth.end->lo - spacing, truth.end->hi + spacing};
    }
    for (std::size_t i = 0; i < stations.size(); ++i) {
        if (!everywhere[i])
            truth.values[i].reset();
    }

    const Channel channel = problem.channel();
    const double Yc = critical_depth(channel);
    const double way = problem.items.step.value > 0 ? 1 : -1;
    const std::optional<double> near_end =
        truth.end ? std::optional<double>(way > 0 ? truth.end->lo : truth.end->hi) : std::nullopt;
    // A row is sound if it lies clear of the end: by 1 % of the depth from the critical depth, or for DEPTHSTP by
    // 0.1 % of the depth from the normal depth, near which x is a logarithm.
    const auto clear = [&](std::size_t i) {
        const double station = static_cast<double>(stations[i]);
        if (!truth.values[i] || (near_end && (station - *near_end) * way >= 0))
            return false;
        if (!near_end)
            return true;
        if (problem.program->steps_depth())
            return std::abs(station - *near_end) >= 1e-3 * station;
        const Range Y = *truth.values[i];
        return std::min(std::abs(Y.lo - Yc), std::abs(Y.hi - Yc)) >= 0.01 * Yc && (Y.lo - Yc) * (Y.hi - Yc) > 0;
    };
    while (truth.sound_rows < stations.size() && clear(truth.sound_rows))
        ++truth.sound_rows;
    return truth;
}

struct Verdict {
    std::array<bool, fault_kinds> faults{};
    std::string why; ///< the first row or outcome that shows each fault
    bool stopped = false;
    bool past_end = false; ///< the last station lies beyond the end, so a sound program must stop short of it

    void add(Fault fault, const std::string& text) {
        if (!faults[fault])
            why += "\n    " + text;
        faults[fault] = true;
    }
    bool passed() const {
        return std::ranges::none_of(faults, [](bool fault) { return fault; });
    }
};

std::string format(const char* pattern, auto... values) {
    char text[400];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

double half_unit(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

/// Whether a printed figure may be the rounding of a value within the range, or of the float nearest to one.
bool agrees(double printed, int decimals, Range truth) {
    const double allowance = half_unit(decimals) + 3e-7 * std::abs(printed) + 1e-9;
    return printed >= truth.lo - allowance && printed <= truth.hi + allowance;
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

/// Whether the fixed Runge-Kutta steps of RKPROF and RKPROF1, taken in double precision, reach the given row with
/// a depth on the side of the critical depth where they started. Where they do not, a long step that no method
/// without error control can take is refused rightly, however sound the profile.
bool fixed_steps_hold(const Case& problem, const std::vector<float>& stations, std::size_t rows) {
    const Channel channel = problem.channel();
    const double Yc = critical_depth(channel);
    const auto slope = [&](double Y) { return 1 / channel.dx_dY(Y); };
    double Y = static_cast<double>(problem.items.start.value);
    const bool subcritical = Y > Yc;
    const long substeps =
        problem.program->ending == Ending::fixed_steps ? std::lround(problem.items.extra.value) : 1;
    const auto holds = [&](double depth) {
        return std::isfinite(depth) && depth > 0 && (depth > Yc) == subcritical;
    };
    for (std::size_t i = 1; i < rows && i < stations.size(); ++i) {
        const double h = (static_cast<double>(stations[i]) - static_cast<double>(stations[i - 1])) /
                         static_cast<double>(substeps);
        for (long step = 0; step < substeps; ++step) {
            const double k1 = h * slope(Y);
            const double k2 = h * slope(Y + k1 / 2);
            const double k3 = h * slope(Y + k2 / 2);
            const double k4 = h * slope(Y + k3);
            if (!holds(Y + k1 / 2) || !holds(Y + k2 / 2) || !holds(Y + k3))
                return false;
            Y += (k1 + 2 * k2 + 2 * k3 + k4) / 6;
            if (!holds(Y))
                return false;
        }
    }
    return true;
}

Verdict judge(const Case& problem, const test::Outcome& outcome) {
    const ProgramSpec& program = *problem.program;
    const std::vector<float> stations = row_stations(program, problem.items);
    const Truth truth = true_rows(problem, stations);
    std::vector<std::optional<Row>> rows = rows_of(program, outcome.screen);
    rows.erase(rows.begin(), rows.begin() + static_cast<long>(std::min(problem.first_rows, rows.size())));
    const double way = problem.items.step.value > 0 ? 1 : -1;
    const bool checks_figures = program.controls_error && program.tolerance(problem.items) <= 1.00001e-5F;
    const char* station_name = program.steps_depth() ? "Y" : "x";
    const char* value_name = program.steps_depth() ? "x" : "Y";
    const char* end_name = program.steps_depth() ? "the normal depth is" : "the flow turns critical at x =";

    Verdict verdict;
    verdict.stopped = outcome.exit_code != 0;
    verdict.past_end =
        truth.end && (static_cast<double>(stations.back()) - (way > 0 ? truth.end->hi : truth.end->lo)) * way > 0;
    if (outcome.exit_code >= 126)
        verdict.add(other, format("ended by signal or time limit (exit %d)", outcome.exit_code));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) {
            verdict.add(other, format("row %zu cannot be read", i));
            continue;
        }
        const Row& row = *rows[i];
        const bool predicted = i < stations.size();
        const double station = predicted ? static_cast<double>(stations[i]) : row.station;
        if (!predicted ||
            std::abs(row.station - station) > 1.001 * half_unit(row.station_decimals) + 3e-7 * std::abs(station))
            verdict.add(other, format("row %zu at %s = %.*f, where no row belongs", i, station_name,
                                      row.station_decimals, row.station));
        if (truth.end && (station - (way > 0 ? truth.end->hi : truth.end->lo)) * way > 0) {
            const double beyond = (station - (way > 0 ? truth.end->hi : truth.end->lo)) * way;
            verdict.add(leap, format("row %zu at %s = %.7g (%s %.*f): %s %.7g (%.7g to %.7g), %.2g beyond", i,
                                     station_name, station, value_name, row.value_decimals, row.value, end_name,
                                     (truth.end->lo + truth.end->hi) / 2, truth.end->lo, truth.end->hi, beyond));
        } else if (std::isnan(row.value)) {
            verdict.add(
                other, format("row %zu at %s = %.7g: its %s cannot be read", i, station_name, station, value_name));
        } else if (checks_figures && predicted && truth.values[i] &&
                   !agrees(row.value, row.value_decimals, *truth.values[i])) {
            const Range value = *truth.values[i];
            const std::string where = truth.end ? format(", %.3g short of the end",
                                                         std::abs(station - (truth.end->lo + truth.end->hi) / 2))
                                                : std::string();
            verdict.add(wrong_row,
                        format("row %zu at %s = %.7g: %s %.*f, true %.7f to %.7f%s", i, station_name, station,
                               value_name, row.value_decimals, row.value, value.lo, value.hi, where.c_str()));
        }
    }
    const std::string outcome_text =
        format("exit %d after %zu of %zu rows: %s", outcome.exit_code, rows.size(), stations.size(),
               first_line(outcome.errors.empty() ? std::string("nothing on stderr") : outcome.errors).c_str());
    if (outcome.exit_code == 0 && rows.size() < stations.size())
        verdict.add(stopped_short, outcome_text);
    const bool all_sound = truth.sound_rows == stations.size();
    if ((rows.size() < truth.sound_rows || (all_sound && outcome.exit_code != 0)) &&
        (program.controls_error || fixed_steps_hold(problem, stations, truth.sound_rows)))
        verdict.add(refused, outcome_text + format(" (the first %zu are sound)", truth.sound_rows));
    return verdict;
}

/// The line that repeats a problem by hand.
std::string command_of(const Case& problem) {
    std::string typed;
    for (const char c : problem.input())
        typed += c == '\n' ? std::string("\\n") : std::string(1, c);
    return "printf '" + typed + "' | $B/" + problem.program->name;
}

struct Counts {
    long runs = 0;
    long passed = 0;
    long stopped = 0;
    long past_end = 0;
    std::array<long, fault_kinds> faults{};

    void add(const Verdict& verdict) {
        ++runs;
        passed += verdict.passed() ? 1 : 0;
        stopped += verdict.stopped ? 1 : 0;
        past_end += verdict.past_end ? 1 : 0;
        for (int fault = 0; fault < fault_kinds; ++fault)
            faults[static_cast<std::size_t>(fault)] += verdict.faults[static_cast<std::size_t>(fault)] ? 1 : 0;
    }
    void add(const Counts& more) {
        runs += more.runs;
        passed += more.passed;
        stopped += more.stopped;
        past_end += more.past_end;
        for (std::size_t fault = 0; fault < faults.size(); ++fault)
            faults[fault] += more.faults[fault];
    }
};

std::string tolerance_text(const Case& problem) {
    if (!problem.program->controls_error)
        return "none";
    if (problem.program->fixed_tolerance > 0)
        return format("%g", static_cast<double>(problem.program->fixed_tolerance));
    return problem.items.TOL.text;
}

const char* kind_name(Kind kind) { return kind == Kind::near_critical ? "near" : "sound"; }

std::string march_name(const Case& problem) {
    if (problem.program->steps_depth())
        return problem.forward ? "rise" : "fall";
    return problem.forward ? "down" : "up";
}

void print_counts(const std::string& label, const Counts& counts) {
    std::printf("%-28s %6ld %7ld %6ld %7ld %6ld %6ld %8ld %8ld %6ld\n", label.c_str(), counts.runs, counts.passed,
                counts.past_end, counts.stopped, counts.faults[leap], counts.faults[wrong_row],
                counts.faults[refused], counts.faults[stopped_short], counts.faults[other]);
}

std::uint64_t seed_of(std::uint64_t seed, const std::string& program, Kind kind, long index) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : program)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return seed * 0x9e3779b97f4a7c15ULL ^ hash ^ (static_cast<std::uint64_t>(kind) << 40) ^
           static_cast<std::uint64_t>(index) * 0xd1b54a32d192ed03ULL;
}

struct Options {
    std::uint64_t seed = 1;
    long count = 150;
    std::vector<const ProgramSpec*> programs;
    std::string judged_line; ///< of the one problem to judge, for the first program
};

[[noreturn]] void usage(const char* problem) {
    std::fprintf(stderr, "%s\nusage: thalweg_profile_sweep [--bin DIR] [--seed N] [--count N] [PROGRAM...]\n",
                 problem);
    std::exit(2);
}

Options options_of(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        const bool has_value = i + 1 < argc;
        if (word == "--bin" && has_value)
            ::setenv("THALWEG_BIN", argv[++i], 1);
        else if (word == "--seed" && has_value)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (word == "--count" && has_value)
            options.count = std::strtol(argv[++i], nullptr, 10);
        else if (word == "--judge" && i + 2 < argc && find_program(argv[i + 1])) {
            options.programs = {find_program(argv[i + 1])};
            options.judged_line = argv[i + 2];
            i += 2;
        } else if (const ProgramSpec* program = find_program(std::string(word)))
            options.programs.push_back(program);
        else
            usage(("not a profile program or option: " + std::string(word)).c_str());
    }
    if (options.programs.empty()) {
        for (const ProgramSpec& program : profile_programs())
            options.programs.push_back(&program);
    }
    return options;
}

/// The truth checked on its own: against the closed form of a wide rectangle on a flat bed, and against a
/// classical Runge-Kutta march of dY/dx in tiny steps, which shares nothing with the quadrature but the channel.
/// Returns the largest relative difference.
double check_truth() {
    double worst = 0;
    const auto compare = [&](double found, double expected) {
        worst = std::max(worst, std::abs(found - expected) / std::max(std::abs(expected), 1.0));
    };

    // H2, P = b: dx/dY = -(CM/(n q))² (Y^(10/3) - Yc³ Y^(1/3)), so x = -(CM/(n q))² (3/13 Y^(13/3) - 3/4 Yc³
    // Y^(4/3)).
    for (const double g : {32.2, 9.81}) {
        const Channel wide{
            .b = 20, .m = 0, .n = 0.013, .So = 0, .Q = 100, .g = g, .CM = g > 30 ? 1.486 : 1, .wide = true};
        const double q = wide.Q / wide.b;
        const double Yc = std::cbrt(q * q / g);
        const auto x = [&](double Y) {
            const double k = wide.CM / (wide.n * q);
            return -k * k * (3.0 / 13 * std::pow(Y, 13.0 / 3) - 0.75 * Yc * Yc * Yc * std::pow(Y, 4.0 / 3));
        };
        compare(critical_depth(wide), Yc);
        const double Y0 = 2.5 * Yc;
        Profile profile(wide, 100, Y0, 1);
        compare(*profile.critical_station(), 100 + x(Yc) - x(Y0));
        for (double Y = 2.4 * Yc; Y > 1.02 * Yc; Y -= 0.1 * Yc)
            compare(*profile.depth_at(100 + x(Y) - x(Y0)), Y);
    }

    // Trapezoids: M1 upstream, S2 downstream towards the normal depth, M2 downstream towards the critical depth.
    struct March {
        Channel channel;
        double Y0;
        double reach;
    };
    const std::array<March, 3> marches{{
        {{.b = 10, .m = 1.5, .n = 0.014, .So = 0.001, .Q = 400, .g = 32.2, .CM = 1.486}, 7, -4000},
        {{.b = 3, .m = 1, .n = 0.014, .So = 0.012, .Q = 20, .g = 9.81, .CM = 1}, 1.35, 100},
        {{.b = 5, .m = 1.5, .n = 0.012, .So = 0.00091, .Q = 1443, .g = 32.2, .CM = 1.486}, 8.376, 1700},
    }};
    for (const March& march : marches) {
        Profile profile(march.channel, 0, march.Y0, march.reach);
        const auto slope = [&](double Y) { return 1 / march.channel.dx_dY(Y); };
        constexpr int steps = 200000;
        const double h = march.reach / steps;
        double Y = march.Y0;
        for (int i = 1; i <= steps; ++i) {
            const double k1 = h * slope(Y);
            const double k2 = h * slope(Y + k1 / 2);
            const double k3 = h * slope(Y + k2 / 2);
            const double k4 = h * slope(Y + k3);
            Y += (k1 + 2 * k2 + 2 * k3 + k4) / 6;
            if (i % (steps / 10) == 0)
                compare(*profile.depth_at(h * i), Y);
        }
    }

    // The march of a taper, on a taper that does not change, against the quadrature.
    for (const March& march : marches) {
        const Channel& channel = march.channel;
        const Taper taper{
            .flow = channel, .b1 = channel.b, .m1 = channel.m, .b2 = channel.b, .m2 = channel.m, .L = 100};
        const double to_critical = Profile(channel, 0, march.Y0, march.reach).critical_station().value_or(0);
        const double reach = to_critical != 0 ? std::abs(to_critical) : std::abs(march.reach);
        const TaperProfile tapered(taper, 0, march.Y0, march.reach, reach);
        Profile profile(channel, 0, march.Y0, march.reach);
        if (to_critical != 0)
            compare(tapered.critical_station().value_or(0), to_critical);
        for (int i = 1; i < 10; ++i) {
            const double x = std::copysign(reach * i / 10, march.reach);
            compare(tapered.depth_at(x).value_or(0), *profile.depth_at(x));
        }
    }
    return worst;
}

/// One problem as typed, with the truth beside each row.
bool judge_one(const ProgramSpec& program, const std::string& line) {
    const std::optional<Items> items = items_of(program, line);
    if (!items)
        usage("too few items for the program");
    Case problem{.program = &program, .regime = "?", .forward = items->step.value > 0, .items = *items};
    problem.english = program.in_feet() || items->g.value > 30;
    problem.CM = problem.english ? program.CM_english : 1.0;
    const Channel channel = problem.channel();
    const std::vector<float> stations = row_stations(program, problem.items);
    const Truth truth = true_rows(problem, stations);
    std::printf("Yc %.7g, Yn %.7g", critical_depth(channel), normal_depth(channel).value_or(NAN));
    if (truth.end)
        std::printf(", the march meets its end at %.7g to %.7g", truth.end->lo, truth.end->hi);
    std::printf(", the first %zu rows are sound\n", truth.sound_rows);

    const test::Outcome outcome = test::run({.program = program.name, .input = problem.input()});
    const std::vector<std::optional<Row>> rows = rows_of(program, outcome.screen);
    for (std::size_t i = 0; i < std::max(rows.size(), stations.size()); ++i) {
        std::printf("%4zu", i);
        if (i < stations.size())
            std::printf(" %14.7g", static_cast<double>(stations[i]));
        if (i < stations.size() && truth.values[i])
            std::printf(" true %.7f to %.7f", truth.values[i]->lo, truth.values[i]->hi);
        if (i < rows.size() && rows[i])
            std::printf("   printed %.*f %.*f", rows[i]->station_decimals, rows[i]->station,
                        rows[i]->value_decimals, rows[i]->value);
        std::printf("\n");
    }
    const Verdict verdict = judge(problem, outcome);
    std::printf("exit %d%s%s\n", outcome.exit_code,
                verdict.passed() ? ", passed" : ", FAULT:", verdict.why.c_str());
    return verdict.passed();
}

bool sweep(const Options& options) {
    const double truth_error = check_truth();
    std::printf("the truth differs from closed forms and fine Runge-Kutta marches by %.1e at most\n", truth_error);
    if (!(truth_error < 1e-9))
        return false;
    using Key = std::tuple<std::size_t, std::string, std::string, Kind>;
    std::map<Key, Counts> table;
    std::array<Counts, 2> totals{};
    long not_drawn = 0;
    std::printf("faults (B is the folder of the programs):\n");
    for (std::size_t p = 0; p < options.programs.size(); ++p) {
        const ProgramSpec& program = *options.programs[p];
        for (const Kind kind : {Kind::near_critical, Kind::sound}) {
            for (long i = 0; i < options.count; ++i) {
                const std::optional<Case> problem =
                    make_case(program, kind, seed_of(options.seed, program.name, kind, i));
                if (!problem) {
                    ++not_drawn;
                    continue;
                }
                const test::Outcome outcome = test::run({.program = program.name, .input = problem->input()});
                const Verdict verdict = judge(*problem, outcome);
                table[{p, problem->regime, march_name(*problem), kind}].add(verdict);
                totals[kind == Kind::sound ? 1 : 0].add(verdict);
                if (!verdict.passed()) {
                    std::printf("%s %s %s %s, %s, TOL %s: %s%s\n", program.name.c_str(), problem->regime.c_str(),
                                march_name(*problem).c_str(), kind_name(kind), problem->english ? "ES" : "SI",
                                tolerance_text(*problem).c_str(), command_of(*problem).c_str(),
                                verdict.why.c_str());
                    std::fflush(stdout);
                }
            }
        }
    }

    std::printf("\n%-28s %6s %7s %6s %7s %6s %6s %8s %8s %6s\n", "program regime march kind", "runs", "passed",
                "past", "exit>0", "leaps", "wrong", "refused", "short", "other");
    for (const auto& [key, counts] : table) {
        const auto& [p, regime, march, kind] = key;
        print_counts(format("%-9s %-3s %-4s %s", options.programs[p]->name.c_str(), regime.c_str(), march.c_str(),
                            kind_name(kind)),
                     counts);
    }
    print_counts("all near-critical endings", totals[0]);
    print_counts("all sound profiles", totals[1]);
    if (not_drawn > 0)
        std::printf("(%ld seeds gave no problem that fits the fields)\n", not_drawn);
    return totals[0].passed == totals[0].runs && totals[1].passed == totals[1].runs;
}

} // namespace
} // namespace thalweg::sweep

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    const thalweg::sweep::Options options = thalweg::sweep::options_of(argc, argv);
    if (!options.judged_line.empty())
        return thalweg::sweep::judge_one(*options.programs.front(), options.judged_line) ? 0 : 1;
    const bool passed = thalweg::sweep::sweep(options);
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    std::printf("seed %llu, %ld problems of each kind for each program, %.0f s\n",
                static_cast<unsigned long long>(options.seed), options.count, taken.count());
    return passed ? 0 : 1;
}
