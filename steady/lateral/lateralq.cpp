// LATERALQ: the discharge that a reservoir delivers to two channels in a row, with a zone of lateral inflow
// between.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/lateral_flow.hpp"
#include "hydraulics/profile_depth.hpp"
#include "hydraulics/root_checks.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {
namespace {

/// Where the data come from and where the results go.
struct Streams {
    int in = keyboard;
    int out = screen;

    /// Data in a file are read without their prompts.
    void prompt(std::string_view text) const {
        if (in == keyboard)
            say(text);
    }

    /// Results in a file are also shown.
    std::vector<int> outputs() const { return out == screen ? std::vector{screen} : std::vector{screen, out}; }
};

std::string read_file_name(int unit) {
    constexpr std::size_t longest = 20;
    const std::string name(trimmed(read_line(unit).substr(0, longest)));
    require(!name.empty(), "the name of the file is blank");
    return name;
}

struct Canal {
    Bed bed{};
    Trapezoid section{};
    real length = 0;
};

/// The condition at the downstream end, IBC; with any other code the depth there is Y3.
constexpr int flume_depth_given = 1;
constexpr int flume_critical = 2;

struct System {
    real TOL = 0; ///< accuracy of the integrator
    real ERR = 0; ///< tolerance of the Newton iteration
    Canal first{};
    Canal second{};
    real B3 = 0;  ///< width of the rectangular flume below the second channel
    real FLT = 0; ///< length of the zone of inflow
    real SOT = 0; ///< its bed slope
    real H = 0;   ///< reservoir level above the bed of the entrance
    real QSS = 0; ///< inflow for each unit of length
    real G = 0;
    real KL = 0; ///< loss coefficient at the flume
    real KE = 0; ///< loss coefficient of the entrance
    real Y3 = 0;
    real Uq = 0;    ///< velocity of the inflow
    real ANGLE = 0; ///< its angle to the channel, in degrees
    int IQT = 0;    ///< form of the lateral term
    int IBC = 0;

    void read_from(int unit);
    void check() const;

    real zone_start() const { return first.length; }
    real zone_end() const { return first.length + FLT; }
    real end() const { return zone_end() + second.length; }

    /// QE, when the reservoir delivers Q.
    real leaving(real Q) const { return Q + QSS * FLT; }

    InflowReach zone(real Q) const;
    real carry(real Q, real Y, Step step, const OdeSettings& settings) const;
    real entrance_depth(real Q, real Y2) const;
    real end_residual(real Q, real Y2) const;
};

void System::read_from(int unit) {
    read(unit, TOL, ERR, first.bed.n, first.bed.So, first.section.b, first.section.m, first.length, second.bed.n,
         second.bed.So, second.section.b, second.section.m, second.length, B3, FLT, SOT, H, QSS, G, KL, KE, Y3, Uq,
         ANGLE, IQT, IBC);
    first.bed.units = second.bed.units = units_from_gravity(G);
}

void System::check() const {
    require_positive("G", G);
    require_positive("TOL", TOL);
    require_not_negative("FN1", first.bed.n);
    require_section("B1", "FM1", first.section);
    require_not_negative("FL1", first.length);
    require_not_negative("FN2", second.bed.n);
    require_section("B2", "FM2", second.section);
    require_not_negative("FL2", second.length);
    require_positive("FLT", FLT);
    require_positive("H", H);
    if (IBC == flume_depth_given || IBC == flume_critical)
        require_positive("B3", B3);
    if (IBC != flume_critical)
        require_positive("Y3", Y3);
}

InflowReach System::zone(real Q) const {
    LateralTerm lateral{.q = QSS};
    if (IQT == 2)
        lateral.weight = 1.5F;
    if (IQT == 3)
        lateral.U = along_channel(Uq, ANGLE);
    const Bed bed{(first.bed.n + second.bed.n) / 2, SOT, first.bed.units};
    return {{Taper::between(first.section, second.section, FLT), bed}, {Q, QSS}, lateral, zone_start()};
}

/// Carries the depth Y over a step. dY/dx jumps at the ends of the zone, so each reach is integrated by itself.
real System::carry(real Q, real Y, Step step, const OdeSettings& settings) const {
    split_step(step, std::array{zone_start(), zone_end()}, [&](real x1, real x2) {
        if (std::max(x1, x2) <= zone_start())
            Y = InflowReach{{Taper{first.section}, first.bed}, {Q}}.carry(Y, x1, x2, settings);
        else if (std::min(x1, x2) >= zone_end())
            Y = InflowReach{{Taper{second.section}, second.bed}, {leaving(Q)}}.carry(Y, x1, x2, settings);
        else
            Y = zone(Q).carry(Y, x1, x2, settings);
    });
    return Y;
}

/// The end condition may hold the depth close to the critical depth, where the profile bends sharply. Begun with a
/// step proposed by some other profile, the integrator may then take a long first step whose error it misjudges.
OdeSettings starting_afresh(OdeSettings settings) {
    settings.nfirst = true;
    return settings;
}

/// The depth at x = 0 of the profile that ends with Y2.
real System::entrance_depth(real Q, real Y2) const {
    constexpr int parts = 10;
    const OdeSettings settings{.err = TOL, .h1 = -0.05F, .hmin = 0.001F};
    const auto station = [&](int i) { return std::lerp(zone_end(), zone_start(), static_cast<real>(i) / parts); };

    real Y = carry(Q, Y2, {end(), zone_end()}, starting_afresh(settings));
    for (int i = 0; i < parts; ++i)
        Y = carry(Q, Y, {station(i), station(i + 1)}, settings);
    return carry(Q, Y, {zone_start(), 0}, settings);
}

real System::end_residual(real Q, real Y2) const {
    const real QE = leaving(Q);
    const real E2 = second.section.at(Y2).specific_energy(QE, G);
    switch (IBC) {
    case flume_depth_given: return E2 - Trapezoid{.b = B3}.at(Y3).reservoir_level(QE, G, KL);
    case flume_critical: return E2 - (1 + (1 + KL) / 2) * rectangle_critical_depth(QE / B3, G);
    default: return Y2 - Y3;
    }
}

/// Solves for X = (Q, Y1, Y2).
void solve(const System& system, std::span<real> X) {
    const real &Q = X[0], &Y1 = X[1], &Y2 = X[2];
    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        F[0] = system.H - system.first.section.at(Y1).reservoir_level(Q, system.G, system.KE);
        F[1] = Y1 - system.entrance_depth(Q, Y2);
        F[2] = system.end_residual(Q, Y2);
    };
    real QE = 0; // before the correction
    const auto show_residuals = [&](int /*NCT*/, std::span<const real> F) {
        QE = system.leaving(Q);
        write(screen, "' Unknowns',5F12.5", X);
        write(screen, "' Equations ',5F12.5", F);
    };
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT=',I2,F12.2,4F10.4", pass.count, pass.correction, X, QE);
    };
    const Iteration outcome =
        newton(X, fun,
               {.what = "the flow from the reservoir",
                .tolerance = system.ERR,
                .on_failure = "the guesses lead nowhere: the profile from Y2 most likely turns critical. Try a Q "
                              "nearer the answer or a larger Y2",
                .solver = eliminate,
                .on_residuals = show_residuals,
                .after = trace});
    bool sound = true;
    if (outcome.settled) { // each equation within 5 % of H; a negative discharge has its own warning
        std::array<real, 3> F{};
        fun(X, F);
        sound = Q < 0 || judge_root<real>({{"Q", Q}, {"Y1", Y1}, {"Y2", Y2}},
                                          {{F[0], system.H}, {F[1], system.H}, {F[2], system.H}},
                                          {.tolerance = far_from_root});
    }
    if (sound)
        warn_of_false_root("channel 1", system.first.section.at(Y1), Q, system.G);
}

