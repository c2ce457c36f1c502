/*
 * Turns a Picture into an SVG document or into rows of terminal characters. Both forms start from
 * extent_of, which widens the screen to take in everything drawn, so that nothing is cut off and
 * no coordinate lies before the upper left corner. The SVG keeps the pixel coordinates and relies
 * on the order of its elements to decide what covers what. The terminal form scales them to the
 * dots of a CharacterGrid, where lines and letters are kept apart until text() merges them, and
 * rearranges lists that are too dense for the rows.
 */
#include "platform/picture.hpp"

#include "platform/value.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace thalweg {
namespace {

// Indexed by colour number; at() throws for a number beyond 15.
constexpr std::array palette{"#000", "#00a", "#0a0", "#0aa", "#a00", "#a0a", "#a50", "#ddd",
                             "#555", "#55f", "#5f5", "#5ff", "#f55", "#f5f", "#ff5", "#fff"};

struct Extent {
    Point least;
    Point most;

    void include(Point p) {
        least = {std::min(least.x, p.x), std::min(least.y, p.y)};
        most = {std::max(most.x, p.x), std::max(most.y, p.y)};
    }
    // Both end pixels count, so 0 to 639 is 640 wide.
    double width() const { return most.x - least.x + 1; }
    double height() const { return most.y - least.y + 1; }
};

double length_of(const Picture::Text& text) { return text.width * static_cast<double>(text.characters.size()); }

Extent extent_of(const Picture& picture) {
    // Starts with the screen and only grows. Five characters of width 8 at x = 620 reach 660 and
    // make a 640-pixel screen 661 wide.
    Extent extent{{0, 0}, {picture.width - 1.0, picture.height - 1.0}};
    for (const Picture::Line& line : picture.lines) {
        extent.include(line.from);
        extent.include(line.to);
    }
    for (const Picture::Text& text : picture.texts) {
        extent.include(text.corner);
        extent.include({text.corner.x + length_of(text), text.corner.y + text.height});
    }
    return extent;
}

// Enough for the content of an element, where the result is used; quotes are left alone, so it
// does not suit an attribute.
std::string escaped(std::string_view text) {
    std::string safe;
    for (const char c : text)
        safe += c == '&' ? "&amp;" : c == '<' ? "&lt;" : std::string(1, c);
    return safe;
}

std::string svg_path(const std::vector<Stroke>& strokes, int colour) {
    std::string steps;
    for (const Stroke& stroke : strokes) {
        // Comparing addresses finds the first point of a stroke, which moves there without
        // drawing, so separate strokes stay unconnected. The points must therefore be visited by
        // reference.
        for (const Point& point : stroke)
            steps += sentence({&point == &stroke.front() ? "M" : "L", point.x, " ", point.y});
    }
    return sentence({"<path d='", steps, "' stroke='", palette.at(colour), "'/>"});
}

std::string svg_rectangle(Point corner, double width, double height, int colour) {
    return sentence({"<rect x='", corner.x, "' y='", corner.y, "' width='", width, "' height='", height, "' fill='",
                     palette.at(colour), "'/>"});
}

/// The display's own lettering hides the lines behind it, so that none can cover a decimal point.
std::string svg_text(const Picture::Text& text, int background) {
    if (!text.strokes.empty())
        return "<g><title>" + escaped(text.characters) + "</title>" + svg_path(text.strokes, text.colour) + "</g>";
    const int font_size = text.height + 2;
    // Estimates a monospace character as 0.6 of the font size: at height 8 the size is 10, and
    // five characters get a rectangle 30 wide.
    const double length = 0.6 * font_size * static_cast<double>(text.characters.size());
    return svg_rectangle({text.corner.x - 0.5, text.corner.y - 0.5}, length, text.height + 1, background) +
           sentence({"<text x='", text.corner.x, "' y='", text.corner.y + text.height - 0.5, "' font-size='",
                     font_size, "' fill='", palette.at(text.colour), "' xml:space='preserve'>",
                     escaped(text.characters), "</text>"});
}

/// The characters of a terminal, each of which holds a letter or 2 x 4 dots.
class CharacterGrid {
public:
    static constexpr int dots_across = 2;
    static constexpr int dots_down = 4;

