// SECTCALC: the menu calculator for one cross-section. This file is its dialogue, from the unknown to the end
// question.
#include "hydraulics/channel_checks.hpp"
#include "platform/screen.hpp"
#include "sections/calculator/drawing.hpp"
#include "sections/calculator/menus.hpp"
#include "sections/calculator/results.hpp"

#include <algorithm>
#include <cctype>

namespace thalweg {
namespace {

using enum ProblemType;

/// Questions stand on row 24, or below a table that has passed it.
void move_to_question_row() {
    move_cursor(1, std::max(24, cursor_row()));
    clear_to_end_of_line();
}

// ---- The statement of the problem ----

void head_section(const SectionProblem& p, int i) {
    if (p.has_two_sections() && p.letter(i) == 'Y')
        put_line("Section ", i == 1 ? 1 : 2);
}

/// A digit is the number itself; a letter in either case means the last variable that has it.
int variable_of_key(const SectionProblem& p) {
    const auto pressed = static_cast<unsigned char>(read_key());
    if (pressed == key::extended)
        read_key();
    if (std::isdigit(pressed) != 0)
        return pressed - '0';
    return std::max(p.second(static_cast<char>(std::tolower(pressed))),
                    p.second(static_cast<char>(std::toupper(pressed))));
}

int ask_variable(const SectionProblem& p) {
    move_cursor(1, 5);
    put_line(name_of(p.prob), " ", name_of(p.chan), " Give no. of unknown");
    put(p.is(E_UN, E_CR) ? "Q+var" : p.has_two_unknowns() ? "y+var but not Q" : "");
    move_cursor(1, 7);
    for (int i = 1; i <= p.varcount(); ++i) {
        head_section(p, i);
        put_line(i, " - ", p.letter(i));
    }
    int number = 0;
    while (number < 1 || number > p.varcount()) {
        move_to_question_row();
        number = variable_of_key(p);
    }
    return number;
}

void ask_unknown(SectionProblem& p) {
    clear_screen();
    while ((p.unknown = ask_variable(p)) == 1 && p.has_two_unknowns()) {
        move_cursor(1, 23);
        put_line(" Not select y");
    }
    p.sameQ = false;
    if (p.has_two_sections() && p.letter(p.unknown) == 'Q') {
        put("Are Qs the same at both sections? 0-no,1-yes (Give 0 or 1) ");
        p.sameQ = read_key() != '0';
        p.unknown = p.sameQ ? p.first('Q') : p.unknown;
    }
}

/// A slope, roughness, diameter or level out of its domain is refused by name. A negative depth is left to the
/// power function, which reports its base as "Bad Expn Argument".
void require_in_domain(const SectionProblem& p, int number, double value) {
    if (p.letter(number) != 'Y')
        require_known(p.letter(number), value);
}

/// A known depth in a pipe must not lie above its crown. Critical flow needs a free surface, and so a depth below
/// it.
void require_below_crowns(const SectionProblem& p) {
    // The depth of each section comes just before its diameter.
    for (int i = 1; i < p.varcount(); ++i) {
        if (p.letter(i) != 'Y' || p.letter(i + 1) != 'D' || !p.is_known(i) || !p.is_known(i + 1))
            continue;
        const double Y = p.vars[i], D = p.vars[i + 1];
        require(Y <= D, "Y must not lie above the crown at D = ", D, ", but is ", Y);
        require(Y < D || !p.is(CRIT, CRI2, E_CR),
                "a pipe that runs full has no critical flow: Y must lie below the crown at D = ", D, ", but is ",
                Y);
    }
}

void ask_knowns(SectionProblem& p) {
    clear_screen();
    move_cursor(1, 2);
    put("Give values to knowns of prob. ", name_of(p.prob), " in ", name_of(p.chan));
    move_cursor(1, 4);
    for (int i = 1; i <= p.varcount(); ++i) {
        head_section(p, i);
        if (p.is_known(i)) {
            put(p.letter(i), " = ");
            read_typed(p.vars[i]);
            require_in_domain(p, i, p.vars[i]);
        }
    }
    require_below_crowns(p);
}

// ---- The start of an iteration ----

/// The critical flow of a rectangle does not depend on its width, and that of other sections hardly does.
bool refuse_unknown(const SectionProblem& p, const Settings& settings) {
    const char letter = p.letter(p.unknown);
    const bool rectangle = p.chan == ChannelType::rect;
    if (p.is(CRI2) && rectangle && letter == 'b')
        put_line("b not possible unknown");
    else if (p.is(E_CR) && letter != 'Y' && (rectangle || !settings.guessAsk))
        put_line(letter, " is not acceptable unknown");
    else
        return false;
    return true;
}

/// False if the user gives up.
bool ask_guess(SectionProblem& p) {
    double guess = 0;
    put_line("Give a guess for ", p.letter(p.unknown), "(0-stop)");
    read_typed(guess);
    if (guess != 0)
        start_from(p, guess);
    return guess != 0;
}

/// False if there is nothing to iterate from.
bool start_iteration(SectionProblem& p, const Settings& settings) {
    if (refuse_unknown(p, settings))
        return false;
    if (settings.guessAsk)
        return ask_guess(p);
    if (p.is(MOM2)) {
        put("Give init. value for ", p.letter(p.unknown), " ");
        read_typed(p.vars[p.unknown]);
    } else {
        choose_start(p);
    }
    return true;
}

/// A start that the user has typed, named as its prompt named it. A start that the program chose has no name.
struct TypedStart {
    std::string name{};
    bool with_depth = false; ///< Y was typed too
};

TypedStart typed_start(const SectionProblem& p, const Settings& settings) {
    if (has_closed_formula(p))
        return {};
    if (settings.guessAsk)
        return {sentence({"the guess for ", p.letter(p.unknown)})};
    return {p.is(MOM2) ? sentence({"the init. value for ", p.letter(p.unknown)}) : std::string()};
}

/// Where a start typed for this unknown should lie.
std::string better_start(const SectionProblem& p, char letter) {
    switch (letter) {
    case 'Y': return p.chan == ChannelType::circ ? "Y above 0 and below D" : "Y above 0";
    case 'D': return "D above Y";
    case 'S': return "S above 0";
    default: return sentence({letter, " nearer the answer"});
    }
}

/// Solves from the present values. Where the user has typed them, a run that ends on a value with no finite value
/// says that they lead nowhere, and what to try.
bool solve_from(SectionProblem& p, const TypedStart& start) {
    const char letter = p.letter(p.unknown);
    std::string advice = better_start(p, letter);
    if (start.with_depth)
        advice = letter == 'D' ? "Y above 0 and D above it" : better_start(p, 'Y') + " and " + advice;
    std::string note{};
    if (!start.name.empty()) {
        note = sentence({start.name, start.with_depth ? " lead" : " leads",
                         " nowhere: the equations have no finite value there, or at the root that the search finds "
                         "from there. Give ",
                         advice});
    }
    const FailureExplanation explanation(note);
    return solve(p);
}

/// With two unknowns the user is asked for start values until the iteration converges.
bool solve_with_restarts(SectionProblem& p, TypedStart start) {
    while (!solve_from(p, start)) {
        if (!p.has_two_unknowns())
            return false;
        move_to_question_row();
        put_line("Give starting values for y & ", p.letter(p.unknown), " separate lines");
        read_typed(p.vars[1]);
        read_typed(p.vars[p.unknown]);
        start = {sentence({"the starting values for y & ", p.letter(p.unknown)}), true};
    }
    return true;
}

// ---- Tables ----

bool can_vary(const SectionProblem& p, int number) {
    return number >= 1 && number <= p.varcount() && p.is_known(number);
}

TablePlan ask_table_plan(const SectionProblem& p) {
    TablePlan plan;
    while (!can_vary(p, plan.varying)) {
        clear_screen();
        put_line("Give no. of variable that should vary");
        for (int i = 1; i <= p.varcount(); ++i) {
            if (i != p.unknown)
                put_line(i, " - ", p.letter(i));
        }
        read_typed(plan.varying);
    }
    move_cursor(1, std::max(10, cursor_row()));
    put_line("Give final value for ", p.letter(plan.varying), " & No. of table entries");
    read_typed(plan.final_value, plan.entries);
    require_in_domain(p, plan.varying, plan.final_value);
    SectionProblem last_row = p;
    last_row.vars[plan.varying] = plan.final_value;
    require_below_crowns(last_row);
    plan.entries = plan.entries < 2 ? 5 : plan.entries;
    return plan;
}

/// Each row is solved from the one before it. False if one does not converge.
bool tabulate(SectionProblem& p, Settings& settings, const TypedStart& typed) {
    if (!has_closed_formula(p) || !can_vary(p, settings.plan.varying))
        settings.plan = ask_table_plan(p);
    const auto [varying, final_value, entries] = settings.plan;
    const double first_value = p.vars[varying];

    begin_table(p, settings);
    for (int i = 0; i < entries; ++i) {
        p.vars[varying] = std::lerp(first_value, final_value, i / (entries - 1.0));
        if (i > 0)
            restart_inside(p);
        if (!solve_with_restarts(p, i == 0 ? typed : TypedStart{}))
            return false;
        show_table_row(p, settings);
    }
    return true;
}

// ---- One problem ----

struct Answer {
    bool found = false;
    std::optional<SecondDepth> second{};
};

Answer answer_problem(SectionProblem& p, Settings& settings) {
    if (!has_closed_formula(p) && !start_iteration(p, settings))
        return {};
    bool own_start = !settings.guessAsk;
    TypedStart typed = typed_start(p, settings);
    while (!(settings.tableMode ? tabulate(p, settings, typed) : solve_with_restarts(p, typed))) {
        put_line("Newton did not converge for unknown ", p.letter(p.unknown));
        if (!ask_guess(p))
            return {};
        clear_screen();
        own_start = false;
        typed = {sentence({"the guess for ", p.letter(p.unknown)})};
    }
    if (settings.tableMode)
        return {.found = true};
    const Answer answer{.found = true, .second = own_start ? second_depth(p) : std::nullopt};
    show_solution(p, answer.second, settings);
    return answer;
}

/// Draws the section as often as the user asks for it, and gives the first other answer.
char ask_what_next(const SectionProblem& p, const Answer& answer, Settings& settings) {
    while (true) {
        move_to_question_row();
        put("Solve another prob? (0-no, 1-yes, 2-yes dif. units, 3-graph, 4-Beginnning) ");
        const char pressed = read_key();
        if (pressed != '3')
            return pressed;
        if (answer.found) {
            const std::string file_note = drawsect(p);
            settings.solFile = false;
            show_solution(p, answer.second, settings);
            move_cursor(37, 2);
            put(file_note);
        }
    }
}

} // namespace

void sectcalc_main() {
    report_errors_with(numbered_errors);
    Settings settings;
    SectionProblem p;
    char next = '1';
    while (next == '1' || next == '2') {
        if (next == '2')
            settings = {.english = settings.english, .digits = settings.digits, .solFile = settings.solFile};
        if (!settings.chan)
            chanmenu(settings);
        p.prob = probmenu(settings);
        p.chan = *settings.chan;
        p.unit = settings.english ? precise_ES : precise_SI;
        ask_unknown(p);
        ask_knowns(p);

        const Answer answer = answer_problem(p, settings);
        if (settings.headerDone)
            end_table(settings);
        settings.guessAsk = settings.guessShown;
        next = ask_what_next(p, answer, settings);
    }
    clear_screen();
    end_run(next == '4' ? 4 : 0);
}

} // namespace thalweg
