#include "sections/entrance/two_unknowns.hpp"

#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>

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

/// Gives the numbers of the unknowns, in increasing order.
std::vector<int> ask_problem(VariableTable& table) {
    const std::vector<int> choices = choices_of(table);
    const int C = table.number_of('C');
    for (const int i : choices)
        write(screen, "I2,2X,A1", i, table.letter(i));

    std::vector<int> unknowns(2);
    while (unknowns[0] == unknowns[1] || !contains(choices, unknowns[0]) || !contains(choices, unknowns[1]))
        ask(sentence({" Give two numbers for 2 unknown variables", C != 0 ? " in addition to C" : ""}), unknowns);
    std::ranges::sort(unknowns);
    if (C != 0)
        unknowns.push_back(C);

    for (const int i : choices) {
        write(screen, "' Give ',A5,' for ',A1,' = ',$", contains(unknowns, i) ? "guess" : "value", table.letter(i));
        read(keyboard, table.vars[i]);
    }
    return unknowns;
}

void solve(VariableTable& table, const std::vector<int>& unknowns, real g, ChannelEquations channel) {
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
    newton(X, fun,
           {.what = "the search for the unknowns",
            .tolerance = 1.0E-5F,
            .increment_of = increment_of,
            .after = trace});
    place(X);
    if (table['Y'] <= 0 || table['Q'] < 0)
        warn("no flow has this root of the equations: Y or Q is negative. Try other guesses.");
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

void solve_entrance_problems(Entrance entrance, ChannelEquations channel) {
    require_positive("g", entrance.g);
    require_within("the section code", entrance.shape, 0, 1);
    if (entrance.shape == 1)
        entrance.symbols.replace(0, 2, {'D', unused});
    VariableTable table{entrance.symbols};
    table['K'] = entrance.Ke;

    int again = 0;
    do {
        const std::vector<int> unknowns = ask_problem(table);
        if (table.number_of('C') != 0)
            table['C'] = entrance.start_C;
        solve(table, unknowns, entrance.g, channel);
        show_solution(table);
        ask(" Give 1 to solve another prob. (0=STOP)", again);
    } while (again == 1);
}

} // namespace thalweg
