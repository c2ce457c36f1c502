/*
 * Collects lines and texts in one Picture, clipped and placed in absolute pixels, and hands it
 * over when the drawing is finished. Lines and texts take the current position, colour, viewport
 * and lettering at the moment of the call, so a later change leaves what is already drawn alone. A
 * mode has to be set first, since until then the picture is 0 pixels wide and colour 0 is the only
 * one. After the drawing calls comes show, then set_text_mode or close, which empties the picture
 * and passes on the note that show stored about the file.
 */
#include "platform/graphics.hpp"

#include "platform/connections.hpp"
#include "platform/screen.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <glob.h>
#include <unistd.h>
#include <utility>

namespace thalweg {
namespace {

/// Narrows the part [first, last] of a line to where its coordinate, going `from` `to`, lies within the bounds.
void narrow(double from, double to, double least, double most, double& first, double& last) {
    // Such a line never crosses a bound, and the division below would be by zero. If it lies
    // outside, last becomes -1, which is less than any first, as first starts at 0 and only grows;
    // the caller then sees an empty part.
    if (from == to) {
        last = from < least || from > most ? -1 : last;
        return;
    }
    // The fractions of the way at which the bounds are crossed. From 10 to 0 within 2 to 5 they
    // are 0.8 and 0.5; sorting them makes the direction irrelevant and leaves the part from 0.5 to
    // 0.8.
    const double at_least = (least - from) / (to - from);
    const double at_most = (most - from) / (to - from);
    first = std::max(first, std::min(at_least, at_most));
    last = std::min(last, std::max(at_least, at_most));
}

struct FontOptions {
    std::string_view typeface{};
    int width = Font::cell_width;
    int height = Font::cell_height;
    bool best_fit = false;
};

FontOptions font_options(std::string_view text) {
    FontOptions options;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i).starts_with("t'")) {
            // A view into the caller's text, valid no longer than that text. Without a closing
            // apostrophe it runs to the end, because substr cuts the excess length.
            options.typeface = text.substr(i + 2, text.find('\'', i + 2) - (i + 2));
            // Lands on the closing apostrophe, which the loop then steps over: 0 + 5 + 2 = 7 for
            // t'Roman'. The letters of the name are thus not taken for options.
            i += options.typeface.size() + 2;
        } else if (text[i] == 'h' || text[i] == 'w') {
            // Where no number follows, from_chars leaves the default in place.
            std::from_chars(&text[i] + 1, text.data() + text.size(),
                            text[i] == 'h' ? options.height : options.width);
        } else if (text[i] == 'b') {
            options.best_fit = true;
        }
    }
    return options;
}

/// None if the font lacks one of the characters.
std::vector<Stroke> strokes_of(const Picture::Text& text, const Font& font) {
    std::vector<Stroke> strokes;
    double left = text.corner.x;
    for (const char c : text.characters) {
        if (font.glyphs.contains(c)) {
            // A copy, since its points are moved and scaled here and the font must keep its own.
            for (Stroke stroke : font.glyphs.at(c)) {
                for (Point& point : stroke)
                    point = {left + point.x * text.width / Font::cell_width,
                             text.corner.y + point.y * text.height / Font::cell_height};
                strokes.push_back(stroke);
            }
        } else if (c != ' ') {
            // One missing character gives up the strokes of the whole text, and svg_text then uses
            // the display's own lettering. A space needs no glyph, as it only moves on by one
            // width.
            return {};
        }
        left += text.width;
    }
    return strokes;
}

