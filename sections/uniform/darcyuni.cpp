// DARCYUNI: uniform flow by Chezy's formula, with C from the wall roughness and the viscosity, for any one
// variable.
#include "hydraulics/roughness.hpp"
#include "hydraulics/unit_system.hpp"
#include "platform/console.hpp"
#include "sections/uniform/one_unknown.hpp"

namespace thalweg {
namespace {

/// The answers of a problem. A slash keeps those of the problem before.
struct Question {
    int unknown = 0;
    int k = 1; ///< 1: Q is given or sought, and V follows from it; 2: the reverse

    bool by_discharge() const { return k == 1; }
};

void ask_problem(VariableTable& table, Question& question) {
    const int first = table.section().circular ? table.number_of('D') : 1;
    int& unknown = question.unknown;
    say(" Give No. of Unknown");
    for (int i = first; i <= table.varcount(); ++i)
        write(screen, "I2,' - ',A2", i, table.letter(i));
    read(keyboard, unknown);
    require_within("the No. of the unknown", unknown, first, table.varcount());

    int& k = question.k;
    if (unknown < table.number_of('Q'))
        ask(" Give 1 if Q will be given or 2 if V is known", k);
    else
        k = table.letter(unknown) == 'V' ? 2 : 1;
    require_within("the choice of Q or V", k, 1, 2);

    const char derived = k == 1 ? 'V' : 'Q';
    say(" Give values to knowns & GUESS for unknown");
    for (const char symbol : table.varletters.substr(first - 1)) {
        if (symbol != derived) {
            write(screen, "A2,' = ',$", symbol);
            read(keyboard, table[symbol]);
        }
    }
    require_uniform_knowns(table, Resistance::colebrook,
                           [&](int i) { return i >= first && i != unknown && table.letter(i) != derived; });
}

/// sqrt(R S), which Chezy's C turns into the velocity.
real velocity_scale(const VariableTable& v) { return std::sqrt(v.water().hydraulic_radius() * v['S']); }

/// False where the search has run off and left no solution to show.
bool solve(VariableTable& table, const Question& question, real g, real nu) {
    const auto residual = [&](const VariableTable& v) {
        const FlowArea water = v.water();
        const real V = question.by_discharge() ? v['Q'] / water.A : v['V'];
        return V / velocity_scale(v) - uniform_flow_chezy(v['e'], water.hydraulic_radius(), v['S'], nu, g);
    };
    // No roughness height gives more than a smooth wall carries, and no guess for it can help there.
    if (table.letter(question.unknown) == 'e') {
        const FlowArea water = table.water();
        const real smooth_V =
            uniform_flow_chezy<real>(0, water.hydraulic_radius(), table['S'], nu, g) * velocity_scale(table);
        if (question.by_discharge() ? beyond_a_smooth_wall('Q', table['Q'], smooth_V * water.A)
                                    : beyond_a_smooth_wall('V', table['V'], smooth_V))
            return false;
    }
    // A correction from above overshoots below 0, where Colebrook's relation has no value.
    const std::string poor_guess_note = poor_guess(table, question.unknown, {.low = "mbSYe"});
    const Iteration outcome =
        solve_for(table, question.unknown, residual,
                  {.tolerance = 1.0E-5F, .limit = 15, .role = Role::problem, .on_failure = poor_guess_note});
    if (outcome.diverged)
        return false;
    if (table['Y'] <= 0)
        warn("no flow has this root of the equations: Y is negative. Try another guess.");
    if (question.by_discharge())
        table['V'] = table['Q'] / table.water().A;
    else
        table['Q'] = table['V'] * table.water().A;
    return true;
}

void show(char symbol, real value) {
    write(screen, "1X,A2,' = ',A", symbol, fixed_field(value, 10, symbol == 'S' || symbol == 'e' ? 6 : 3));
}

} // namespace

void darcyuni_main() {
    VariableTable table;
    int unit_code{}, shape{};
    real nu{};
    Question question;
    while (true) {
        ask(" Give 1=ES or 2=SI(or 0/=STOP),0=trap or 1=cir. & Visc", unit_code, shape, nu);
        if (unit_code < 1)
            stop();
        require_not_negative("Visc", nu);
        table.varletters = shape > 0 ? "mDSYeQV" : "mbSYeQV";

        ask_problem(table, question);
        if (!solve(table, question, unit_code == 1 ? ES.g : SI.g, nu))
            continue;
        for (const char symbol : table.varletters)
            show(symbol, table[symbol]);
        show('C', table['V'] / velocity_scale(table));
    }
}

} // namespace thalweg
