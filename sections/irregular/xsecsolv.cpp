// XSECSOLV: uniform flow, energy, momentum, critical flow and reservoir entrances in a surveyed section, each
// solved for the unknowns that the user names.
#include "hydraulics/unit_system.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"
#include "sections/irregular/section_record.hpp"

#include <algorithm>
#include <array>
#include <span>

namespace thalweg {
namespace {

constexpr int most_passes = 15;

/// The variables of all the problems.
struct Flow {
    real Y = 0;
    real Q = 0;
    real n = 0;
    real S = 0; ///< bed slope
    real E = 0; ///< specific energy, or the level H of a reservoir
    real K = 0; ///< loss coefficient
    real M = 0; ///< momentum function

    real& operator[](char symbol) {
        switch (symbol) {
        case 'Y': return Y;
        case 'Q': return Q;
        case 'n': return n;
        case 'S': return S;
        case 'K': return K;
        case 'M': return M;
        default: return E;
        }
    }
};

// ---- The equations, each as a residual ----

using Equation = real (*)(const Flow& flow, const FlowArea& water, const UnitSystem& units);

real uniform(const Flow& flow, const FlowArea& water, const UnitSystem& units) {
    return flow.n * flow.Q - water.uniform_discharge(1, flow.S, units.CM);
}

real energy(const Flow& flow, const FlowArea& water, const UnitSystem& units) {
    return flow.E - water.reservoir_level(flow.Q, units.g, flow.K);
}

real momentum(const Flow& flow, const FlowArea& water, const UnitSystem& units) {
    return flow.M - water.momentum(flow.Q, units.g);
}

real critical(const Flow& flow, const FlowArea& water, const UnitSystem& units) {
    return units.g * water.A * (1 - water.froude_squared(flow.Q, units.g));
}

real critical_energy(const Flow& flow, const FlowArea& water, const UnitSystem& /*units*/) {
    return flow.E - water.A / (2 * water.T) - flow.Y;
}

struct ProblemType {
    std::string_view name;
    std::string_view symbols;
    Equation first;
    Equation second = nullptr;
};

constexpr std::array<ProblemType, 7> problem_types{{{"UNIF", "YQnS", uniform},
                                                    {"ENER", "YQEK", energy},
                                                    {"MOME", "YQM", momentum},
                                                    {"CRIT", "YQ", critical},
                                                    {"CRI2", "YE", critical_energy},
                                                    {"E+UN", "YQHKnS", energy, uniform},
                                                    {"E+CR", "YQHK", energy, critical}}};

// ---- The dialogue ----

/// The numbers that the user gives for a problem. A slash keeps those of the problem before.
struct Choice {
    int type = 0;
    std::array<int, 2> unknowns{};
};

const ProblemType& ask_type(int& number) {
    say(" Give the number for the type of Problem");
    for (std::size_t i = 0; i < problem_types.size(); ++i)
        write(screen, "I3,' ',A4", i + 1, problem_types[i].name);
    read(keyboard, number);
    require_within("the type of problem", number, 1, std::ssize(problem_types));
    return problem_types[number - 1];
}

/// Returns the symbols of the unknowns.
std::string ask_unknowns(const ProblemType& type, std::array<int, 2>& chosen) {
    const std::span numbers = std::span(chosen).first(type.second == nullptr ? 1 : 2);
    write(screen, "' Give',A11,'for the unkn'", numbers.size() == 1 ? " 1 number  " : " 2 numbers ");
    for (std::size_t i = 0; i < type.symbols.size(); ++i)
        write(screen, "I3,'  ',A1", i + 1, type.symbols[i]);
    read(keyboard, numbers);

    std::string unknowns;
    for (const int number : numbers) {
        require_within("the number of an unknown", number, 1, std::ssize(type.symbols));
        require(!unknowns.ends_with(type.symbols[number - 1]), "the two unknowns must differ");
        unknowns += type.symbols[number - 1];
    }
    for (const std::string_view pair : {"nS", "HK"}) {
        require(!std::ranges::is_permutation(unknowns, pair), pair[0], " and ", pair[1],
                " cannot both be unknown: only one of the two equations holds them");
    }
    return unknowns;
}

void ask_values(std::string_view symbols, std::string_view unknowns, Flow& flow) {
    // Without Manning's formula, Q enters only as Q², which has no slope at 0: no search can start there.
    const bool only_Q_squared = symbols.find('n') == std::string_view::npos;
    say(" Provide values for known plus", " guess for unknown");
    for (const char symbol : symbols) {
        write(screen, "1X,A1,' = ',$", symbol);
        read(keyboard, flow[symbol]);
        const bool known = unknowns.find(symbol) == std::string_view::npos;
        if (symbol == 'Y' || (known && (symbol == 'n' || symbol == 'S')))
            require_positive({&symbol, 1}, flow[symbol]);
        if (symbol == 'S')
            require_not_negative("S", flow.S);
        if (symbol == 'Q' && !known && only_Q_squared)
            require(flow.Q != 0, "the guess for Q must be other than 0, since these equations hold only Q²");
    }
}

/// About six significant digits, but at most five decimals.
void write_value(char symbol, real value) {
    const long magnitude = whole_part(std::log10(std::max(std::abs(value + 0.1F), 1.0F)));
    const auto decimals = static_cast<int>(std::max(5 - magnitude, 0L));
    write(screen, "1X,A1,' =',A", symbol, fixed_field(static_cast<double>(value), 10, decimals));
}

// ---- The solution ----

// A bed slope is smaller than the tolerances that serve the other unknowns, and Manning's formula takes its root.
// So its correction d must leave it above 0.
real admitted_correction(char symbol, real x, real d) { return symbol == 'S' && d >= x ? 0.75F * x : d; }

// The tolerances are fixed lengths and discharges, of the size of a flume's answer: so each correction must also be
// small beside its unknown.
bool is_small_beside(real x, real d) { return std::abs(d) <= 0.005F * std::abs(x); }

/// What a correction of the unknown is measured against: the unknown itself, but 1 + K for a loss coefficient K,
/// which the equations hold only as the loss factor 1 + K, and which may well be 0.
real measure_of(char symbol, real x) { return symbol == 'K' ? 1 + x : x; }

// A loss coefficient may well be 0. Near it, an increment in proportion to K would not change the residuals.
Increment increment_of(char symbol, double relative) {
    return {.relative = relative, .floor = symbol == 'K' ? 0.001 : 0};
}

/// What to say where the search from the user's guesses ends on a value that is not finite. The table of levels
/// ends at the survey's highest point, and equations that hold only Q² are level near Q = 0.
std::string poor_guesses(const ProblemType& type, std::string_view unknowns) {
    const bool Y = unknowns.find('Y') != std::string_view::npos;
    const bool Q = unknowns.find('Q') != std::string_view::npos;
    const bool from_reservoir = type.symbols.find('H') != std::string_view::npos;
    std::string causes = Y ? "takes Y far above the survey or below the bed" : "";
    if (Q && type.symbols.find('n') == std::string_view::npos)
        causes += sentence({Y ? ", or " : "", "meets equations that hardly change with Q"});

    std::string text = unknowns.size() == 1
                           ? sentence({"the guess for ", unknowns, " leads nowhere"})
                           : sentence({"the guesses for ", unknowns[0], " and ", unknowns[1], " lead nowhere"});
    if (!causes.empty())
        text += sentence({": the search from ", unknowns.size() == 1 ? "it" : "them", " most likely ", causes});
    text += ". Guess ";
    for (const char unknown : unknowns) {
        if (unknown != unknowns.front())
            text += " and ";
        text += sentence({unknown, unknown == 'Y' && from_reservoir ? " below H" : " nearer the answer"});
    }
    return text;
}

/// fun(equation) is its residual for the present values of the variables.
using Residual = Callback<real(Equation)>;

/// A search that has run off writes its message with the last correction it had, and leaves no solution to show:
/// then these return false.
bool solve_one(const ProblemType& type, char unknown, Flow& flow, Residual fun) {
    const auto F = [&](real x) {
        flow[unknown] = x;
        return fun(type.first);
    };
    const auto converged = [&](real x, real d) {
        return std::abs(d) <= 0.005F && is_small_beside(measure_of(unknown, x), d);
    };

    real x = flow[unknown];
    const std::string poor_guess_note = poor_guesses(type, {&unknown, 1});
    const Iteration outcome =
        secant(x, F,
               {.what = sentence({"the search for ", unknown}),
                .limit = most_passes,
                .role = Role::problem,
                .on_failure = poor_guess_note,
                .increment = increment_of(unknown, 0.002),
                .adjust = [&](real at, real d) { return admitted_correction(unknown, at, d); },
                .converged = converged});
    flow[unknown] = x;
    if (!outcome.has_correction())
        say(" Failed to converge");
    else if (!outcome.settled)
        say(" Failed to converge", outcome.correction);
    return !outcome.diverged;
}

bool solve_two(const ProblemType& type, std::string_view unknowns, Flow& flow, Residual fun) {
    std::array X{flow[unknowns[0]], flow[unknowns[1]]};
    std::array<real, 2> last{};
    const auto store = [&] { std::tie(flow[unknowns[0]], flow[unknowns[1]]) = std::pair(X[0], X[1]); };
    const auto residuals = [&](std::span<const real>, std::span<real> F) {
        store();
        F[0] = fun(type.first);
        F[1] = fun(type.second);
    };
    const auto adjust = [&](std::span<real> d) {
        for (const int j : {0, 1})
            d[j] = admitted_correction(unknowns[j], X[j], d[j]);
        // A search that runs off keeps the last corrections that it could make.
        if (std::isfinite(d[0]) && std::isfinite(d[1]))
            std::ranges::copy(d, last.begin());
    };
    const auto small = [&](int j, real d) { return is_small_beside(measure_of(unknowns[j], X[j]), d); };
    const auto settled = [&](int j) { return is_settled(last[j], measure_of(unknowns[j], X[j])); };
    const auto converged = [&](std::span<const real> d) {
        return std::abs(d[0]) + std::abs(d[1]) <= 0.05F && small(0, d[0]) && small(1, d[1]);
    };

    const std::string what = sentence({"the search for ", unknowns[0], " and ", unknowns[1]});
    const std::string poor_guess_note = poor_guesses(type, unknowns);
    const Iteration outcome = newton(X, residuals,
                                     {.what = what,
                                      .limit = most_passes,
                                      .role = Role::problem,
                                      .on_failure = poor_guess_note,
                                      .on_singular = poor_guess_note,
                                      .solver = eliminate_with_exchanges,
                                      .increment_of = [&](int j) { return increment_of(unknowns[j], 0.005); },
                                      .adjust = adjust,
                                      .converged = converged});
    store();
    if (!outcome.has_correction()) {
        say(" Failed to converge");
        return false;
    }
    if (outcome.diverged) {
        say(" Failed to converge", last[1], last[0]);
        return false;
    }

    // Each unknown is judged by its own size: beside a discharge, any correction of a slope looks small.
    if (outcome.converged || (settled(0) && settled(1)))
        return true;
    say(" Failed to converge", last[1], last[0]);
    if (outcome.settled)
        warn(what, " has not settled. Do not rely on the figures.");
    return true;
}

void solve_problem(const LevelTable& section, const UnitSystem& units, Flow& flow, Choice& choice) {
    const ProblemType& type = ask_type(choice.type);
    const std::string unknowns = ask_unknowns(type, choice.unknowns);
    ask_values(type.symbols, unknowns, flow);

    const auto fun = [&](Equation equation) { return equation(flow, section.at(flow.Y), units); };
    const bool solved =
        unknowns.size() == 1 ? solve_one(type, unknowns[0], flow, fun) : solve_two(type, unknowns, flow, fun);
    if (!solved)
        return;
    if (flow.Y <= 0)
        warn("the search has ended at a depth that is not above 0, which is no solution. Try another guess.");
    else if (flow.Q < 0 && unknowns.find('Q') != std::string::npos && type.symbols.find('H') != std::string::npos)
        warn("the search has ended at a discharge back into the reservoir, which is no solution. Guess Y below H.");

    say(" Solution:");
    for (const char symbol : type.symbols)
        write_value(symbol, flow[symbol]);
}

} // namespace

void xsecsolv_main() {
    constexpr int same_channel = 1;
    constexpr int next_channel = 2;
    int system = 0;
    ask(" Are ES = 1, or SI=2 units used (Give 1 or 2)", system);

    Flow flow;
    Choice choice;
    int answer = 0;
    do {
        const LevelTable section = build_section_table(" No.    Depth      Area Perimeter   Top Width");
        do {
            solve_problem(section, system == 2 ? SI : ES, flow, choice);
            say(" Give: 0 stop, ", "1 another problem same channel, 2 dif. c.");
            read(keyboard, answer);
        } while (answer == same_channel);
    } while (answer == next_channel);
    stop();
}

} // namespace thalweg