    explicit CharacterGrid(TerminalSize size)
        : letters_(size.rows, std::string(size.columns, '\0')), dots_(letters_) {}

    void draw(Point from, Point to) {
        constexpr int bits[dots_down][dots_across] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
        // One step more than the longer distance keeps neighbouring samples less than a dot apart,
        // so the line has no gaps, and a single point does not divide by zero.
        const int steps = 1 + static_cast<int>(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)));
        for (int i = 0; i <= steps; ++i) {
            const int x = static_cast<int>(std::lerp(from.x, to.x, static_cast<double>(i) / steps));
            const int y = static_cast<int>(std::lerp(from.y, to.y, static_cast<double>(i) / steps));
            // Stays in range because the extent is one pixel wider than its largest offset. At 160
            // dots for 640 pixels, 639 becomes 159.75, so dot 159 in column 79.
            char& cell = dots_.at(y / dots_down).at(x / dots_across);
            cell = static_cast<char>(cell | bits[y % dots_down][x % dots_across]);
        }
    }

    void write(Point at, const std::string& text, bool may_move) {
        std::string& row = letters_.at(static_cast<std::size_t>(at.y) / dots_down);
        if (text.size() > row.size())
            return;
        const std::size_t last = row.size() - text.size();
        // A text that would pass the right edge is pulled back to the last column where it fits.
        const std::size_t wanted = std::min(static_cast<std::size_t>(at.x) / dots_across, last);
        const std::size_t gap = may_move ? 2 : 1;
        for (std::size_t column = wanted; column <= (may_move ? last : wanted); ++column) {
            // The first occupied cell, looked for from gap columns before the text, must lie at
            // least gap columns after it; npos, for none, passes as well. A fixed text of two
            // characters at column 10 needs columns 9 to 12 free.
            if (row.find_first_not_of('\0', column - std::min(column, gap)) >= column + text.size() + gap) {
                row.replace(column, text.size(), text);
                return;
            }
        }
    }

    std::string text() const {
        std::string rows;
        for (std::size_t row = 0; row < dots_.size(); ++row) {
            for (std::size_t column = 0; column < dots_[row].size(); ++column) {
                const char letter = letters_[row][column];
                rows += letter != '\0' ? std::string(1, letter) : braille(dots_[row][column]);
            }
            // Stops at the line end of the row before, so only the blanks of this row go.
            rows.erase(rows.find_last_not_of(' ') + 1);
            rows += '\n';
        }
        return rows;
    }

private:
    /// The patterns are the code points from U+2800 on; this is their UTF-8.
    static std::string braille(unsigned char dots) {
        // A plain blank rather than the empty pattern, so that text() can trim it.
        if (dots == 0)
            return " ";
        // The code point's upper two dot bits go into the second byte and the lower six into the
        // third: 0xC0 gives E2 A3 80, which is U+28C0. The unsigned parameter keeps the shift from
        // spreading a sign.
        return {'\xE2', static_cast<char>(0xA0 | dots >> 6), static_cast<char>(0x80 | (dots & 0x3F))};
    }

    std::vector<std::string> letters_;
    std::vector<std::string> dots_;
};

/// The number of captions from `first` on that stand one below the other at one x and at even steps, as the lines
/// of a list do.
std::size_t list_length(const std::vector<Picture::Text>& texts, std::size_t first) {
    const auto follows = [&](std::size_t i) {
        const Picture::Text& before = texts[i - 1];
        const Picture::Text& text = texts[i];
        // The first two captions set the step for the rest: with y at 100, 110, 120 and 140 the
        // length is 3. The result is at least 1, which keeps the loop in as_characters moving.
        const double step = texts[first + 1].corner.y - texts[first].corner.y;
        return !text.marks_a_point && text.corner.x == before.corner.x && text.height == before.height &&
               step > 0 && std::abs(text.corner.y - before.corner.y - step) < 0.5;
    };
    if (texts[first].marks_a_point)
        return 1;
    std::size_t end = first + 1;
    while (end < texts.size() && follows(end))
        ++end;
    return end - first;
}

} // namespace

