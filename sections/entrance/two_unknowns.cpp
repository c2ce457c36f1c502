#include "sections/entrance/two_unknowns.hpp"

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/root_checks.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>
#include <array>

namespace thalweg {
namespace {

constexpr char unused = ' '; // a circle has no m, but the other variables keep their numbers

/// The numbers of the variables that the user gives or guesses.
std::vector<int> choices_of(const VariableTable& table) {
    std::vector<int> choices;
    for (int i = 1; i <= table.number_of('Y'); ++i) {
        if (table.letter(i) != unused)
            choices.push_back(i);
    }
    return choices;
}

bool contains(const std::vector<int>& numbers, int number) { return std::ranges::count(numbers, number) > 0; }

/// Asks for the numbers of the two unknowns, which a slash keeps from the problem before, and for the values.
/// Gives the numbers of all the unknowns, in increasing order.
std::vector<int> ask_problem(VariableTable& table, std::array<int, 2>& chosen) {
    const std::vector<int> choices = choices_of(table);
    const int C = table.number_of('C');
    for (const int i : choices)
        write(screen, "I2,2X,A1", i, table.letter(i));

    auto& [first, second] = chosen;
    do {
        ask(sentence({" Give two numbers for 2 unknown variables", C != 0 ? " in addition to C" : ""}), first,
            second);
    } while (first == second || !contains(choices, first) || !contains(choices, second));
    std::vector<int> unknowns{std::min(first, second), std::max(first, second)};
    if (C != 0)
        unknowns.push_back(C);

    for (const int i : choices) {
        write(screen, "' Give ',A5,' for ',A1,' = ',$", contains(unknowns, i) ? "guess" : "value", table.letter(i));
        read(keyboard, table.vars[i]);
    }
    require_knowns(table, [&](int i) { return contains(choices, i) && !contains(unknowns, i); });
    // A known Q below 0 would run back into the reservoir, and at 0 every root of the equations is no flow.
    if (!contains(unknowns, table.number_of('Q'))) {
        require_not_negative("Q", table['Q']);
        require_positive("Q", table['Q']);
    }
    return unknowns;
}

/// Why the water of this root cannot be in the section; empty if it can.
std::string_view outside_section(const VariableTable& table, const std::vector<int>& unknowns) {
    const Section section = table.section();
    const real Y = table['Y'];
    if (contains(unknowns, 1) && section.b <= 0)
        return section.circular ? "D is not above 0" : "b is not above 0";
    if (Y <= 0)
        return "Y is not above 0";
    if (section.circular && Y >= section.b)
        return "Y is not below D";
    if (!section.circular && section.b + section.m * Y <= 0)
        return "b + m Y is not above 0";
    if (table['Q'] <= 0)
        return "Q is not above 0";
    return {};
}

// Both residuals of the channel shrink with the area, so the corrections can fall below the tolerance while Q and
// Y collapse towards 0, or in a section of negative area. A root must therefore hold its water in the section, and
// meet each equation within 0.1 % of the size of its terms: the entrance equation within 0.1 % of H.
void judge_solution(const VariableTable& table, const std::vector<int>& unknowns, std::span<const real> F,
                    std::span<const real> sizes) {
    std::vector<Balance<real>> equations;
    for (std::size_t i = 0; i < F.size(); ++i)
        equations.push_back({F[i], sizes[i]});
    const std::string_view outside = outside_section(table, unknowns);
    judge_root(outside.empty() ? fault_of_root<real>({}, equations, {.tolerance = 1.0E-3}) : std::string(outside));
}

/// What to say where the search from the user's guesses ends on "Singular matrix." or on a value that is not
/// finite. S, n and e stand only in the channel's equations: two of them leave the entrance equation with no
/// unknown.
std::string poor_guesses(const VariableTable& table, const std::vector<int>& unknowns) {
    const char first = table.letter(unknowns[0]);
    const char second = table.letter(unknowns[1]);
    const auto any_of = [&](std::string_view letters) {
        return letters.find(first) != std::string_view::npos || letters.find(second) != std::string_view::npos;
    };
    const auto both_of = [&](std::string_view letters) {
        return letters.find(first) != std::string_view::npos && letters.find(second) != std::string_view::npos;
    };
    if (both_of("Sne"))
        return sentence({"the entrance equation holds neither ", first, " nor ", second,
                         ", so they cannot both be unknown: choose another pair"});

    // Both residuals of the channel take powers or roots of the area, and Colebrook's relation a logarithm.
    const char small = any_of("S") ? 'S' : 'e';
    const std::string cause = any_of("Se") ? sentence({"takes ", small, " below 0 or the water out of the section"})
                                           : "takes the water out of the section";
    const auto advice = [&](char letter) -> std::string_view {
        if (letter == 'S' || letter == 'e')
            return " low";
        return letter == 'Y' && !any_of("H") ? " a little below H" : " nearer the answer";
    };
    const std::string guesses = advice(first) == advice(second)
                                    ? sentence({first, " and ", second, advice(first)})
                                    : sentence({first, advice(first), " and ", second, advice(second)});
    return sentence({"the guesses for ", first, " and ", second, " lead nowhere: the search from them most likely ",
                     cause, ". Guess ", guesses});
}

/// False where the search has run off and left no solution to show.
bool solve(VariableTable& table, const std::vector<int>& unknowns, real g, ChannelEquations channel,
           ChannelEquations sizes) {
    const auto place = [&](std::span<const real> X) {
        for (std::size_t j = 0; j < X.size(); ++j)
            table.vars[unknowns[j]] = X[j];
    };
    const auto fun = [&](std::span<const real> X, std::span<real> F) {
        place(X);
        channel(table, F);
        F.back() = table['H'] - table.water().reservoir_level(table['Q'], g, table['K']);
    };
    // A side slope may well be 0, where a relative increment would drown in rounding.
    const auto increment_of = [&](int j) {
        return Increment{.relative = 0.005, .floor = table.letter(unknowns[j]) == 'm' ? 0.001 : 0};
    };
    const auto trace = [](const Iteration& state) { say(" NCT=", state.count, " SUM=", state.correction); };
    std::vector<real> X;
    for (const int i : unknowns)
        X.push_back(table.vars[i]);
    const std::vector<real> guesses = X;
    // SUM is absolute, and a slope or a roughness height lies far below its tolerance: its correction would pass
    // while the slope is still percents off. So each unknown must also settle by its own measure.
    const real tolerance = 1.0E-5F;
    const auto converged = [&](std::span<const real> d) {
        real sum = 0;
        bool each_settled = true;
        for (std::size_t j = 0; j < d.size(); ++j) {
            sum += std::abs(d[j]);
            each_settled = each_settled && small_unknown_has_settled(table.letter(unknowns[j]), X[j], d[j]);
        }
        return sum <= tolerance && each_settled;
    };

    const std::string poor_guess_note = poor_guesses(table, unknowns);
    const Iteration outcome = newton(X, fun,
                                     {.what = "the search for the unknowns",
                                      .tolerance = tolerance,
                                      .role = Role::problem,
                                      .on_failure = poor_guess_note,
                                      .on_singular = poor_guess_note,
                                      .increment_of = increment_of,
                                      .converged = converged,
                                      .after = trace});
    // A slash in the next problem must keep what the user typed, not an iterate of a search that ran off.
    if (outcome.diverged) {
        place(guesses);
        return false;
    }
    // An unsettled search has had its warning; where Q and Y collapse towards 0 it never settles, and then the
    // root is no flow either.
    std::vector<real> F(X.size()), size(X.size());
    fun(X, F);
    sizes(table, size);
    size.back() = table['H'];
    judge_solution(table, unknowns, F, size);
    return true;
}

void show_solution(const VariableTable& table) {
    say(" Solution:");
    for (const char symbol : table.varletters) {
        const int decimals = symbol == 'S' || symbol == 'e' ? 6 : 3;
        if (symbol != unused)
            write(screen, "1X,A1,' =',A", symbol, fixed_field(table[symbol], 9, decimals));
    }
}

} // namespace

void solve_entrance_problems(Entrance entrance, ChannelEquations channel, ChannelEquations sizes,
                             const HopelessData& hopeless) {
    require_positive("g", entrance.g);
    require(entrance.Ke > -1, "Ke must be above -1, but is ", entrance.Ke);
    require_within("the section code", entrance.shape, 0, 1);
    if (entrance.shape == 1)
        entrance.symbols.replace(0, 2, {'D', unused});
    VariableTable table{entrance.symbols};
    table['K'] = entrance.Ke;

    std::array<int, 2> chosen{};
    int again = 0;
    do {
        const std::vector<int> unknowns = ask_problem(table, chosen);
        if (table.number_of('C') != 0)
            table['C'] = entrance.start_C;
        if ((!hopeless || !hopeless(table, unknowns)) && solve(table, unknowns, entrance.g, channel, sizes))
            show_solution(table);
        ask(" Give 1 to solve another prob. (0=STOP)", again);
    } while (again == 1);
}

} // namespace thalweg
