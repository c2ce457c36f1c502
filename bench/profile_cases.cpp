#include "bench/profile_cases.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <span>

namespace thalweg::sweep {
namespace {

/// SplitMix64: the same numbers on every machine, which the distributions of the standard library do not promise.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double uniform(double a, double b) { return a + (b - a) * static_cast<double>(next() >> 11) * 0x1p-53; }
    double log_uniform(double a, double b) { return a * std::pow(b / a, uniform(0, 1)); }
    bool chance(double p) { return uniform(0, 1) < p; }
    long whole(long lo, long hi) {
        return std::min(hi, static_cast<long>(log_uniform(static_cast<double>(lo), static_cast<double>(hi) + 1)));
    }
    template <class T>
    const T& pick(std::span<const T> choices) {
        return choices[next() % choices.size()];
    }

private:
    std::uint64_t state_;
};

enum class Bed { mild, steep, adverse, horizontal };

enum class Start {
    above,       ///< above both the critical and the normal depth
    near_normal, ///< between the two, next to the normal depth
    between,     ///< between the two, nearer the critical depth
    below,       ///< below both
    critical,    ///< at the critical depth, typed as a user would (DEPTHSTP)
};

struct Regime {
    const char* name;
    Bed bed;
    Start start;
    bool forward;
};

// Marched towards the critical station.
constexpr std::array<Regime, 6> towards_critical{{
    {"M2", Bed::mild, Start::near_normal, true},
    {"S2", Bed::steep, Start::near_normal, false},
    {"M3", Bed::mild, Start::below, true},
    {"S1", Bed::steep, Start::above, false},
    {"A2", Bed::adverse, Start::above, true},
    {"H2", Bed::horizontal, Start::above, true},
}};

// Marched away from it: towards the normal depth, or away from both.
constexpr std::array<Regime, 8> away_from_critical{{
    {"M1", Bed::mild, Start::above, false},
    {"M1", Bed::mild, Start::above, true},
    {"M2", Bed::mild, Start::between, false},
    {"S2", Bed::steep, Start::between, true},
    {"S3", Bed::steep, Start::below, true},
    {"S1", Bed::steep, Start::above, true},
    {"A2", Bed::adverse, Start::above, false},
    {"H2", Bed::horizontal, Start::above, false},
}};

// DEPTHSTP steps the depth: `forward` is a rising depth. These approach the normal depth, where x runs off.
constexpr std::array<Regime, 6> depths_towards_normal{{
    {"M2", Bed::mild, Start::between, true},
    {"M2", Bed::mild, Start::critical, true},
    {"M1", Bed::mild, Start::above, false},
    {"S2", Bed::steep, Start::between, false},
    {"S2", Bed::steep, Start::critical, false},
    {"S3", Bed::steep, Start::below, true},
}};

// These start at the critical depth and go away from it, or go where no normal depth lies.
constexpr std::array<Regime, 9> depths_away{{
    {"M2", Bed::mild, Start::critical, true},
    {"S2", Bed::steep, Start::critical, false},
    {"S1", Bed::steep, Start::critical, true},
    {"A2", Bed::adverse, Start::critical, true},
    {"H2", Bed::horizontal, Start::critical, true},
    {"M3", Bed::mild, Start::critical, false},
    {"M1", Bed::mild, Start::above, true},
    {"M2", Bed::mild, Start::between, true},
    {"S3", Bed::steep, Start::below, false},
}};

/// Rows beyond this in x, or in Y for DEPTHSTP, overflow a field of some program.
constexpr double widest_station = 9e4;

/// A sound profile keeps at least this share of the depth between its last row and the depth where it would stop.
constexpr double sound_margin = 0.02;

struct Drawn {
    Case problem;
    double Yc = 0;
    std::optional<double> Yn;
};

/// A channel of the bed's kind, of a size anywhere from a flume to a river.
bool draw_channel(Random& random, Bed bed, Drawn& drawn) {
    Case& problem = drawn.problem;
    Items& items = problem.items;
    const double g = static_cast<double>(items.g.value);
    const double length_unit = problem.english ? 1.0 : 0.3048;

    const double Yc = random.log_uniform(0.1, 25) * length_unit;
    const bool rectangle = random.chance(0.4);
    items.FM = rectangle ? Typed{"0", 0} : typed(random.uniform(0.25, 3), 3);
    items.B = typed(Yc * (rectangle ? random.log_uniform(0.3, 40) : random.log_uniform(0.1, 20)), 4);
    const double m = static_cast<double>(items.FM.value);
    const double b = static_cast<double>(items.B.value);
    const double A = (b + m * Yc) * Yc;
    items.Q = typed(std::sqrt(g * A * A * A / (b + 2 * m * Yc)), 5);
    items.FN = typed(random.log_uniform(0.010, 0.035), 3);

    Channel trial = problem.channel();
    switch (bed) {
    case Bed::mild:
    case Bed::steep: {
        const double ratio = bed == Bed::mild ? random.log_uniform(1.15, 3.5) : random.log_uniform(0.3, 0.87);
        items.SO = typed(trial.friction_slope(critical_depth(trial) * ratio), 4);
        break;
    }
    case Bed::adverse: items.SO = typed(-random.log_uniform(1e-4, 3e-2), 3); break;
    case Bed::horizontal: items.SO = Typed{"0", 0}; break;
    }
    if (items.SO.value > 0.15F)
        return false;

    const Channel channel = problem.channel();
    drawn.Yc = critical_depth(channel);
    drawn.Yn = normal_depth(channel);
    if (bed == Bed::mild)
        return drawn.Yn && *drawn.Yn > 1.05 * drawn.Yc;
    if (bed == Bed::steep)
        return drawn.Yn && *drawn.Yn < 0.95 * drawn.Yc;
    return !drawn.Yn;
}

/// The starting depth, kept clear of the critical depth (unless it starts there) and of the normal depth.
std::optional<double> draw_start(Random& random, Start start, const Drawn& drawn) {
    const double Yc = drawn.Yc;
    const double Yn = drawn.Yn.value_or(0);
    double Y = 0;
    switch (start) {
    case Start::above: Y = std::max(Yc, Yn) * random.log_uniform(1.03, 2.5); break;
    case Start::near_normal: Y = Yn + (Yc - Yn) * random.log_uniform(3e-4, 0.9); break;
    case Start::between: Y = Yc + (Yn - Yc) * random.uniform(0.05, 0.9); break;
    case Start::below: Y = std::min(Yc, drawn.Yn.value_or(Yc)) * random.uniform(0.25, 0.97); break;
    case Start::critical: return Yc;
    }
    if (std::abs(Y - Yc) < sound_margin * Yc || (drawn.Yn && std::abs(Y - Yn) < 1e-4 * Yn))
        return std::nullopt;
    return Y;
}

/// The depth at which a sound profile from Y0 may end, short of the depth `limit` that it approaches. A profile
/// stops where it turns critical, so it must keep clear of a limit that is a stop; it may come as near as it
/// will to one that it only approaches.
std::optional<double> sound_end(Random& random, double Y0, double limit, bool stops) {
    if (limit == 0)
        return Y0 * random.uniform(0.3, 0.9);
    if (!std::isfinite(limit))
        return Y0 * random.uniform(1.1, 2.5);
    if (!stops)
        return limit + (Y0 - limit) * random.log_uniform(1e-3, 0.9);
    const double least = sound_margin * limit / std::abs(Y0 - limit);
    if (least > 0.9)
        return std::nullopt;
    return limit + (Y0 - limit) * random.uniform(std::max(least, 1e-3), 0.9);
}

/// How the last steps end: the last station, relative to the march, and the end typed.
struct Stepping {
    long steps;       ///< output steps before the last station
    double last_part; ///< of a step, taken to the last station
    double past;      ///< of a step, by which the last station lies past the target
};

Stepping draw_stepping(Random& random, const ProgramSpec& program, Kind kind) {
    const bool shortened = program.ending == Ending::shortened || program.ending == Ending::to_the_end;
    Stepping stepping{
        .steps = random.whole(1, 150) - 1, .last_part = shortened ? random.uniform(0.1, 1) : 1, .past = 0};
    if (kind == Kind::near_critical)
        stepping.past = (random.chance(0.6) ? 1 : -1) * random.log_uniform(1e-5, 0.95) * stepping.last_part;
    else
        stepping.past = -random.uniform(0, 0.2) * stepping.last_part;
    return stepping;
}

/// The step and the end for a march from `from` whose last station lies at target + past steps.
void place_stations(Random& random, const ProgramSpec& program, const Stepping& stepping, double target,
                    Items& items) {
    const double from = static_cast<double>(items.from.value);
    const double steps = static_cast<double>(stepping.steps);
    const double reach = target - from;
    items.step = typed(reach / (steps + stepping.last_part - stepping.past), 6);
    const double step = static_cast<double>(items.step.value);

    double end_in_steps = steps + 1;
    switch (program.ending) {
    case Ending::whole: end_in_steps -= random.chance(0.2) ? 0 : random.uniform(0.05, 0.95); break;
    case Ending::shortened:
    case Ending::to_the_end: end_in_steps = steps + stepping.last_part; break;
    case Ending::fitting:
        end_in_steps += program.allowance > 0.1F ? random.uniform(-0.45, 0.45) : random.uniform(0.05, 0.9);
        break;
    case Ending::fixed_steps: {
        const long Nsetp = random.whole(1, 16);
        items.extra = Typed{std::to_string(Nsetp), static_cast<float>(Nsetp)};
        end_in_steps += random.uniform(0.01, 0.9) / static_cast<double>(Nsetp);
        break;
    }
    }
    items.to = typed(from + end_in_steps * step, 7);
    if (program.name == "PROFRK2")
        items.extra = typed(std::abs(step) * random.log_uniform(0.005, 0.3), 3);
}

bool fits_the_fields(const ProgramSpec& program, const Items& items, double farthest) {
    const std::vector<float> stations = row_stations(program, items);
    double widest = std::abs(farthest);
    for (const float x : stations)
        widest = std::max(widest, std::abs(static_cast<double>(x)));
    const double step = std::abs(static_cast<double>(items.step.value));
    return widest < widest_station && step >= 1e-3 && step >= 1e-5 * widest && stations.size() <= 400;
}

/// A taper from the section of the channel drawn at x = 0 to one up to a quarter wider or narrower at the end,
/// and its stations placed again for its own profile. The taper's length is that of the march, so the end is
/// placed anew until it stands where the taper's profile asks.
bool taper_stations(Random& random, Kind kind, const Stepping& stepping, Drawn& drawn) {
    Case& problem = drawn.problem;
    Items& items = problem.items;
    items.B2 = typed(static_cast<double>(items.B.value) * random.uniform(0.75, 1.25), 4);
    items.FM2 =
        items.FM.value == 0 ? items.FM : typed(static_cast<double>(items.FM.value) * random.uniform(0.75, 1.25), 3);
    const double x0 = static_cast<double>(items.from.value);
    const double Y0 = static_cast<double>(items.start.value);
    const double share = random.uniform(0.3, 0.9);
    for (int round = 0; round < 3; ++round) {
        const double reach = std::abs(static_cast<double>(items.to.value) - x0);
        const TaperProfile profile(problem.taper(), x0, Y0, static_cast<double>(items.step.value), 2 * reach);
        if (!profile.sound())
            return false;
        const std::optional<double> critical = profile.critical_station();
        if (kind == Kind::near_critical && !critical)
            return false;
        if (!critical)
            return true;
        const double target = kind == Kind::near_critical ? *critical : x0 + share * (*critical - x0);
        const Random kept = random;
        place_stations(random, *problem.program, stepping, target, items);
        random = kept;
    }
    return true;
}

/// A profile in x: a start, a way, and stations that end near the critical station or well short of any end.
bool draw_profile(Random& random, const Regime& regime, Kind kind, Drawn& drawn) {
    Case& problem = drawn.problem;
    Items& items = problem.items;
    const std::optional<double> Y0 = draw_start(random, regime.start, drawn);
    if (!Y0)
        return false;
    items.start = typed(*Y0, 6);
    // The section of a taper follows x itself, so TAPERPRO starts at x = 0.
    const bool tapers = problem.program->tapers();
    items.from = random.chance(0.5) || tapers ? Typed{"0", 0} : typed(random.uniform(-3000, 3000), 5);

    const Channel channel = problem.channel();
    const double Y_start = static_cast<double>(items.start.value);
    const double x0 = static_cast<double>(items.from.value);
    const double way = regime.forward ? 1 : -1;
    const double limit = depth_approached(channel, Y_start, way);
    if (kind == Kind::near_critical && limit != drawn.Yc)
        return false;
    double target = 0;
    if (kind == Kind::near_critical) {
        target = x0 + distance(channel, Y_start, drawn.Yc);
    } else {
        const std::optional<double> Y_end = sound_end(random, Y_start, limit, limit == drawn.Yc);
        if (!Y_end)
            return false;
        target = x0 + distance(channel, Y_start, *Y_end);
    }
    if (!std::isfinite(target) || (target - x0) * way <= 0 || std::abs(target) > widest_station)
        return false;
    const Stepping stepping = draw_stepping(random, *problem.program, kind);
    place_stations(random, *problem.program, stepping, target, items);
    if (tapers && !taper_stations(random, kind, stepping, drawn))
        return false;
    return fits_the_fields(*problem.program, items, static_cast<double>(items.to.value));
}

/// A profile in Y for DEPTHSTP: the rows step the depth, and the normal depth, which no profile reaches, plays the
/// part of the critical station.
bool draw_depths(Random& random, const Regime& regime, Kind kind, Drawn& drawn) {
    Case& problem = drawn.problem;
    Items& items = problem.items;
    const std::optional<double> Y0 = draw_start(random, regime.start, drawn);
    if (!Y0)
        return false;
    const bool at_critical = regime.start == Start::critical;
    items.from = typed(*Y0, 6);
    items.start = at_critical || random.chance(0.5) ? Typed{"0", 0} : typed(random.uniform(-3000, 3000), 5);

    const Channel channel = problem.channel();
    const double Y_start = static_cast<double>(items.from.value);
    const double way = regime.forward ? 1 : -1;
    double limit = way > 0 ? INFINITY : 0;
    if (drawn.Yn && (*drawn.Yn - Y_start) * way > 0)
        limit = *drawn.Yn;
    double target = 0;
    if (kind == Kind::near_critical) {
        if (limit != drawn.Yn)
            return false;
        target = limit;
    } else {
        const std::optional<double> Y_end = sound_end(random, Y_start, limit, true);
        if (!Y_end)
            return false;
        target = *Y_end;
    }
    if ((target - drawn.Yc) * (Y_start - drawn.Yc) < 0 && !at_critical)
        return false; // no row is to cross the critical depth, where x turns back
    const Stepping stepping = draw_stepping(random, *problem.program, kind);
    place_stations(random, *problem.program, stepping, target, items);
    const double x_end =
        static_cast<double>(items.start.value) +
        distance(channel, Y_start, kind == Kind::near_critical ? limit * (1 - 1e-6 * way) : target);
    return std::isfinite(x_end) && items.to.value > 0 && fits_the_fields(*problem.program, items, x_end) &&
           std::abs(static_cast<double>(items.to.value)) < widest_station;
}

} // namespace

