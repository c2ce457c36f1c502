/*
 * Lays out solved problems for the screen and, if the user chose them, for the solution and table
 * files. For a single solution, solution_block gathers and checks the lines in a Block before
 * show_solution clears the screen. A table runs from begin_table through show_table_row to
 * end_table, which share the plan and the flags in the settings. Heading and rows choose their
 * columns separately and must agree on the order.
 */
#include "sections/calculator/results.hpp"

#include "platform/screen.hpp"

namespace thalweg {
namespace {

using enum ProblemType;

constexpr int column_width = 10;

int decimals_of(char letter, const Settings& settings) {
    // S has a fixed six decimals. n gets two more than the user's number, so with 2 digits a
    // roughness of 0.013 appears as 0.0130.
    return letter == 'S' ? 6 : letter == 'n' ? settings.digits + 2 : settings.digits;
}

/// The lines of a solution. They are gathered first, so that none is shown of a solution that turns out to fail.
class Block {
public:
    Block(const Settings& settings, double g) : settings_(settings), g_(g) {}

    void add_text(std::string_view text, bool for_file) {
        // An empty file text marks a line for the screen only, and show_from_row then writes
        // nothing to the file.
        lines_.push_back({std::string(text), for_file ? std::string(text) : ""});
    }

    void add(std::string_view label, double value) { add(label, label, value, settings_.digits); }

    void add_variable(char letter, double value) {
        const std::string label = sentence({letter, " ="});
        add(label, label, value, decimals_of(letter, settings_));
    }

    // Q must be the discharge of the same section as the water, since the Froude number is formed
    // from both.
    void add_section(const Water& water, double Q) {
        add("Area =", water.A);
        add("Perimeter =", water.P);
        add("Top width =", water.T);
        add("Froude no =", std::sqrt(water.froude_squared(Q, g_)));
    }

    void add_momentum(double M) { add("Momemtum =", "Momentum =", M, settings_.digits); }

    void show_from_row(int row) const {
        for (const Line& line : lines_) {
            move_cursor(1, row++);
            put(line.on_screen);
            // Clearing after the text removes what an earlier, longer line left on the row.
            clear_to_end_of_line();
            if (settings_.solFile && !line.in_file.empty())
                print(solution_unit, "%s\n", line.in_file);
        }
    }

private:
    struct Line {
        std::string on_screen;
        std::string in_file;
    };

    void add(std::string_view label, std::string_view file_label, double value, int decimals) {
        // The value is checked before its line is stored, while the previous screen still stands.
        // The label goes into the message to name the figure.
        finite(value, sentence({"for these data \"", label, "\""}));
        const std::string figure = number_text(value, settings_.width(), decimals);
        lines_.push_back({std::string(label) + figure, std::string(file_label) + figure});
    }

