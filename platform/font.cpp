/*
 * Loads a stroke font from a text file. read_font takes in the text, checks the heading and cuts
 * off one line after another with take_until; strokes_of splits a line into strokes and points in
 * the same way. The views all point into the one string that read_font holds.
 */
#include "platform/font.hpp"

#include "platform/units.hpp"

#include <algorithm>
#include <cstdio>

namespace thalweg {
namespace {

constexpr std::string_view signature = "THALWEG FONT";
constexpr std::size_t largest_file = 1 << 16;

std::string text_of(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return "";
    std::string text(largest_file, ' ');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

/// Takes from `text` what stands before the first of the `separators`.
std::string_view take_until(std::string_view& text, std::string_view separators) {
    const std::string_view taken = text.substr(0, text.find_first_of(separators));
    // The separator is dropped too. If there was none, size + 1 is one too many, and min keeps the
    // cut within the text.
    text.remove_prefix(std::min(text.size(), taken.size() + 1));
    return taken;
}

// "03-43 21-25" becomes two strokes, (0,3) to (4,3) and (2,1) to (2,5). One point that is not
// exactly two digits makes the whole result none.
std::optional<std::vector<Stroke>> strokes_of(std::string_view text) {
    std::vector<Stroke> strokes;
    while (!(text = trimmed(text)).empty()) {
        Stroke& stroke = strokes.emplace_back();
        for (std::string_view points = take_until(text, " \t"); !points.empty();) {
            const std::string_view digits = take_until(points, "-");
            if (digits.size() != 2 || digits.find_first_not_of("0123456789") != std::string_view::npos)
                return std::nullopt;
            stroke.push_back({static_cast<double>(digits[0] - '0'), static_cast<double>(digits[1] - '0')});
        }
    }
    return strokes;
}

} // namespace

std::optional<Font> read_font(const char* path) {
    const std::string whole = text_of(path);
    std::string_view text = whole;
    const std::string_view heading = take_until(text, "\r\n");
    if (!heading.starts_with(signature))
        return std::nullopt;

    Font font{.typeface = std::string(trimmed(heading.substr(signature.size())))};
    while (!text.empty()) {
        // A line end of "\r\n" is cut twice and yields an empty line, skipped below.
        const std::string_view line = trimmed(take_until(text, "\r\n"));
        if (line.empty() || line.starts_with('#'))
            continue;
        const auto strokes = strokes_of(line.substr(1));
        if (!strokes)
            return std::nullopt;
        // A character that is listed again replaces its earlier strokes.
        font.glyphs[line.front()] = *strokes;
    }
    return font;
}

} // namespace thalweg
