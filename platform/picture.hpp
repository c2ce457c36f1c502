// What has been drawn on the graphics display, and the two forms in which it is shown.
#pragma once

#include "platform/font.hpp"
#include "platform/terminal.hpp"

namespace thalweg {

struct Picture {
    struct Line {
        Point from;
        Point to;
        int colour = 0;
    };

    struct Text {
        Point corner; ///< its upper left
        std::string characters{};
        int colour = 0;
        int width = 0; ///< of one character
        int height = 0;
        std::vector<Stroke> strokes{}; ///< its shape in a registered font; none in the display's own lettering
        bool marks_a_point = false;    ///< then it would mislead anywhere else
    };

    int width = 0;
    int height = 0;
    int background = 0;
    std::vector<Line> lines{};
    std::vector<Text> texts{};
};

// Both forms take in whatever passes the edge of the screen.

std::string as_svg(const Picture& picture);

/// Rows of braille dots and text that fit `size`. Where two texts would meet, the later one gives way to the right,
/// or is left out if it marks a point.
std::string as_characters(const Picture& picture, TerminalSize size);

} // namespace thalweg