    // Held by reference, so the settings must outlive the block.
    const Settings& settings_;
    double g_;
    std::vector<Line> lines_;
};

Block solution_block(const SectionProblem& p, const Settings& settings) {
    const double g = p.unit.g;
    const double Q = discharge(p);
    const Water water = p.section_properties();
    Block block(settings, g);

    // Q is listed among the variables where the problem has it; otherwise the derived one is added
    // here.
    if (p.yields_discharge())
        block.add("Q =", Q);
    for (int i = 1; i <= p.varcount(); ++i)
        block.add_variable(p.letter(i), p.vars[i]);
    // Two-section problems show the energy of each section further down instead.
    if (p.first('E') == 0 && !p.has_two_sections())
        block.add("E =", water.specific_energy(Q, g));
    block.add_section(water, Q);
    // In MOME the momentum function is the variable M and is already listed.
    if (!p.is(MOME))
        block.add_momentum(water.momentum(Q, g));
    // A squared Froude number exceeds 1 exactly when the number itself does, so no root is needed.
    // The 9 in the note is the menu number of E+CR and must follow any change in the order of the
    // problems.
    if (p.is(E_UN) && water.froude_squared(Q, g) > 1)
        block.add_text("Note Fr > 1 & therefore critical depth controls. Resolve with 9", false);

    // Section 2 is read through the last Y and the last Q, so its figures use its own depth and
    // discharge.
    if (p.has_two_sections()) {
        const Water two = p.section_properties(p.second('Y'));
        const double Q2 = p.vars[p.second('Q')];
        block.add("S. Energy =", water.specific_energy(Q, g));
        block.add_text("Section 2", true);
        block.add_section(two, Q2);
        block.add("S. Energy=", two.specific_energy(Q2, g));
    }
    return block;
}

/// A figure that fills its column is still kept apart from the one before it.
std::string table_column(double value, int width, int decimals) {
    const std::string figure = number_text(value, width, decimals);
    // With width 10 and 3 decimals, 123456.789 fills all ten places; the added blank makes that
    // column eleven wide.
    return figure.starts_with(' ') ? figure : ' ' + figure;
}

} // namespace

void show_solution(const SectionProblem& p, const std::optional<SecondDepth>& second, const Settings& settings) {
    // Built before the screen is cleared, so that a figure that fails its check does not leave a
    // half-written solution.
    const Block block = solution_block(p, settings);
    clear_screen();
    put("SOLUTION FOR PROBLEM: ", name_of(p.prob), " in ", name_of(p.chan));
    block.show_from_row(2);
    if (second) {
        Block other(settings, p.unit.g);
        other.add(second->subcritical ? "Subcritical depth=" : "Supercritical dep.=", second->water.Y);
        other.add_section(second->water, p['Q']);
        other.show_from_row(15);
    }
}

void begin_table(const SectionProblem& p, Settings& settings) {
    // The varying variable comes first, whatever its number. A7 sets its letter three places short
    // of the ten-wide column's right edge, and each A10 after it keeps that offset.
    std::string heading = formatted("A7", p.letter(settings.plan.varying));
    for (int i = 1; i <= p.varcount(); ++i) {
        if (i != settings.plan.varying)
            heading += formatted("A10", p.letter(i));
    }
    // UNIF gets a column for E, and problems without a letter Q get one for Q. show_table_row
    // makes the same choice and must change with it.
    const std::string_view derived = p.is(UNIF) ? "      E" : p.yields_discharge() ? "       Q" : "";
    heading += derived;
    // For UNIF in a rectangle, five variables give 50 + 8 + 1 = 59 dashes.
    const std::string rule(column_width * p.varcount() + (derived.empty() ? 0 : 8) + 1, '-');

    clear_screen();
    put_line(heading, "\n", rule);
    if (settings.tableFile)
        print(table_unit, "%s \n%s\n", heading, rule);
    // Tells the caller that a table was begun and needs end_table, even if a later row does not
    // converge.
    settings.headerDone = true;
}

void show_table_row(const SectionProblem& p, const Settings& settings) {
    const auto column = [&](int i, int width) {
        return table_column(p.vars[i], width, decimals_of(p.letter(i), settings));
    };
    std::string row = column(settings.plan.varying, column_width);
    for (int i = 1; i <= p.varcount(); ++i) {
        // The variable with the highest number takes the settings' width instead of ten, unless it
        // is the varying one and already stands first.
        if (i != settings.plan.varying)
            row += column(i, i < p.varcount() ? column_width : settings.width());
    }
    if (p.is(UNIF))
        row += table_column(p.section_properties().specific_energy(p['Q'], p.unit.g), settings.width(),
                            settings.digits);
    else if (p.yields_discharge())
        row += table_column(discharge(p), settings.width(), settings.digits);

    put_line(row);
    if (settings.tableFile)
        print(table_unit, "%s\n", row);
}

void end_table(Settings& settings) {
    close_unit(table_unit);
    if (settings.solFile)
        print(solution_unit, "\n");
    // The next problem is again solved singly unless the user asks for a table. The plan itself is
    // kept, and a later table may use it again.
    settings.tableMode = settings.tableFile = settings.headerDone = false;
}

} // namespace thalweg
