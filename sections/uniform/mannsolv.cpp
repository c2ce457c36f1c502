// MANNSOLV: Manning's equation for any one variable, with one roughness for the sides and another for the bottom.
#include "hydraulics/unit_system.hpp"
#include "platform/console.hpp"
#include "sections/uniform/one_unknown.hpp"

namespace thalweg {
namespace {

/// In a trapezoid the n of the table is that of the sides. Gives that of the bottom.
real ask_values(VariableTable& table) {
    real n_bottom = 0;
    say("Give value to variables");
    for (const char symbol : table.varletters) {
        if (symbol == 'n' && !table.section().circular) {
            write(screen, "2X,A1,' = '", symbol);
            ask(" (1st for sides=) ", table['n']);
            ask(" (now for bottom=) ", n_bottom);
        } else {
            write(screen, "2X,A1,' = ',$", symbol);
            read(keyboard, table[symbol]);
        }
    }
    return n_bottom;
}

int ask_unknown(const VariableTable& table) {
    int unknown = 0;
    while (unknown == 0) {
        say("Give symbol for unknown");
        unknown = table.number_of(read_character(keyboard));
    }
    return unknown;
}

} // namespace

void mannsolv_main() {
    int unit_code{}, shape{};
    ask("Give 0 if ES; 1 if SI units", unit_code);
    ask("Is the section: 1 - trapzoidal, or 2 - circular?", shape);
    const real CM = unit_code == 1 ? SI.CM : ES.CM;
    VariableTable table{shape == 2 ? "QnSyD" : "QnSybm"};
    const real n_bottom = ask_values(table);
    const int unknown = ask_unknown(table);
    require_uniform_knowns(table, Resistance::manning, unknown);
    if (!table.section().circular)
        require_positive("the n for the bottom", n_bottom);

    const auto residual = [&](const VariableTable& v) {
        const Section section = v.section();
        const FlowArea water = section.at(v['y']);
        if (section.circular)
            return v['n'] * v['Q'] - water.uniform_discharge(1, v['S'], CM);
        const real composite_n = (section.b * n_bottom + (water.P - section.b) * v['n']) / water.P;
        return water.uniform_residual(v['Q'], composite_n, v['S'], CM);
    };
    // Manning's formula takes the root of S, and the power 5/3 of the area: so a slope is best guessed low, and the
    // depth of a trapezoid high.
    const std::string poor_guess_note = poor_guess(table, unknown, {.low = "S", .high = "y"});
    solve_for(table, unknown, residual, {.tolerance = 1.0E-6F, .limit = 20, .on_failure = poor_guess_note});

    const char symbol = table.letter(unknown);
    const int decimals = symbol == 'S' ? 7 : symbol == 'n' ? 4 : 3;
    write(screen, "' Solution for ',A1,' = ',A", symbol, fixed_field(table[symbol], 10, decimals));
}

} // namespace thalweg