/// Writes a new file named after the program, and gives the line that tells the user of it.
std::string keep_drawing(const std::string& svg) {
    std::string stem(running_program());
    std::ranges::transform(stem, stem.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string name = stem + ".svg";
    std::FILE* file = nullptr;
    // Mode x fails with EEXIST instead of overwriting, so testing for the name and taking it are
    // one step. Another error ends the loop with no file.
    for (long number = 2; (file = std::fopen(name.c_str(), "wx")) == nullptr && errno == EEXIST; ++number)
        name = sentence({stem, "-", number, ".svg"});

    if (file != nullptr) {
        const bool written = std::fputs(svg.c_str(), file) >= 0;
        // Closing comes first in the condition so that it happens even after a failed write. Its
        // result counts too, because buffered text may reach the disk only now.
        if (std::fclose(file) == 0 && written)
            return "The drawing is kept in " + name;
    }
    const std::string complaint = sentence({"cannot write to ", name, ": ", std::strerror(errno)});
    // Without a terminal the file is the only form of the drawing, so losing it ends the run.
    if (!on_terminal())
        run_time_error(Error::output, complaint);
    return "The drawing is not kept: " + complaint;
}

} // namespace

std::string_view message_of(GraphicsError error) {
    // Indexed by the value of the error, so the order must match that of GraphicsError.
    constexpr std::array messages{"", " (there is no driver for that adapter)", " (no driver is registered)",
                                  " (there is no terminal, and no file can be written in this folder)"};
    return messages.at(static_cast<std::size_t>(error));
}

int pixel(double position) {
    // Limited before the cast, which is undefined for values that an int cannot hold: 40000.7
    // gives 32767, and -3.7 gives -3.
    return static_cast<int>(std::clamp(finite(position, "a position in the drawing"), -32768.0, 32767.0));
}

void Display::set_video_mode(VideoMode mode) {
    picture_ = {.width = mode.width, .height = mode.height};
    colours_ = mode.colours;
    // The highest colour, 15 of 16, on a background that the new picture resets to 0. Fonts and
    // letter size carry over from the drawing before.
    colour_ = mode.colours - 1;
    viewport_ = {};
    position_ = {};
}

GraphicsError Display::register_driver(int adapter_class) {
    // A refused class also withdraws a driver registered earlier.
    driver_registered_ = adapter_class == adapter::ega || adapter_class == adapter::vga;
    return driver_registered_ ? GraphicsError::none : GraphicsError::no_such_driver;
}

GraphicsError Display::start_detected_mode() {
    if (!driver_registered_)
        return GraphicsError::driver_not_registered;
    if (!on_terminal() && ::access(".", W_OK) != 0)
        return GraphicsError::nowhere_to_draw;
    set_video_mode(mode_640x480);
    return GraphicsError::none;
}

void Display::clear() {
    picture_.lines.clear();
    picture_.texts.clear();
}

// The mask wraps the colour into range and works only while the number of colours is a power of
// two: with 16 colours, 17 becomes 1.
void Display::set_background(int colour) { picture_.background = colour & (colours_ - 1); }

void Display::set_colour(int colour) { colour_ = colour & (colours_ - 1); }

void Display::set_viewport(int x1, int y1, int x2, int y2) {
    const Point corner{1.0 * x1, 1.0 * y1};
    // The corners are absolute, not relative to the previous viewport, and both edges belong to
    // the box. The current position stays where it is on the screen.
    viewport_ = {.origin = corner, .least = corner, .most = {1.0 * x2, 1.0 * y2}};
}

void Display::move_to(int x, int y) { position_ = {viewport_.origin.x + x, viewport_.origin.y + y}; }

void Display::line_to(int x, int y) {
    const Point from = position_;
    // The position goes to the unclipped end, even outside the viewport, so that the next line_to
    // continues in the right direction.
    move_to(x, y);
    double first = 0;
    double last = 1;
    narrow(from.x, position_.x, viewport_.least.x, viewport_.most.x, first, last);
    narrow(from.y, position_.y, viewport_.least.y, viewport_.most.y, first, last);
    const auto point = [&](double part) {
        return Point{std::round(std::lerp(from.x, position_.x, part)) + 0.0, // the sum drops the sign of -0
                     std::round(std::lerp(from.y, position_.y, part)) + 0.0};
    };
    // With a viewport from 0 to 100, a line from (50, 50) to (150, 50) keeps the part 0 to 0.5 and
    // ends at (100, 50). Equal fractions still draw a single point.
    if (first <= last)
        picture_.lines.push_back({point(first), point(last), colour_});
}

