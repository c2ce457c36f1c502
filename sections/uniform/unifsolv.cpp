// UNIFSOLV: Manning's equation for any one variable, from start values of its own.
#include "hydraulics/unit_system.hpp"
#include "platform/console.hpp"
#include "sections/uniform/one_unknown.hpp"

namespace thalweg {
namespace {

/// How far back the user wants to go.
enum Next { finish, new_problem, new_shape, new_units };

/// Asks for the number of the unknown, which a slash keeps from the problem before, and the knowns.
void ask_problem(VariableTable& table, int& unknown) {
    say(" Give No. of Unknown");
    for (int i = 1; i <= table.varcount(); ++i)
        write(screen, "I4,A3", i, table.letter(i));
    read(keyboard, unknown);
    require_within("the No. of the unknown", unknown, 1, table.varcount());

    say(" Give values to knowns");
    for (int i = 1; i <= table.varcount(); ++i) {
        if (i != unknown) {
            write(screen, "A5,' = ',$", table.letter(i));
            read(keyboard, table.vars[i]);
        }
    }
    require_uniform_knowns(table, Resistance::manning, unknown);
}

/// Whether the unknown may take the value x. A depth in a pipe leaves room for its increment.
bool is_possible(const VariableTable& table, char symbol, real x) {
    if (symbol == 'D')
        return x > table['Y'];
    if (symbol == 'Y' && table.section().circular)
        return x > 0 && 1.005F * x < table['D'];
    return x > 0 || symbol == 'm';
}

/// A pipe starts half full; any other unknown starts from its last value. False where the search has run off and
/// left no solution to show.
bool solve(VariableTable& table, int unknown, real CM) {
    const char symbol = table.letter(unknown);
    if (symbol == 'D')
        table['D'] = 2 * table['Y'];
    if (symbol == 'Y' && table.section().circular)
        table['Y'] = table['D'] / 2;

    const auto residual = [&](const VariableTable& v) {
        return v['n'] * v['Q'] - v.water().uniform_discharge(1, v['S'], CM);
    };
    // An unknown that starts far from its answer, such as the depth of the last problem when it was a thousandth
    // of this one's, can leave the residual level to the last bit. The unknown then moves tenfold towards the
    // answer: up where the residual is positive, unless it grows with the unknown, as with Q and n.
    const bool residual_grows = symbol == 'Q' || symbol == 'n';
    const auto off_the_level = [=](real x, real d) {
        if (std::isfinite(d))
            return d;
        return (d > 0) == residual_grows ? 0.9F * x : -9 * x;
    };
    const auto cautious_step = [&](real x, real d) {
        constexpr int most_halvings = 60;
        for (int i = 0; i < most_halvings && !is_possible(table, symbol, x - d); ++i)
            d /= 2;
        return x - d;
    };
    const Iteration outcome = solve_for(table, unknown, residual,
                                        {.tolerance = 1.0E-5F,
                                         .limit = 30,
                                         .role = Role::problem,
                                         .adjust = off_the_level,
                                         .update = cautious_step});
    if (!outcome.settled)
        say(" Failed to converge");
    return !outcome.diverged;
}

void show_solution(const VariableTable& table, int unknown, real g) {
    const FlowArea water = table.water();
    write(screen, "' Solution'");
    for (const char symbol : table.varletters)
        write(screen, "A3,' = ',E12.5", symbol, table[symbol]);
    write(screen, "' Unknown',A3,' = ',E12.5", table.letter(unknown), table.vars[unknown]);
    write(screen, "' Specific Energy =',E12.5/' Froude No. =',E12.5", water.specific_energy(table['Q'], g),
          std::sqrt(water.froude_squared(table['Q'], g)));
}

} // namespace

void unifsolv_main() {
    VariableTable table{.vars = {0, 100, 0.012F, 0.001F, 5, 10, 1}};
    int unit_code{}, shape{}, unknown{};
    for (int next = new_units; next >= new_problem && next <= new_units;) {
        if (next == new_units)
            ask(" Give: 1 = ES or 2 = SI units ", unit_code);
        if (next >= new_shape) {
            say(" Is Channel 1=Trap. or 2=Circle");
            ask(" Give 1 or 2 ", shape);
        }
        const UnitSystem units = unit_code == 2 ? SI : ES;
        table.varletters = shape == 2 ? "QnSYD" : "QnSYbm";

        ask_problem(table, unknown);
        if (solve(table, unknown, units.CM))
            show_solution(table, unknown, units.g);
        ask(" Give 0=Stop, 1=New Prob., 2=Dif type, 3=Dif units ", next);
        if (next == finish)
            stop();
    }
}

} // namespace thalweg