/// The profile from the downstream end to the entrance or a little beyond it, ten times as dense in the zone.
void write_profile(const System& system, real Q, real Y2, real DELX, const Streams& streams) {
    whole_steps(system.end() + 9 * system.FLT, DELX, "Del x"); // refuses an endless table
    const auto row = [units = streams.outputs()](real x, real Y) {
        for (const int unit : units)
            write(unit, "2F10.4", x, Y);
    };
    const real fine = DELX / 10;
    real x = system.end();
    real Y = Y2;
    auto exact_x = static_cast<double>(x); // so that the rounding of the stations does not add up
    row(x, Y);
    do {
        const bool in_zone = x > system.zone_start() + station_slack * fine && x <= system.zone_end() + 0.1F;
        exact_x -= static_cast<double>(in_zone ? fine : DELX);
        const Step step{x, static_cast<real>(exact_x)};
        const OdeSettings settings{.err = system.TOL, .h1 = -0.01F, .hmin = 1.0E-5F};
        Y = system.carry(Q, Y, step, x == system.end() ? starting_afresh(settings) : settings);
        x = step.to;
        row(x, Y);
    } while (x > 0.01F);
}

} // namespace

void lateralq_main() {
    int input_unit{}, output_unit{};
    ask(" Give INPUT and OUTPUT unit numbers", input_unit, output_unit);
    Streams streams;
    if (input_unit != 0 && input_unit != keyboard) {
        say(" Give name of INPUT file");
        streams.in = data_unit;
        open_input(streams.in, read_file_name(keyboard));
    }

    System system;
    streams.prompt(
        " GIVE:TOL,ERR,FN1,SO1,B1,FM1,FL1,FN2,SO2,B2,FM2,FL2,B3,FLT,SOT,H,QSS,G,KL,KE,Y3,Uq,ANGLE,IQT,IBC");
    system.read_from(streams.in);
    system.check();
    if (output_unit != 0 && output_unit != screen) {
        streams.prompt(" Give filename for output");
        streams.out = results_unit;
        open_output(streams.out, read_file_name(streams.in));
    }

    std::array<real, 3> X{};
    const real &Q = X[0], &Y1 = X[1], &Y2 = X[2];
    streams.prompt(" GIVE guess for: Q,Y1,Y2");
    read(streams.in, X);
    require_positive("Q", Q); // the equations hold for flow downstream only
    require_depth("Y1", system.first.section.at(Y1));
    require_depth("Y2", system.second.section.at(Y2));

    solve(system, X);
    for (const int unit : streams.outputs())
        write(unit, "' Q =',F10.2,' Y1 =',F10.2,' Y2 =',F10.2,' QE =',F10.2", Q, Y1, Y2, system.leaving(Q));

    real DELX{};
    streams.prompt(" Give Del x for sol. of x Y values");
    read(streams.in, DELX);
    if (DELX >= 0.01F)
        write_profile(system, Q, Y2, DELX, streams);
}

} // namespace thalweg
