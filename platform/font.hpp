// Scalable stroke fonts, and their files.
//
// A font file is text. Its first line is "THALWEG FONT" and the name of the typeface; lines that begin with "#" are
// remarks. Every other line is a character and its strokes. A stroke is a run of points joined by dashes, and a
// point is two digits: across and down, in a cell 6 wide and 8 high. So a plus sign is:  + 03-43 21-25
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace thalweg {

struct Point {
    double x = 0;
    double y = 0; ///< grows downwards
};

using Stroke = std::vector<Point>;

struct Font {
    static constexpr int cell_width = 6;
    static constexpr int cell_height = 8;

    std::string typeface{};
    std::map<char, std::vector<Stroke>> glyphs{};
};

/// None if the file cannot be read or is not a font file.
std::optional<Font> read_font(const char* path);

} // namespace thalweg
