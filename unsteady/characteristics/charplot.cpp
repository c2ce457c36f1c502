// CHARPLOT: the characteristic grid of CHARGRID, and a drawing of its network in the x-t plane.
#include "platform/console.hpp"
#include "platform/graphics.hpp"
#include "platform/screen.hpp"
#include "unsteady/characteristics/grid.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int left_margin = 25; ///< pixels to the left of x = 0

/// Where the x-t plane lies on the screen.
struct Frame {
    int XMAX; ///< pixels from x = 0 to L
    int YMAX; ///< pixels from the latest time, at the top, to t = 0
    real TMAX;
    real SX; ///< pixels for each unit of x
    real ST; ///< pixels for each unit of t

    int column(real x) const { return pixel(x * SX + left_margin + 0.5F); }
    int line(real t) const { return pixel(static_cast<real>(YMAX) - t * ST); }
};

Frame frame_of(const Grid& grid, const VideoConfiguration& video) {
    const int XMAX = video.width - 35;
    const int YMAX = video.height - 30;
    const real TMAX = std::ranges::max(grid.points, {}, &GridPoint::t).t;
    return {XMAX, YMAX, TMAX, static_cast<real>(XMAX) / grid.channel.L, static_cast<real>(YMAX) / TMAX};
}

VideoMode mode_for(int adapter_code) {
    constexpr int variant_bit = 0x40;
    switch (adapter_code & ~variant_bit) {
    case adapter::cga: return mode_320x200;
    case adapter::ega: return mode_640x350;
    case adapter::vga: return mode_640x480;
    default:
        say(" PC doesnot have graphics adapter - RET");
        wait_for_enter();
        stop_after_failure();
    }
}

void select_font(Display& display) {
    if (display.register_fonts("*.fon") < 0) {
        say("Fonts not found");
        write_diagnostic("copy thalweg.fon into the current folder: it is in examples/characteristics, "
                         "which is installed under share/thalweg");
        stop_after_failure();
    }
    display.set_font("t'Courier'h8w6b");
}

void label_at(Display& display, int XP, int YP, std::string_view text) {
    display.move_to(XP, YP);
    display.label(text);
}

/// Three characters, or as many as the number needs.
std::string number_label(long number) {
    const std::string text = formatted("I3", number);
    return text.size() > 3 ? text.substr(1) : text;
}

void draw_x_axis(Display& display, const Frame& frame, const Grid& grid) {
    for (int k = 0; k < grid.NX; ++k) {
        const real share = static_cast<real>(k) / static_cast<real>(grid.NX - 1);
        const int XP = pixel(share * static_cast<real>(frame.XMAX)) + left_margin;
        label_at(display, XP - 25, frame.YMAX + 15, formatted("F6.1", share * grid.channel.L));
        display.line(XP, frame.YMAX + 8, XP, frame.YMAX - 5);
    }
}

/// KT ticks, KT apart in time, as far as the drawing reaches.
void draw_time_axis(Display& display, const Frame& frame) {
    const long KT = whole_part(frame.TMAX / 10 + 1);
    for (long k = 0; k < KT; ++k) {
        const real t = static_cast<real>(k) * static_cast<real>(KT);
        const int YP = frame.line(t);
        if (YP < 0)
            break;
        label_at(display, 1, YP, number_label(whole_part(t)));
        display.line(13, YP, 35, YP);
    }
}

/// The C+ characteristic of a row, the C- segments that end on it, and the numbers of its points.
void draw_row(Display& display, const Frame& frame, const Grid& grid, const GridRow& row) {
    for (int j = row.first; j <= row.last; ++j) {
        const int XP = frame.column(grid.point(j).x);
        const int YP = frame.line(grid.point(j).t);
        const bool initial = j == row.first && !row.from_reservoir;
        if (j > row.first)
            display.line(frame.column(grid.point(j - 1).x), frame.line(grid.point(j - 1).t), XP, YP);
        if (!initial && j < row.last && row.foot(j) > 1) {
            const GridPoint& foot = grid.point(row.foot(j));
            display.line(frame.column(foot.x), frame.YMAX - pixel(foot.t * frame.ST), XP, YP);
        }

        if (initial)
            label_at(display, XP - 9, frame.YMAX + 4, number_label(j));
        else if (j == row.first)
            label_at(display, 15, YP, number_label(j));
        else
            label_at(display, XP - 15, YP + 2, number_label(j));
    }
}

void draw_network(Display& display, const Grid& grid) {
    const Frame frame = frame_of(grid, display.video_configuration());
    display.clear();
    display.set_viewport(0, 0, frame.XMAX + 34, frame.YMAX + 29);
    display.set_colour(7);
    display.rectangle(left_margin, 1, left_margin + frame.XMAX, frame.YMAX);
    display.rectangle(left_margin - 1, 0, left_margin + frame.XMAX + 1, frame.YMAX + 1);
    select_font(display);
    draw_x_axis(display, frame, grid);
    draw_time_axis(display, frame);
    // The first row is a single point, and the last may be cut short.
    for (std::size_t r = 1; r + 1 < grid.rows.size(); ++r)
        draw_row(display, frame, grid, grid.rows[r]);
}

} // namespace

void charplot_main() {
    const Grid grid = solve_grid(newton_solve_5, Columns::with_w);
    wait_for_enter();
    clear_screen();
    write(screen, "' You can:'/'  1. STOP'/'  2. Display Characteristics'/"
                  "'  3. Plot Depth or Velocity along C+ Char'/' GIVE 1,2 or 3'");
    int answer = 0;
    read(keyboard, answer);
    if (answer < 2)
        stop();
    require(grid.NP > 2, "there is nothing to draw: NP must be at least 3, but is ", grid.NP);

    Display display;
    display.set_video_mode(mode_for(display.video_configuration().adapter));
    draw_network(display, grid);
    display.show();
    wait_for_enter();
    wait_for_enter();
    display.set_text_mode();
}

} // namespace thalweg