void Display::line(int x1, int y1, int x2, int y2) {
    move_to(x1, y1);
    line_to(x2, y2);
}

void Display::rectangle(int x1, int y1, int x2, int y2) {
    line(x1, y1, x2, y1);
    line_to(x2, y2);
    line_to(x1, y2);
    line_to(x1, y1);
}

int Display::register_fonts(const char* pattern) {
    // Each call replaces the earlier set. The selected font is a copy in font_, so it outlives
    // this.
    fonts_.clear();
    glob_t found{};
    if (::glob(pattern, 0, nullptr, &found) == 0) {
        for (const char* path : std::span(found.gl_pathv, found.gl_pathc)) {
            if (const std::optional<Font> font = read_font(path))
                fonts_.push_back(*font);
        }
    }
    ::globfree(&found);
    return fonts_.empty() ? -1 : static_cast<int>(fonts_.size());
}

bool Display::set_font(std::string_view options) {
    const FontOptions wanted = font_options(options);
    auto font = std::ranges::find(fonts_, wanted.typeface, &Font::typeface);
    // With no font registered, begin equals end, and the next test still reports failure. That
    // failure leaves the current font and letter size untouched.
    if (font == fonts_.end() && (wanted.best_fit || wanted.typeface.empty()))
        font = fonts_.begin();
    if (font == fonts_.end())
        return false;
    font_ = *font;
    letter_width_ = wanted.width;
    letter_height_ = wanted.height;
    return true;
}

void Display::label(std::string_view text) { add_text(position_, text, true); }

void Display::text_at(int x, int y, std::string_view text) {
    move_to(x, y);
    add_text(position_, text, false);
}

void Display::add_text(Point corner, std::string_view text, bool marks_a_point) {
    // Leading blanks become a shift of the corner, before the viewport is tested: two blanks at x
    // = 100 and width 8 put the text at 116. Only the corner decides; a text that starts inside is
    // kept whole.
    for (; text.starts_with(' '); text.remove_prefix(1))
        corner.x += letter_width_;
    if (corner.x < viewport_.least.x || corner.x > viewport_.most.x || corner.y < viewport_.least.y ||
        corner.y > viewport_.most.y)
        return;
    Picture::Text& added = picture_.texts.emplace_back(Picture::Text{.corner = corner,
                                                                     .characters = std::string(text),
                                                                     .colour = colour_,
                                                                     .width = letter_width_,
                                                                     .height = letter_height_,
                                                                     .marks_a_point = marks_a_point});
    // Has to follow the insertion, because strokes_of reads the corner and letter size of the
    // stored text.
    if (font_)
        added.strokes = strokes_of(added, *font_);
}

void Display::show() {
    // The note waits here for close, as the screen is about to be filled with the drawing.
    file_note_ = keep_drawing(as_svg(picture_));
    if (!on_terminal())
        return;
    const TerminalSize size = terminal_size();
    set_keyboard_mode(KeyboardMode::hidden_lines);
    clear_screen();
    // One row is held back for the prompt below the drawing.
    console_output().put_text(as_characters(picture_, {size.columns, std::max(1, size.rows - 1)}));
    console_output().put_text("Press Enter twice to go on. ");
}

void Display::set_text_mode() {
    if (const std::string note = close(); !note.empty())
        put_line(note);
}

std::string Display::close() {
    set_keyboard_mode(KeyboardMode::lines);
    clear_screen();
    picture_ = {};
    // Emptying the note as it is handed over means that a second close reports nothing.
    return std::exchange(file_note_, "");
}

} // namespace thalweg
