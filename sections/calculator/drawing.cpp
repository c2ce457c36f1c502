/*
 * Draws section 1 to scale with its water surface, its dimensions and a list of all variables.
 * drawsect opens the display, chooses pipe or trapezoid by channel type, adds the list and shows
 * the page; then it waits and closes, whether or not graphics started. Rows count downwards, so
 * heights are subtracted.
 */
#include "sections/calculator/drawing.hpp"

#include "platform/graphics.hpp"
#include "platform/screen.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int light_grey = 7;
constexpr int blue = 1;

int rounded(double pixels) { return pixel(pixels + 0.5); }

std::string dimension(char letter, double value, int width, int decimals) {
    return sentence({letter, "=", number_text(value, width, decimals)});
}

void draw_pipe(Display& display, const SectionProblem& p) {
    constexpr int chords = 72;
    // The radius is 70 and the centre 55 short of half the height, so the crown stands on row 15
    // at any height: max_y() 479 gives R 169, yc 184 and 184 - 169 = 15. The dimension line on row
    // 10 thus clears the pipe.
    const int R = display.max_y() / 2 - 70;
    const int xc = display.max_x() / 2 - 20;
    const int yc = display.max_y() / 2 - 55;

    display.move_to(xc + R, yc);
    for (int i = 1; i <= chords; ++i) {
        const double angle = 2 * std::numbers::pi * i / chords;
        display.line_to(xc + rounded(R * std::cos(angle)), yc - rounded(R * std::sin(angle)));
    }
    display.line(xc - R, 7, xc - R, yc - 10);
    display.line(xc + R, 7, xc + R, yc - 10);
    display.line(xc - R, 10, xc + R, 10);
    display.text_at(xc - 20, 3, dimension('D', p['D'], 5, 1));

    const int invert = yc + R;
    // 2R pixels stand for D. With R 169, D 4 and Y 1 the depth is 338 / 4 = 84.5 pixels before
    // rounding.
    const int depth = rounded(2 * R * p['Y'] / p['D']);
    const int half_width = rounded(R * p.section_properties().T / p['D']);
    display.line(xc - half_width, invert - depth, xc + half_width, invert - depth);
    display.line(xc, invert, xc, invert - depth);
    display.text_at(xc, invert - depth / 2, dimension('Y', p['Y'], 5, 1));
}

void draw_trapezoid(Display& display, const SectionProblem& p) {
    constexpr int surface = 55;
    constexpr int left_bank = 20;
    // A rectangle has no letter m, so m reads as 0 and both banks stand upright.
    const double Y = p['Y'], b = p['b'], m = p['m'];
    const double T = p.section_properties().T;
    // A T below 0.5 is kept, since std::round would make it 0, and span is a divisor.
    const double span = T < 0.5 ? T : std::round(T);
    // One scale for both directions keeps the shape true. Span 10 and Y 2 on limits 639 and 479
    // give 58.9 and 214.5, so 58.9 is taken.
    const double scale = std::min((display.max_x() - 50) / span, (display.max_y() - 50) / Y);

    const int bed = surface + rounded(Y * scale);
    const int left_toe = left_bank + rounded(m * Y * scale);
    const int right_toe = left_toe + rounded(b * scale);
    const int right_bank = right_toe + rounded(m * Y * scale);
    display.line(left_bank, surface, left_toe, bed);
    display.line_to(right_toe, bed);
    display.line_to(right_bank, surface);
    display.line_to(left_bank, surface);

    display.line(left_toe, bed + 3, left_toe, bed + 25);
    display.line(right_toe, bed + 3, right_toe, bed + 25);
    display.line(left_toe, bed + 20, right_toe, bed + 20);
    display.text_at((left_toe + right_toe) / 2 - 30, bed + 22, dimension('b', b, 5, 1));
    if (p.chan == ChannelType::trap)
        display.text_at((right_toe + right_bank) / 2 + 5, (surface + bed) / 2, dimension('m', m, 4, 1));

    const int middle = (left_bank + right_bank) / 2;
    display.line(middle, surface, middle, bed);
    display.text_at(middle - 30, bed / 2 + surface, dimension('Y', Y, 5, 2));
}

void list_values(Display& display, const SectionProblem& p) {
    for (int i = 1; i <= p.varcount(); ++i) {
        const char letter = p.letter(i);
        // A slope of 0.0004 would show as 0.000 with three decimals.
        display.text_at(100, display.max_y() - 88 + 9 * i, dimension(letter, p.vars[i], 8, letter == 'S' ? 5 : 3));
    }
}

} // namespace

std::string drawsect(const SectionProblem& p) {
    Display display;
    // A failed registration is only reported; the start below decides whether anything is drawn.
    if (const GraphicsError error = display.register_driver(adapter::vga); error != GraphicsError::none)
        put_line("EGA/VGA: ", message_of(error));
    if (const GraphicsError error = display.start_detected_mode(); error != GraphicsError::none) {
        put_line("Graph err", message_of(error));
        note_failure();
    } else {
        display.set_background(light_grey);
        display.set_colour(blue);
        if (p.chan == ChannelType::circ)
            draw_pipe(display, p);
        else
            draw_trapezoid(display, p);
        list_values(display, p);
        display.show();
    }
    wait_for_enter();
    wait_for_enter();
    return display.close();
}

} // namespace thalweg
