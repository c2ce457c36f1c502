/*
 * Checks reading from the keyboard and from files, writing to numbered units, and the pause that
 * can run a command. Small routines run under run_routine with given input, arguments and files,
 * and the tests compare the screen, the files left behind, the exit code and the complaint.
 * Several tests also make sure that a file holding the run's data is never changed, whatever names
 * the user gives.
 */
#include "platform/console.hpp"
#include "tests/support/expect.hpp"

#include <fcntl.h>
#include <unistd.h>

namespace thalweg::test {
namespace {

/// Reads an integer and three reals, all preset to 9, and then an integer by a second read.
void two_reads() {
    int n = 9;
    std::array<real, 3> x{9, 9, 9};
    int next = 0;
    read(keyboard, n, x);
    // Each read starts on a fresh line, so whatever the first one leaves on its last line is lost
    // to this one.
    read(keyboard, next);
    print(screen, "%d %g %g %g %d", n, x[0], x[1], x[2], next);
}

TEST(FreeFormatInput, TakesEverySpelling) {
    // A 9 in the result marks a value that the input passed over. Nothing between two commas skips
    // one value, 2* skips two, and a slash ends the read with the rest untouched. A repeat count
    // may exceed what is wanted: 7*2.5 fills the three reals and the other four are dropped.
    const std::pair<const char*, const char*> cases[] = {
        {"1 2 3 4\n5\n", "1 2 3 4 5"},
        {"+1,2. , .3\t-4E1 ignored\r\n5", "1 2 0.3 -40 5"},
        {"\n1\n\n, 2D-1,\n3d0\n4\n5\n", "1 0.2 3 4 5"},
        {"1 3*2.5\n5\n", "1 2.5 2.5 2.5 5"},
        {"1 7*2.5\n5\n", "1 2.5 2.5 2.5 5"},
        {"1 2* 4\n5\n", "1 9 9 4 5"},
        {",2,,4\n5\n", "9 2 9 4 5"},
        {"1,\n,3 4\n5\n", "1 9 3 4 5"},
        {"1 2/ 3 4\n5\n", "1 2 9 9 5"},
        {"\xEF\xBB\xBF/\n5\n", "9 9 9 9 5"},
    };
    for (const auto& [input, values] : cases)
        EXPECT_EQ(run_routine({"TEST", input}, two_reads).screen, values) << input;
}

TEST(FreeFormatInput, NamesTheLineAndTextOfAnError) {
    // 1e39 is beyond the largest float, about 3.4e38. 32768 is one more than a 16-bit integer
    // holds and is refused although n itself could take it. In the last case the first read drops
    // the 5 with its line, so the second read finds no input.
    const std::pair<const char*, const char*> cases[] = {
        {"1 2\n3 four\n", "TEST: console, line 2: \"four\" is not a number"},
        {"1 nan 3 4\n", "\"nan\" is not a number"},
        {"1 2.5.1 3 4\n", "\"2.5.1\" is not a number"},
        {"1 1e39 3 4\n", "\"1e39\" is too large"},
        {"1.5 2 3 4\n", "\"1.5\" is not a whole number"},
        {"32768 2 3 4\n", "\"32768\" is out of range"},
        {"1 0*2 3 4\n", "\"0*2\""},
        {"1 2 3,\n", "line 2: the input ends"},
        {"1 2 3 4 5\n", "the input ends"},
    };
    for (const auto& [input, complaint] : cases)
        expect_outcome(run_routine({"TEST", input}, two_reads),
                       {.title = input, .exit_code = 1, .complaint = complaint});
}

TEST(FreeFormatInput, MixesWithTextsLogicalsLinesAndPauses) {
    const auto dialogue = [] {
        std::string code, word;
        bool first = false, second = true;
        read(keyboard, code, word, first, second);
        wait_for_enter();
        const char answer = read_character(keyboard);
        real x = 0, y = 0;
        // Unlike read, a second scan goes on along the same line: x takes the 1 and y the 2 of "1
        // 2".
        scan(x);
        scan(y);
        // Only blanks remain, which do not count as input, so the answer is 0; the wait that
        // follows must not fail for want of a line.
        const bool more = more_input(keyboard);
        wait_for_enter();
        print(screen, "%s %s %d %d %s %g %g %d", code, word, first, second, answer, x, y, more);
    };
    const Outcome outcome = run_routine({"TEST", "'it''s, so' SI .TRUE. f\npause\nNo\n1 2\n \n"}, dialogue);
    EXPECT_EQ(outcome.screen, "it's, so SI 1 0 N 1 2 0");
    EXPECT_EQ(outcome.exit_code, 0);
}

TEST(Units, ScreenActsOnLineControlAndFilesKeepIt) {
    const auto records = [] {
        // The screen takes the first character as line control: a blank is dropped, 0 adds an
        // empty line, 1 becomes a form feed and + a carriage return. The e is none of these and
        // stays, and so does the 1 of 1000.00, which belongs to a number. The file keeps every
        // character, and its 200 old ones are gone.
        for (const int unit : {screen, 3}) {
            write(unit, "' a'/'0b'/'1c'/'+d'/'e'");
            write(unit, "F7.2/F8.2", 1000.0F, 1000.0F);
            write(unit, "' open',$");
        }
        // The $ left the last line open on both units; stopping ends it, so the closing message
        // starts on a line of its own and the file ends in a line break.
        stop();
    };
    const Outcome outcome = run_routine({"TEST", "", {"out"}, {{"out", std::string(200, 'x')}}}, records);
    EXPECT_EQ(outcome.screen, "a\n\nb\n\fc\rd\ne\n1000.00\n1000.00\nopen\nStop - Program terminated.\n");
    EXPECT_EQ(outcome.text("out"), " a\n0b\n1c\n+d\ne\n1000.00\n 1000.00\n open\n");
}

// Units 2, 3 and 4 take the arguments in that order, so a test picks the unit that fails by the
// place of a name in its list.
void copy_number() {
    int n = 0;
    read(2, n);
    write(3, "I3", n);
    write(4, "I3", n + 1);
    stop();
}

TEST(Units, TakeTheirNamesFromArgumentsThenFromTheUser) {
    // CON stands for the screen. Unit 4 has no argument left and asks; the empty answer makes it
    // ask again, and the blanks around "second" are not part of the name.
    const Outcome outcome = run_routine({"TEST", "\n second \n", {"data", "CON"}, {{"data", "7"}}}, copy_number);
    const std::string question = "File name missing or blank - please enter file name\nUNIT 4? \n";
    EXPECT_EQ(outcome.screen, " 7\n" + question + question + "Stop - Program terminated.\n");
    EXPECT_EQ(outcome.text("second"), "  8\n");
}

TEST(Units, ReportWhatTheyCannotDoAndLoseNothing) {
    // The same file is recognised under another spelling, as data and ./data or a and ./a. A full
    // device must be reported before the run claims to have stopped normally, hence the check that
    // "Stop" is absent.
    const std::pair<Lines, const char*> cases[] = {
        {{"missing"}, "cannot read missing: No such file"},
        {{"data", "no/folder"}, "cannot write to no/folder"},
        {{"data", "/dev/full", "b"}, "cannot write to /dev/full: No space left"},
        {{"data", "LPT4"}, "cannot write to LPT4"},
        {{"data", "./data"}, "will not write to ./data: this run reads its data from it"},
        {{"data", "/dev/stdin"}, "this run reads its data from it"},
        {{"data", "a", "./a"}, "will not write to a"},
        {{"data"}, "the input ends"},
    };
    for (const auto& [args, complaint] : cases) {
        const Outcome outcome = run_routine({"TEST", "", args, {{"data", "7"}}}, copy_number);
        expect_outcome(outcome, {.title = complaint, .exit_code = 1, .lacks = {"Stop"}, .complaint = complaint});
        EXPECT_EQ(outcome.text("data"), "7");
    }
}

TEST(Units, SaveDataThatAreFirstNamedAsOutput) {
    const auto heading_first = [] {
        // Unit 3 gets its name before unit 2 has read anything, so at this moment nothing marks
        // the file as data. Its content must survive until the read reveals the clash.
        write(3, "' heading'");
        copy_number();
    };
    for (const Problem& problem : {Problem{"TEST", "", {"data", "data"}, {{"data", "7"}}},
                                   Problem{"TEST", "data\ndata\n", {}, {{"data", "7"}}}}) {
        const Outcome outcome = run_routine(problem, heading_first);
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_EQ(outcome.text("data"), "7");
    }
}

TEST(Pause, RunsACommandOnlyFromATerminal) {
    const auto at_terminal = [] {
        const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The command waits in the terminal's input before the other end is opened, and that end
        // can be opened only once it is granted and unlocked. The 10 is the length of the command
        // with its line break. If a step fails, standard input stays as it was.
        if (::grantpt(master) == 0 && ::unlockpt(master) == 0 && ::write(master, "touch ran\n", 10) > 0)
            ::dup2(::open(::ptsname(master), O_RDONLY | O_NOCTTY), STDIN_FILENO);
        pause_with("waiting");
    };
    EXPECT_TRUE(run_routine({}, at_terminal).files.contains("ran"));
    // The same command through a pipe must be taken as plain input and leave no file.
    EXPECT_FALSE(run_routine({"TEST", "touch ran\n"}, [] { pause_with("waiting"); }).files.contains("ran"));
}

} // namespace
} // namespace thalweg::test