std::string as_svg(const Picture& picture) {
    const Extent extent = extent_of(picture);
    const Point corner{extent.least.x - 0.5, extent.least.y - 0.5}; // a line runs through the middle of its pixels
    std::string svg =
        sentence({"<svg xmlns='http://www.w3.org/2000/svg' width='", extent.width(), "' height='", extent.height(),
                  "' viewBox='", corner.x, " ", corner.y, " ", extent.width(), " ", extent.height(),
                  "' fill='none' stroke-linecap='round' font-family='monospace'>\n"});
    // Background, lines, texts: later elements cover earlier ones, and the rectangles behind the
    // lettering depend on this.
    svg += svg_rectangle(corner, extent.width(), extent.height(), picture.background) + '\n';
    for (const Picture::Line& line : picture.lines)
        svg += svg_path({{line.from, line.to}}, line.colour) + '\n';
    for (const Picture::Text& text : picture.texts)
        svg += svg_text(text, picture.background) + '\n';
    return svg + "</svg>\n";
}

std::string as_characters(const Picture& picture, TerminalSize size) {
    const Extent extent = extent_of(picture);
    // One scale for both directions keeps the proportions; the smaller one makes the whole extent
    // fit.
    const double scale = std::min(size.columns * CharacterGrid::dots_across / extent.width(),
                                  size.rows * CharacterGrid::dots_down / extent.height());
    const auto dot = [&](Point p) { return Point{(p.x - extent.least.x) * scale, (p.y - extent.least.y) * scale}; };

    const auto middle = [&](const Picture::Text& text) {
        return dot({text.corner.x, text.corner.y + text.height / 2.0});
    };

    CharacterGrid grid(size);
    for (const Picture::Line& line : picture.lines)
        grid.draw(dot(line.from), dot(line.to));
    const std::vector<Picture::Text>& texts = picture.texts;
    for (std::size_t first = 0; first < texts.size();) {
        // A list whose lines are closer than the rows keeps to the rows that it spans, in even columns.
        const std::size_t length = list_length(texts, first);
        const auto row_of = [&](std::size_t i) {
            return static_cast<int>(middle(texts[i]).y) / CharacterGrid::dots_down;
        };
        const auto rows = static_cast<std::size_t>(row_of(first + length - 1) - row_of(first) + 1);
        // Rounded up both times. Ten lines over 4 rows need 3 columns of depth 4, holding 4, 4 and
        // 2 lines. The depth cannot exceed the rows spanned, so the list does not run into what
        // stands below it.
        const std::size_t columns = (length + rows - 1) / rows;
        const std::size_t depth = (length + columns - 1) / columns;
        std::size_t width = 0;
        // The two extra characters match the gap that write demands around a text that may move.
        for (std::size_t i = first; i < first + length; ++i)
            width = std::max(width, texts[i].characters.size() + 2);

        const Point start = middle(texts[first]);
        // Crowded means a step of less than one row of four dots. Otherwise each line keeps its
        // own place.
        const bool crowded = length > 1 && middle(texts[first + 1]).y - start.y < CharacterGrid::dots_down;
        for (std::size_t i = 0; i < length; ++i) {
            const Picture::Text& text = texts[first + i];
            const Point at =
                crowded ? Point{start.x + static_cast<double>(i / depth * width * CharacterGrid::dots_across),
                                start.y + static_cast<double>(i % depth * CharacterGrid::dots_down)}
                        : middle(text);
            grid.write(at, text.characters, !text.marks_a_point);
        }
        first += length;
    }
    return grid.text();
}

} // namespace thalweg
