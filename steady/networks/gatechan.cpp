// GATECHAN: a short channel from a reservoir divides into long branches, some with a gate at their start.
// The user chooses which of the variables are unknown.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/root_checks.hpp"
#include "hydraulics/sluice_gate.hpp"
#include "hydraulics/unit_system.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>
#include <array>

namespace thalweg {
namespace {

constexpr int most_channels = 9; // a symbol has one digit
constexpr int most_gates = 5;
constexpr real steep_slope = 0.008F;

/// The places of a channel's variables. A circle has D in the place of b, and no m; n is the last in either.
/// Channel 1 has the reservoir level H in the place of S.
enum Place { S, Q, Y, b, m };

struct Branch {
    int number = 0;
    bool circular = false;
    std::vector<real> V{};
    real K = 0;         ///< loss coefficient of its entrance or gate
    real dz = 0;        ///< rise of its bed above that of channel 1
    bool steep = false; ///< then its depth is critical, otherwise normal
    real YG = 0;        ///< depth of the jet below its gate; 0 without a gate

    std::string_view letters() const { return circular ? "SQYDn" : "SQYbmn"; }
    std::string_view label(std::size_t place) const {
        return number == 1 && place == S ? "H" : letters().substr(place, 1);
    }
    std::string symbol(std::size_t place) const { return sentence({label(place), number}); }

    bool gated() const { return YG > 0; }
    real n() const { return V.back(); }
    FlowArea at(real depth) const { return Section{circular, V[b], circular ? 0 : V[m]}.at(depth); }
    FlowArea water() const { return at(V[Y]); }
};

struct Settings {
    UnitSystem units{};
    int NC = 0;
    int NGATE = 0;
    int IN = 0;
    int IOUT = 0;

    bool interactive() const { return IN == 0 || IN == keyboard; }
};

/// One of the variables that the user has named.
struct Unknown {
    Branch* branch;
    std::size_t place;

