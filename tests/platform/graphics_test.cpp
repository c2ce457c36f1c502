/*
 * Runs one small drawing through the display and reads back the SVG file it leaves, then renders
 * pictures as terminal characters and drives the cursor screen over pipes. The drawing tests share
 * draw_axis and differ in the files that lie in the folder beforehand. The terminal tests build a
 * Picture by hand and need no display.
 */
#include "platform/graphics.hpp"
#include "platform/screen.hpp"
#include "tests/support/expect.hpp"

#include <algorithm>

namespace thalweg::test {
namespace {

// After the name, each line holds a character and its stroke, as points of one digit for x and one
// for y. At the size asked for below, a unit is 1 pixel across and 2 down, and a character takes 6
// pixels. So in " 17" from (10, 50) the blank ends at 16, and the 1, 20-26, runs from (18, 50) to
// (18, 62).
const std::string font = "THALWEG FONT Sticks\n# two figures\n1 20-26\n7 00-40-16\n";

void draw_axis() {
    Display display;
    display.set_video_mode(mode_640x480);
    display.set_viewport(0, 0, 639, 479);
    display.set_colour(4);
    // The first line leaves the viewport at y = 0, where x is 200, and is cut there. The second
    // lies wholly to the right of x = 639 and leaves no path.
    display.line(100, 100, 300, -100);
    display.line(700, 0, 700, 100);
    // No font called Other is registered, so the text is lettered in the one that is, Sticks. Only
    // when no usable font was found does the run end here.
    if (display.register_fonts("*.fon") < 0 || !display.set_font("t'Other'h16w6b"))
        fail("no font");
    // The label at -50 is outside the viewport and must not appear, which the count of five lines
    // in the SVG confirms.
    for (const int y : {50, -50}) {
        display.move_to(10, y);
        display.label(" 17");
    }
    display.show();
    display.set_text_mode();
}

TEST(Graphics, ClipsToTheViewportAndLettersInTheRegisteredFont) {
    const Outcome outcome = run_routine({"TEST", "", {}, {{"sticks.fon", font}}}, draw_axis);
    EXPECT_EQ(outcome.screen, "The drawing is kept in test.svg\n");
    const Lines svg = lines_of(outcome.text("test.svg"));
    ASSERT_EQ(svg.size(), 5U);
    EXPECT_TRUE(shows(svg[0], {"width='640' height='480'"}));
    EXPECT_EQ(svg[2], "<path d='M100 100L200 0' stroke='#a00'/>");
    EXPECT_EQ(svg[3], "<g><title>17</title><path d='M18 50L18 62M22 50L26 50L23 62' stroke='#a00'/></g>");
}

TEST(Graphics, NeverWritesOverAFile) {
    const Outcome outcome = run_routine({"TEST", "", {}, {{"a.fon", font}, {"test.svg", "mine"}}}, draw_axis);
    EXPECT_EQ(outcome.text("test.svg"), "mine");
    EXPECT_TRUE(shows(outcome.screen, {"test-2.svg"}));
    EXPECT_TRUE(shows(outcome.text("test-2.svg"), {"</svg>"}));
}

TEST(Graphics, PassesOverFilesThatAreNoFonts) {
    // Each file fails in its own way: no font heading, a bad stroke after good ones, which rules
    // out the whole file, and a sound font whose name does not match *.fon.
    const Files files{{"a.fon", "something else"}, {"b.fon", font + "8 1-x\n"}, {"c.txt", font}};
    EXPECT_EQ(run_routine({"TEST", "", {}, files}, draw_axis).screen, "no font\n");
}

TEST(Graphics, OnATerminalCaptionsGiveWayAndCrowdedLabelsAreLeftOut) {
    Picture picture{.width = 32, .height = 8, .lines = {{{0, 0}, {5, 0}}}};
    for (const bool marks_a_point : {false, false, true})
        picture.texts.push_back({.corner = {0, 4}, .characters = "Y=1", .marks_a_point = marks_a_point});
    // A cell covers 2 by 4 pixels, one for each braille dot, so the line from x = 0 to 5 fills the
    // top dots of three cells. Of the three texts at one corner, one keeps the place, one moves to
    // column 5 and one is dropped.
    EXPECT_EQ(as_characters(picture, {16, 2}), "⠉⠉⠉\nY=1  Y=1\n");
}

// The values of a transition between two trapezoids, as the section calculator lists them: 9 pixels apart, where
// a row of a terminal of 80 x 23 is 21 pixels high.
TEST(Graphics, OnATerminalAListOfValuesKeepsToEvenColumns) {
    // Each number is the place in the list, so the expected rows show the order: 1 to 5 down the
    // first column, 6 to 10 down the second. The last corner, at y = 481, is below the picture and
    // is still listed.
    const std::string letters = "YbmQYbmQzK";
    Picture picture{.width = 640, .height = 480};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        picture.texts.push_back({.corner = {100, 391 + 9.0 * static_cast<double>(i + 1)},
                                 .characters = sentence({letters[i], "=", i + 1}),
                                 .width = 8,
                                 .height = 8});
    }
    const Lines rows = lines_of(as_characters(picture, {80, 23}));
    ASSERT_EQ(rows.size(), 23U);
    const Lines listed(rows.begin() + 18, rows.end());
    EXPECT_EQ(listed, (Lines{"         Y=1   b=6", "         b=2   m=7", "         m=3   Q=8", "         Q=4   z=9",
                             "         Y=5   K=10"}));

    // Where the terminal has a row for each, each has its own.
    const Lines tall = lines_of(as_characters(picture, {160, 80}));
    // Rows are now 6 pixels high, less than the spacing of 9. A row with two values has its first
    // and last '=' in different places; a row with none finds neither and is not counted.
    EXPECT_EQ(std::ranges::count_if(tall, [](const std::string& row) { return row.find('=') != row.rfind('='); }),
              0);
}

TEST(CursorScreen, OnPipesTakesBytesAsKeysAndWritesPlainLines) {
    const auto dialogue = [] {
        report_errors_with(numbered_errors);
        clear_screen();
        dim_text();
        put("one");
        move_cursor(6, 1);
        put("two");
        move_cursor(3, 5);
        const char answer = read_key();
        put(answer, " = ");
        double x = 0;
        int n = 0;
        read_typed(x, n);
        put_line(number_text(x, 5, 0), number_text(n, 5, 1), read_key() == key::enter ? " Enter" : "");
        // The input is used up by now: the "\r\n" before it counted as a single Enter. This read
        // therefore meets the end and gives error 11.
        read_key();
    };
    const Outcome outcome = run_routine({"TEST", "Q\n12.4\n3 dropped\r\n\r\n"}, dialogue);
    EXPECT_EQ(outcome.screen, "one  two\n  Q = \n   12  3.0 Enter\n");
    EXPECT_EQ(outcome.exit_code, 11);
    EXPECT_TRUE(shows(outcome.errors, {"Runtime error 11 in the input"}));
}

} // namespace
} // namespace thalweg::test
