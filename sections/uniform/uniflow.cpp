// UNIFLOW: uniform flow by Chezy's formula with Colebrook's C, for any one variable, on the cursor screen.
#include "hydraulics/roughness.hpp"
#include "platform/screen.hpp"
#include "sections/uniform/one_unknown.hpp"

namespace thalweg {
namespace {

using Table = BasicVariableTable<double>;
using Water = BasicFlowArea<double>;

constexpr int question_row = 24;
constexpr int message_row = 14; // clear of the results

/// Colebrook's relation as C = K2 ln(K1 C/Re + e/(12 R)), with this program's rounded constants for each unit
/// system.
struct FrictionLaw {
    double K1;
    double K2;
    double nu; ///< kinematic viscosity

    double reynolds(const Water& water, double Q) const {
        return reynolds_number(water.hydraulic_radius(), Q / water.A, nu);
    }

    /// C of a smooth wall, e = 0, in uniform flow: there C/Re is the same whatever the velocity, so the relation
    /// gives C at once, C = K2 ln(K1 nu/(4 R sqrt(R S))).
    double smooth_wall_chezy(const Water& water, double S) const {
        const double R = water.hydraulic_radius();
        return K2 * std::log(K1 * nu / (4 * R * std::sqrt(R * S)));
    }

    /// Refines C for the flow in the table.
    void settle(double& C, const Table& v, Role role) const {
        const Water water = v.water();
        const double Re = reynolds(water, v['Q']);
        const auto pass = [&](int /*count*/) -> BasicPass<double> {
            const double Cold = C;
            C = K2 * std::log(K1 * Cold / Re + v['e'] / (12 * water.hydraulic_radius()));
            return {C - Cold, C, std::abs(C - Cold) < 1.0E-6};
        };
        iterate({.what = "Chezy's C", .limit = 200, .role = role}, pass);
    }
};

template <class... Parts>
void put_row(int row, const Parts&... parts) {
    move_cursor(1, row);
    clear_to_end_of_line();
    put(parts...);
}

int ask_digit(std::string_view question, int least, int most) {
    int digit = -1;
    while (digit < least || digit > most) {
        put_row(question_row, question);
        digit = read_key() - '0';
    }
    return digit;
}

void confirm_viscosity(double& nu) {
    if (ask_digit("Is kinematic viscosity=" + number_text(nu, 12, 10) + " O.K.? 0-yes,1-no", 0, 1) == 1) {
        put_row(question_row, "Give kinematic viscosity ");
        read_typed(nu);
        require_positive("the kinematic viscosity", nu);
    }
}

int ask_unknown(const Table& table) {
    clear_screen();
    for (int i = 1; i <= table.varcount(); ++i)
        put_row(i, formatted("I5,' - ',A1", i, table.letter(i)));
    return ask_digit("Give no. of unknown ", 1, table.varcount());
}

void ask_values(Table& table) {
    clear_screen();
    put_row(question_row, "Give values to variables");
    for (int i = 1; i <= table.varcount(); ++i) {
        put_row(i, formatted("A3,' = '", table.letter(i)));
        read_typed(table.vars[i]);
    }
}

/// Solves for the unknown in the table, and gives C.
double solve(Table& table, int unknown, const FrictionLaw& law) {
    double C = 70;
    const auto residual = [&](const Table& v) {
        law.settle(C, v, Role::trial);
        return v['Q'] - v.water().chezy_discharge(C, v['S']);
    };
    move_cursor(1, message_row);
    const std::string poor_guess_note = poor_guess(table, unknown, {.low = "eS"});
    const auto outcome = solve_for(
        table, unknown, residual,
        {.tolerance = 1.0E-5, .limit = 21, .on_failure = poor_guess_note, .increment = {.relative = -1.0E-4}});
    if (!outcome.settled)
        put_line("Newton Method did not converge DIF=", number_text(outcome.correction, 12, 4));
    law.settle(C, table, Role::result);
    return C;
}

void show_solution(const Table& table, int unknown, double C, const FrictionLaw& law) {
    constexpr std::array decimals{2, 6, 6, 3, 2, 3};
    const Water water = table.water();
    put_row(bottom_row() - 1, formatted("'Solution for',A3,' = ',E17.10,',C=',E17.10", //
                                        table.letter(unknown), table.vars[unknown], C));
    for (int i = 1; i <= table.varcount(); ++i)
        put_row(i, formatted("A3,' = '", table.letter(i)), number_text(table.vars[i], 10, decimals.at(i - 1)));
    put_row(7, "  C = ", number_text(C, 10, 2));
    put_row(8, "Area=", number_text(water.A, 10, 2));
    put_row(9, "Perimeter=", number_text(water.P, 10, 2));
    put_row(10, "Hyd.Rad.=", number_text(water.hydraulic_radius(), 10, 2));
    put_row(11, "Top Width=", number_text(water.T, 10, 2));
    put_row(12, "Reynolds no.=", number_text(law.reynolds(water, table['Q']), 10, 0));
}

} // namespace

void uniflow_main() {
    report_errors_with(numbered_errors);
    FrictionLaw metric{.K1 = 0.28225, .K2 = -7.693, .nu = 1.519E-6};
    FrictionLaw english{.K1 = 0.155827, .K2 = -13.935, .nu = 1.41E-5};
    char next = '1';
    while (next == '1') {
        clear_screen();
        FrictionLaw& law = ask_digit("If SI units give 1, If ES units give 2 ", 1, 2) == 1 ? metric : english;
        confirm_viscosity(law.nu);
        Table table{ask_digit("If trap. give 1, If circular  give 2 ", 1, 2) == 1 ? "QeSYbm" : "QeSYD"};
        const int unknown = ask_unknown(table);
        ask_values(table);
        require_uniform_knowns(table, Resistance::colebrook, unknown);

        // No roughness height gives more than a smooth wall carries, and no guess for it can help there.
        const Water water = table.water();
        if (table.letter(unknown) != 'e' ||
            !beyond_a_smooth_wall('Q', table['Q'],
                                  water.chezy_discharge(law.smooth_wall_chezy(water, table['S']), table['S']))) {
            const double C = solve(table, unknown, law);
            show_solution(table, unknown, C, law);
        }
        put_row(bottom_row(), "Do you want to solve another problem, 0 - no, 1 - yes, 2 - Beg.");
        next = read_key();
    }
    clear_screen();
    end_run(next == '2' ? 4 : 0);
}

} // namespace thalweg