    real& value() const { return branch->V[place]; }
    bool operator==(const Unknown&) const = default;
};

// ---- The data ----

Settings ask_settings() {
    Settings settings;
    int IUNITS{};
    ask(" Give: (1) 1=ES, 2=SI; (2) No. channels; (3) No. gates (4) IN-unit; (5) OUT-unit", //
        IUNITS, settings.NC, settings.NGATE, settings.IN, settings.IOUT);
    require_within("No. channels", settings.NC, 2, most_channels);
    require_within("No. gates", settings.NGATE, 0, std::min(most_gates, settings.NC - 1));
    settings.units = IUNITS == 2 ? SI : ES;
    return settings;
}

std::vector<Branch> read_shapes(const Settings& settings) {
    if (settings.interactive())
        say(" For each channel give 1 = trap., or 2 = cir.");
    std::vector<Branch> branches;
    int type{}; // a slash keeps the type of the channel before
    for (int number = 1; number <= settings.NC; ++number) {
        if (settings.interactive())
            write(screen, "' Channel #',I2,' = ',$", number);
        read(settings.IN, type);
        require_within(sentence({"the type of channel ", number}), type, 1, 2);
        Branch& branch = branches.emplace_back(Branch{.number = number, .circular = type == 2});
        branch.V.resize(branch.letters().size());
    }
    return branches;
}

void ask_variables(Branch& branch) {
    write(screen, "' Give variables for Channel',I2", branch.number);
    for (std::size_t place = 0; place < branch.V.size(); ++place) {
        write(screen, "5X,A1,' = ',$", branch.label(place));
        read(keyboard, branch.V[place]);
    }
    write(screen, "' Loss Coef =',$");
    read(keyboard, branch.K);
    if (branch.number > 1) {
        write(screen, "' Change in bottom position =',$");
        read(keyboard, branch.dz);
    }
}

void read_variables(const Settings& settings, Branch& branch) {
    if (settings.interactive())
        ask_variables(branch);
    else if (branch.number == 1)
        read(settings.IN, branch.V, branch.K);
    else
        read(settings.IN, branch.V, branch.K, branch.dz);
    branch.steep = branch.number > 1 && branch.V[S] > steep_slope;

    require_not_negative(branch.symbol(S), branch.V[S]);
    require_positive(branch.symbol(Q), branch.V[Q]); // the uniform flow runs downstream
    require_not_negative(branch.symbol(branch.V.size() - 1), branch.n());
    if (branch.circular)
        require_positive(branch.symbol(b), branch.V[b]);
    else
        require_section(branch.symbol(b), branch.symbol(m), Trapezoid{branch.V[b], branch.V[m]});
    require_depth(branch.symbol(Y), branch.water());
}

void read_gates(const Settings& settings, std::span<Branch> branches) {
    if (settings.interactive())
        say(" Give pairs of values: channel no. and depth downs. from gate(s)");
    ListReader list(settings.IN);
    int previous = 1;
    for (int k = 1; k <= settings.NGATE; ++k) {
        int GCH{};
        real YG{};
        list.take(GCH, YG);
        require(GCH > previous && GCH <= settings.NC, "the channel numbers of the gates must increase within 2 to ",
                settings.NC, ", but that of gate ", k, " is ", GCH);
        Branch& branch = branches[GCH - 1];
        require(!branch.circular, "channel ", GCH, " is circular, and cannot have a gate");
        require_depth(sentence({"the depth below gate ", k}), branch.at(YG));
        branch.YG = YG;
        previous = GCH;
    }
}

Unknown named_by(std::string_view symbol, std::span<Branch> branches) {
    for (Branch& branch : branches) {
        const std::size_t place = branch.letters().find(symbol[0]);
        if (symbol[1] == '0' + branch.number && place != std::string_view::npos)
            return {&branch, place};
    }
    say(" Do not have ", symbol, " as a variable");
    stop_after_failure();
}

/// The symbols stand in fixed columns, three to each.
std::vector<Unknown> read_unknowns(const Settings& settings, std::span<Branch> branches) {
    const std::size_t NUNK = 2 * branches.size();
    if (settings.interactive())
        say(" Give symbols for", NUNK, " Unknowns, i.e. Y1 Q1 b2 etc.");
    std::string line = read_line(settings.IN);
    line.resize(3 * NUNK, ' ');

    std::vector<Unknown> unknowns;
    for (std::size_t k = 0; k < NUNK; ++k) {
        const std::string symbol = line.substr(3 * k, 2);
        const Unknown unknown = named_by(symbol, branches);
        require(std::ranges::count(unknowns, unknown) == 0, "the unknown ", symbol, " is named twice");
        unknowns.push_back(unknown);
    }
    return unknowns;
}

/// Shows the positions of the unknowns among the variables of all channels, counted from 1.
void show_positions(std::span<const Unknown> unknowns, std::span<const Branch> branches) {
    std::vector<std::size_t> IV;
    for (const auto [branch, place] : unknowns) {
        IV.push_back(place + 1);
        for (const Branch& earlier : branches.first(branch->number - 1))
            IV.back() += earlier.V.size();
    }
    say(" IU=", IV.size());
    say(" IV=", IV);
}

// ---- The equations ----

real junction_energy(std::span<const Branch> branches, real g) {
    return branches[0].water().specific_energy(branches[0].V[Q], g);
}

/// The head above its bed that a channel needs at its start.
real entrance_head(const Branch& branch, real g) {
    return branch.gated() ? energy_above_gate(branch.at(branch.YG), branch.V[Q], g, branch.K)
                          : branch.water().reservoir_level(branch.V[Q], g, branch.K);
}

/// Critical or uniform flow. Manning's formula is multiplied by n, which may be unknown.
real depth_residual(const Branch& branch, const UnitSystem& units) {
    return branch.steep ? branch.water().critical_residual(branch.V[Q], units.g)
                        : branch.n() * branch.V[Q] - branch.water().uniform_discharge(1, branch.V[S], units.CM);
}

void residuals(std::span<const Branch> branches, const UnitSystem& units, std::span<real> F) {
    const real E1 = junction_energy(branches, units.g);
    F[0] = branches[0].V[S] - entrance_head(branches[0], units.g);
    F[1] = branches[0].V[Q];
    for (std::size_t i = 1; i < branches.size(); ++i) {
        F[1] -= branches[i].V[Q];
        F[2 * i] = E1 - entrance_head(branches[i], units.g) - branches[i].dz;
        F[2 * i + 1] = depth_residual(branches[i], units);
    }
}

/// Each head must hold within 5 % of H, continuity within 5 % of Q1, and the depth of each further channel within
/// 5 % of the terms of its equation. Q and Y of every channel must be above 0.
void judge_solution(std::span<const Branch> branches, const UnitSystem& units) {
    std::vector<real> F(2 * branches.size());
    residuals(branches, units, F);
    const real H = branches[0].V[S];
    std::vector<Balance<real>> equations{{F[0], H}, {F[1], branches[0].V[Q]}};
    std::vector<std::string> names;
    for (const Branch& branch : branches)
        names.insert(names.end(), {branch.symbol(Q), branch.symbol(Y)});
    std::vector<FlowingUnknown<real>> unknowns;
    for (std::size_t i = 0; i < branches.size(); ++i) {
        const Branch& branch = branches[i];
        unknowns.insert(unknowns.end(), {{names[2 * i], branch.V[Q]}, {names[2 * i + 1], branch.V[Y]}});
        if (i == 0)
            continue;
        const real depth_size =
            branch.steep ? cube(branch.water().A) : branch.water().uniform_discharge(1, branch.V[S], units.CM);
        equations.insert(equations.end(), {{F[2 * i], H}, {F[2 * i + 1], depth_size}});
    }
    judge_root<real>(unknowns, equations, {.tolerance = far_from_root});
}

void solve(std::span<const Branch> branches, std::span<const Unknown> unknowns, const UnitSystem& units) {
    std::vector<real> X;
    for (const Unknown& unknown : unknowns)
        X.push_back(unknown.value());
    const auto adopt = [&](std::span<const real> values) {
        for (std::size_t k = 0; k < values.size(); ++k)
            unknowns[k].value() = values[k];
    };
    const auto fun = [&](std::span<const real> values, std::span<real> F) {
        adopt(values);
        residuals(branches, units, F);
    };
    const auto trace = [](const Iteration& pass) { say(" Iteration=", pass.count, " SUM=", pass.correction); };
    const NewtonOptions options{.what = "the flow in the branches",
                                .tolerance = 0.0005F,
                                .limit = 20,
                                .on_failure =
                                    "the equations have no solution near the guesses: a depth most likely "
                                    "leaves its section, or an unknown enters no equation. Try other "
                                    "guesses, or choose other unknowns",
                                .after = trace};
    const Iteration outcome = newton(X, fun, options);
    adopt(X);
    if (outcome.settled)
        judge_solution(branches, units);

    for (const auto [branch, place] : unknowns) {
        const bool is_side_slope = place == m && !branch->circular;
        if (outcome.settled && branch->V[place] < 0 && !is_side_slope)
            warn(branch->symbol(place), " is negative: no real channel has this solution");
    }
}

/// The subcritical depth with the specific energy EG. The search comes from above, so it cannot find the other one.
real depth_above_gate(const Branch& branch, real EG, real g) {
    const auto G = [&](real y) { return EG - branch.at(y).specific_energy(branch.V[Q], g); };
    const auto trace = [](const Iteration& pass) { say(" NCT=", 2 + 2 * pass.count, "  DIF=", pass.correction); };
    real y = EG;
    const Iteration search =
        secant(y, G, {.what = "the depth above a gate", .tolerance = 1.0E-4F, .limit = 19, .after = trace});
    if (!search.settled)
        say(" Failed to converge with gates", search.correction);
    return y;
}

// ---- The results ----

/// `rises_before_gate` is the answer to the question on where Dz lies, which a slash keeps from one channel to the
/// next.
void write_results(int IOUT, Branch branch, int& rises_before_gate) {
    write(IOUT, "' For Channel',I2", branch.number);
    if (branch.gated() && std::abs(branch.dz) > 0.001F) {
        write(screen, "' Is Dz at gate for channel',I3,' give 0; if at beg. give   1'", branch.number);
        read(keyboard, rises_before_gate);
        if (rises_before_gate == 1)
            branch.V[Y] -= branch.dz;
    }
    for (std::size_t place = 0; place < branch.V.size(); ++place) {
        if (branch.label(place) == "S")
            write(IOUT, "' S =',F8.6", branch.V[place]);
        else
            write(IOUT, "1X,A1,' =',F8.3", branch.label(place), branch.V[place]);
    }
}

} // namespace

void gatechan_main() {
    const Settings settings = ask_settings();
    std::vector<Branch> branches = read_shapes(settings);
    for (Branch& branch : branches)
        read_variables(settings, branch);
    if (settings.NGATE > 0)
        read_gates(settings, branches);
    const std::vector<Unknown> unknowns = read_unknowns(settings, branches);
    show_positions(unknowns, branches);

    solve(branches, unknowns, settings.units);
    const real EG = junction_energy(branches, settings.units.g);
    for (Branch& branch : branches) {
        if (branch.gated())
            branch.V[Y] = depth_above_gate(branch, EG, settings.units.g);
    }

    int rises_before_gate = 0;
    for (const Branch& branch : branches)
        write_results(settings.IOUT, branch, rises_before_gate);
}

} // namespace thalweg
