// The graphics display: pixels counted from the upper left corner, in 16 colours.
//
// A finished drawing appears on the terminal, if there is one. As no terminal can show it at full size, it is also
// kept in the current folder: as sectcalc.svg, say, or as sectcalc-2.svg if that name is taken.
#pragma once

#include "platform/picture.hpp"

namespace thalweg {

/// The codes of the classes of display adapter.
namespace adapter {
inline constexpr int cga = 2;
inline constexpr int ega = 4;
inline constexpr int vga = 8;
} // namespace adapter

struct VideoMode {
    int width = 0;
    int height = 0;
    int colours = 0;
};

inline constexpr VideoMode mode_320x200{320, 200, 4};
inline constexpr VideoMode mode_640x350{640, 350, 16};
inline constexpr VideoMode mode_640x480{640, 480, 16};

struct VideoConfiguration {
    int adapter = 0;
    int width = 0; ///< in pixels; 0 in the text mode
    int height = 0;
};

enum class GraphicsError { none, no_such_driver, driver_not_registered, nowhere_to_draw };

std::string_view message_of(GraphicsError error);

/// The pixel coordinate of a real: cut towards zero, and held within 16 bits.
int pixel(double position);
inline int pixel(float position) { return pixel(static_cast<double>(position)); }

class Display {
public:
    VideoConfiguration video_configuration() const { return {adapter::vga, picture_.width, picture_.height}; }
    int max_x() const { return picture_.width - 1; }
    int max_y() const { return picture_.height - 1; }

    /// Starts an empty drawing.
    void set_video_mode(VideoMode mode);

    /// The other way to start: register the driver of a class of adapter, then let the display choose its mode.
    GraphicsError register_driver(int adapter_class);
    GraphicsError start_detected_mode();

    void clear();
    void set_background(int colour);
    void set_colour(int colour);

    /// From now on coordinates count from (x1, y1), and what falls outside the box is not drawn.
    void set_viewport(int x1, int y1, int x2, int y2);

    void move_to(int x, int y);
    void line_to(int x, int y);
    void line(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);

    /// Loads the font files (see font.hpp) that match `pattern`. Gives their number, or -1 if there is none.
    int register_fonts(const char* pattern);

    /// Selects a registered font by options such as "t'Roman'h8w6b": the typeface, the height and width of a
    /// character, and b for the best fit if that typeface is missing. False if no font suits.
    bool set_font(std::string_view options);

    /// Marks the current position with a text, which has its upper left corner there.
    void label(std::string_view text);

    /// A caption with its upper left corner at (x, y).
    void text_at(int x, int y, std::string_view text);

    /// Shows the finished drawing and writes its file. Call it before waiting for the user's two lines.
    void show();

    /// Clears the drawing off the screen, and says there in which file it is kept.
    void set_text_mode();

    /// The same for a caller that has a screen to write first: it gives that line in place of writing it.
    [[nodiscard]] std::string close();

private:
    struct Viewport {
        Point origin;
        Point least{-32768, -32768};
        Point most{32767, 32767};
    };

    void add_text(Point corner, std::string_view text, bool marks_a_point);

    Picture picture_;
    int colours_ = 1;
    int colour_ = 0;
    bool driver_registered_ = false;
    Viewport viewport_;
    Point position_;
    std::vector<Font> fonts_;
    std::optional<Font> font_; ///< none for the display's own lettering
    int letter_width_ = 8;
    int letter_height_ = 8;
    std::string file_note_;
};

} // namespace thalweg