Channel Case::channel() const {
    const auto wide = [](const Typed& item) { return static_cast<double>(item.value); };
    return {.b = wide(items.B),
            .m = wide(items.FM),
            .n = wide(items.FN),
            .So = wide(items.SO),
            .Q = wide(items.Q),
            .g = wide(items.g),
            .CM = static_cast<double>(static_cast<float>(CM))};
}

namespace {

/// The programs that solve one problem after another keep the step of their integrator, and whatever else they
/// keep, from one to the next; so a third of their problems come second in their run, after a sound one.
Case with_first_problem(Case problem, std::uint64_t seed) {
    static const std::map<std::string, std::string> first_problems{
        {"BACKWATR", "6 1e-4 -1000 12 500 .025 .0013 15 0 5000 0 32.2\n1\n"},
        {"PROFES", "6 1e-6 100 1.2 400 .014 .001 10 1.5 0 400\n"},
        {"PROFOLD", "6 1e-6 40 2.5 150 .013 .02 6 0 0 200\n"},
    };
    const auto first = first_problems.find(problem.program->name);
    Random random(seed ^ 0x5eed5eed5eed5eedULL);
    if (first == first_problems.end() || !random.chance(1.0 / 3))
        return problem;
    problem.first_problem = first->second;
    problem.first_rows = row_stations(*problem.program, *items_of(*problem.program, first->second)).size();
    return problem;
}

} // namespace

