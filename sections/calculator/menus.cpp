/*
 * Runs the two keyboard menus, which fill the shared settings and choose the problem type. The
 * show functions paint a whole screen and give a Menu that remembers the current entry. Its
 * next_key moves that entry with the arrows and passes the key on, and the loops in chanmenu and
 * probmenu decide what it means. Prompts have fixed rows below the lists, so a change of layout
 * must keep the rows of both in step.
 */
#include "sections/calculator/menus.hpp"

#include "platform/screen.hpp"

#include <cctype>

namespace thalweg {
namespace {

// The entry after the last problem, 12. The arrows reach it like the others, and probmenu ends the
// run for it or any higher number.
constexpr int stop_entry = problem_types + 1;
constexpr int most_digits = 15;

/// A list from row 3 down, in which the arrows move a dim entry.
struct Menu {
    int column;
    int entries;
    std::string (*caption)(int entry);
    int current = 1;

    // Rows 1 and 2 hold the heading, so entry 1 stands on row 3.
    static int row_of(int entry) { return entry + 2; }

    void show(int entry) const {
        move_cursor(column, row_of(entry));
        if (entry == current)
            dim_text();
        put(caption(entry));
        normal_text();
    }

    /// Waits for a key with the cursor on the current entry, and follows the arrows.
    char next_key() {
        move_cursor(column, row_of(current));
        char pressed = read_key();
        // An extended key arrives as a prefix and a second code; the second one tells which key it
        // was.
        if (pressed == key::extended)
            pressed = read_key();
        if (pressed == key::down || pressed == key::up) {
            const int left = current;
            // The remainder makes the list circular. With 12 entries, down from 12 gives 12 % 12 +
            // 1 = 1, and up from 1 gives 11 % 12 + 1 = 12.
            current = (pressed == key::down ? current : current + entries - 2) % entries + 1;
            // Both entries are painted again after the change, the one left in normal text and the
            // new one dim.
            show(left);
            show(current);
        }
        return pressed;
    }
};

// std::toupper is undefined for a negative char, hence the cast to unsigned char.
char upper_case(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

template <class... Parts>
void put_dim(const Parts&... parts) {
    dim_text();
    put(parts...);
    normal_text();
}

// ---- The channel ----

std::string channel_caption(int entry) { return sentence({entry, " - ", name_of(ChannelType{entry})}); }

Menu show_channels(const Settings& settings) {
    const Menu menu{.column = 4, .entries = channel_types, .caption = channel_caption};
    clear_screen();
    put_line(" Give no. for type of channel");
    for (int entry = 1; entry <= channel_types; ++entry)
        menu.show(entry);
    move_cursor(1, 23);
    put_dim("Give A to specify digits beyond decimal. (=", formatted("I2", settings.digits), ")");
    return menu;
}

void ask_digits(Settings& settings) {
    move_cursor(1, 20);
    put("Give number of digit beyond decimal. ");
    read_typed(settings.digits);
    // The check follows the reading, so settings.digits already holds the typed number when it is
    // tested.
    require_within("the number of digits", settings.digits, 0, most_digits);
}

// ---- The problem ----

std::string problem_caption(int entry) {
    // The stop entry has no row in the catalogue, and name_of would throw for it. show_problems
    // writes its word STOP itself.
    return formatted("I2,1X,A", entry, entry == stop_entry ? "" : name_of(ProblemType{entry}));
}

Menu show_problems(const Settings& settings) {
    const Menu menu{.column = 1, .entries = stop_entry, .caption = problem_caption};
    clear_screen();
    put("Give No. for type of prob. (or use up- down- arrows) in ");
    // The channel must have been chosen before, because the optional is read without a test.
    put_dim(name_of(*settings.chan), ". ");
    put_line("channel.");
    put_dim("       ", settings.english ? "ES-units." : "SI-Units.");
    put(" Guess is ");
    put_dim(settings.guessShown ? "ON" : "OFF", "\n");

    for (int entry = 1; entry <= problem_types; ++entry) {
        menu.show(entry);
        for (int chan = 1; chan <= channel_types; ++chan) {
            put(" ", name_of(ChannelType{chan}), ":");
            for (const char letter : letters_of(ProblemType{entry}, ChannelType{chan}))
                put(letter, ",");
        }
    }
    // The leading line break puts this text on row 14, where row_of(12) expects the stop entry.
    put("\n12 STOP\n  Press ENTER after 1");
    move_cursor(1, 23);
    put_dim("Give S to change Section. U to toggle Units. G to toggle Guess.\n"
            "Give F to put sol. on File.  T to obtain Table of Solutions");
    return menu;
}

void put_on_row(int row, std::string_view text) {
    move_cursor(1, row);
    // Clearing before writing removes the rest of a longer prompt from the same row.
    clear_to_end_of_line();
    put(text);
}

std::string typed_name() { return std::string(trimmed(read_typed_line())); }

void ask_solution_file(Settings& settings) {
    put_on_row(20, "Give file for sol. output. ");
    open_plain_output(solution_unit, typed_name());
    settings.solFile = true;
}

void ask_table_file(Settings& settings) {
    // Table mode also asks for a guess at the next problem. The caller sets guessAsk back to
    // guessShown afterwards.
    settings.tableMode = settings.guessAsk = true;
    // A file that is already assigned stays open and keeps its name.
    if (settings.tableFile) {
        put_on_row(21, "File already assigned  \n");
        return;
    }
    put_on_row(21, "Give file for table list (TTY for monitor) ");
    const std::string name = typed_name();
    // For TTY, tableFile stays false and the rows go to the screen alone. Only these two spellings
    // count; "Tty" would name a file.
    settings.tableFile = name != "TTY" && name != "tty";
    if (settings.tableFile)
        open_plain_output(table_unit, name);
}

/// "1" may be the first of two digits. Gives 0 for a second key that makes no number.
int entry_after_one() {
    put_on_row(24, "1");
    const char second = read_key();
    if (second == key::enter || second == key::extended)
        return 1;
    // '0' gives 10 and '2' gives 12, the stop entry. A result of 0 leaves probmenu waiting for
    // another key.
    return second >= '0' ? 10 + (second - '0') : 0;
}

/// Acts on a key that makes a setting. True if the menu must then be shown anew.
bool change_setting(Settings& settings, char pressed) {
    // The first three keys alter what the heading says or replace the screen, so the menu is
    // painted anew. The file questions leave the list standing.
    switch (upper_case(pressed)) {
    case 'S': chanmenu(settings); return true;
    case 'U': settings.english = !settings.english; return true;
    // The assignment runs from right to left, so both flags take the new value.
    case 'G': settings.guessAsk = settings.guessShown = !settings.guessShown; return true;
    case 'F': ask_solution_file(settings); return false;
    case 'T': ask_table_file(settings); return false;
    default: return false;
    }
}

} // namespace

void chanmenu(Settings& settings) {
    Menu menu = show_channels(settings);
    while (true) {
        switch (upper_case(menu.next_key())) {
        case '1':
        case 'R': settings.chan = ChannelType::rect; break;
        case '2':
        case 'T': settings.chan = ChannelType::trap; break;
        case '3':
        case 'C': settings.chan = ChannelType::circ; break;
        case key::enter: settings.chan = ChannelType{menu.current}; break;
        case 'A':
            ask_digits(settings);
            menu = show_channels(settings);
            // Skips the test below, so that setting the digits does not leave the menu even if a
            // channel is already set.
            continue;
        default: break;
        }
        // On a first visit a key without meaning leaves chan empty and the loop goes on. When a
        // channel was set before, such a key returns and keeps it.
        if (settings.chan)
            return;
    }
}

ProblemType probmenu(Settings& settings) {
    Menu menu = show_problems(settings);
    int entry = 0;
    while (entry == 0) {
        const char pressed = menu.next_key();
        if (pressed == key::f1) {
            put_on_row(24, "Help not available yet\n");
            end_run(1);
        }
        if (pressed == key::enter)
            entry = menu.current;
        else if (pressed >= '1' && pressed <= '9')
            entry = pressed == '1' ? entry_after_one() : pressed - '0';
        else if (change_setting(settings, pressed))
            menu = show_problems(settings);
    }
    // Past this test the entry lies between 1 and 11, as the conversion to ProblemType needs.
    if (entry >= stop_entry) {
        clear_screen();
        end_run(1);
    }
    return ProblemType{entry};
}

} // namespace thalweg
