// The prismatic profile programs and TAPERPRO as the sweep sees them: what each is typed, where its rows fall, and
// how its rows are read back. The stations are worked out here from the manual's rules, not taken from the
// programs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace thalweg::sweep {

/// A number as the user types it, and as the program then holds it.
struct Typed {
    std::string text;
    float value = 0;
};

/// A number typed with this many significant digits.
Typed typed(double value, int digits);

/// The data of a problem. The march runs from `from` to `to` by `step`, with `start` at `from`: for most
/// programs x runs and Y starts at YB; for DEPTHSTP Y runs and x starts at XB.
struct Items {
    Typed TOL, step, start, Q, FN, SO, B, FM, from, to, g;
    Typed extra;   ///< xstart of PROFRK2, Nsetp of RKPROF
    Typed B2, FM2; ///< the section at x = |XEND - XBEG| of TAPERPRO, whose B and FM are those at x = 0
};

enum class Dialogue {
    standard,      ///< IOUT TOL DELX YB Q FN SO B FM XBEG XEND g
    in_feet,       ///< the same without g (g = 32.2, CM = 1.49)
    no_unit,       ///< the same without IOUT
    channel_first, ///< IOUT Q b m So n Xbeg Xend DX Ybeg g, and the extra item
    depth_steps,   ///< IOUT TOL DELY XB Q FN SO B FM YBEG YEND, in feet
    taper,         ///< IOUT TOL DELX YB Q FN SO B1 FM1 B2 FM2 XBEG XEND G
};

enum class Ending {
    whole,       ///< a whole last step, which may pass the end; a station within 0.001 of a step of it is the end
    shortened,   ///< the last station is the end
    fitting,     ///< as many whole steps as fit, int(length/step + allowance)
    fixed_steps, ///< RKPROF: Nsetp steps to a row, as many as fit
    to_the_end,  ///< RKPROF1: as many whole steps as fit, then one to the end
};

/// Where the station and the value of a row lie in its line.
struct Layout {
    int station_width;
    int value_width;
};

struct ProgramSpec {
    std::string name;
    Dialogue dialogue;
    Ending ending;
    float allowance = 0;        ///< for Ending::fitting
    bool controls_error = true; ///< false for the fixed Runge-Kutta steps
    float fixed_tolerance = 0;  ///< the accuracy of a program that asks for none
    Layout first_row{};
    Layout later_rows{};
    std::string after{}; ///< typed after the data, to end the dialogue
    double CM_english = 1.486;

    bool in_feet() const { return dialogue == Dialogue::in_feet || dialogue == Dialogue::depth_steps; }
    bool steps_depth() const { return dialogue == Dialogue::depth_steps; }
    bool tapers() const { return dialogue == Dialogue::taper; }
    float tolerance(const Items& items) const { return fixed_tolerance > 0 ? fixed_tolerance : items.TOL.value; }
};

/// The fifteen programs, in the order of the manual.
const std::vector<ProgramSpec>& profile_programs();

const ProgramSpec* find_program(const std::string& name);

/// What is typed: the data in the program's order, and what ends its dialogue.
std::string input_line(const ProgramSpec& program, const Items& items);

/// The items of a line typed for the program: the inverse of `input_line`.
std::optional<Items> items_of(const ProgramSpec& program, const std::string& line);

/// The stations of the rows that a run that goes through prints, the first included.
std::vector<float> row_stations(const ProgramSpec& program, const Items& items);

struct Row {
    double station;
    double value; ///< NaN if its field cannot be read

    int station_decimals;
    int value_decimals;
};

/// The rows of a program's screen, in order. A line without letters whose station cannot be read (NaN,
/// asterisks) is returned as none, to be judged as such.
std::vector<std::optional<Row>> rows_of(const ProgramSpec& program, const std::string& screen);

} // namespace thalweg::sweep