std::string Case::input() const { return first_problem + input_line(*program, items); }

Taper Case::taper() const {
    const auto wide = [](const Typed& item) { return static_cast<double>(item.value); };
    return {.flow = channel(),
            .b1 = wide(items.B),
            .m1 = wide(items.FM),
            .b2 = wide(items.B2),
            .m2 = wide(items.FM2),
            .L = std::abs(wide(items.to) - wide(items.from))};
}

std::optional<Case> make_case(const ProgramSpec& program, Kind kind, std::uint64_t seed) {
    Random random(seed);
    const bool depths = program.steps_depth();
    const std::span<const Regime> regimes =
        depths ? (kind == Kind::near_critical ? std::span<const Regime>(depths_towards_normal)
                                              : std::span<const Regime>(depths_away))
               : (kind == Kind::near_critical || random.chance(0.4) ? std::span<const Regime>(towards_critical)
                                                                    : std::span<const Regime>(away_from_critical));
    const Regime& regime = random.pick(regimes);

    for (int attempt = 0; attempt < 200; ++attempt) {
        Drawn drawn;
        Case& problem = drawn.problem;
        problem.program = &program;
        problem.kind = kind;
        problem.regime = regime.name;
        problem.forward = regime.forward;
        problem.english = program.in_feet() || random.chance(0.5);
        problem.CM = problem.english ? program.CM_english : 1.0;
        problem.items.g = problem.english ? Typed{"32.2", 32.2F} : Typed{"9.81", 9.81F};
        problem.items.TOL = typed(random.log_uniform(1e-7, 1e-2), 2);
        if (!draw_channel(random, regime.bed, drawn))
            continue;
        if (depths ? draw_depths(random, regime, kind, drawn) : draw_profile(random, regime, kind, drawn))
            return with_first_problem(problem, seed);
    }
    return std::nullopt;
}

} // namespace thalweg::sweep
