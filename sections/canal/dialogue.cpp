/*
 * Holds the dialogue that designs one lined canal, from the questions to the printed result. The
 * caller first gets the profile coefficient and passes it on with the unit system. The remaining
 * data are then asked for one by one, each checked as soon as it is read, and gathered in a
 * CanalData. From this comes a start section, which canal_newton turns into the design that is
 * printed.
 */
#include "sections/canal/dialogue.hpp"

#include "platform/console.hpp"
#include "sections/canal/design.hpp"

namespace thalweg {
namespace {

// Pads with blanks to 40 characters so that the columns line up; a longer text would lose its end.
std::string label(std::string text) {
    text.resize(40, ' ');
    return text;
}

double ask_value(const std::string& text) {
    double value = 0;
    write(screen, "15X,A45,2X,A3,$", label(text), "=  ");
    read(keyboard, value);
    return value;
}

/// The first word of a label is the symbol of its item.
std::string symbol_of(const std::string& text) { return text.substr(0, text.find(' ')); }

// The label must begin with the symbol and a blank: "Q Canal maximum Capacity (m3/s)" is reported
// as "Q".
double ask_positive(const std::string& text) {
    const double value = ask_value(text);
    require_positive(symbol_of(text), value);
    return value;
}

double ask_not_negative(const std::string& text) {
    const double value = ask_value(text);
    require_not_negative(symbol_of(text), value);
    return value;
}

CanalData canal_read_data(double p, const UnitSystem& units) {
    const std::string length = units.english ? "ft" : "m";
    write(screen, "//,2X,A2", "  ");
    // Braced initialisers are evaluated from left to right, so the questions appear in the order
    // of the members of CanalData.
    return {.Q = ask_positive("Q Canal maximum Capacity (" + length + "3/s)"),
            .S0 = ask_positive("S0 Bottom slope"),
            .n = ask_positive("n Manning coefficient"),
            .Rv = ask_not_negative("Rv Free board (" + length + ")"),
            .Eb = ask_not_negative("Eb Sides lining thickness (" + length + ")"),
            .Er = ask_not_negative("Er Bottom lining thickness(" + length + ")"),
            .Cb = ask_not_negative("Cb Sides lining unit cost  ($/" + length + "3)"),
            .Cr = ask_not_negative("Cr Bottom lining unit cost ($/" + length + "3)"),
            .Cx = ask_not_negative("Cx Excavation unit ($/" + length + "3)"),
            .Ce = ask_not_negative("Ce Right of way unit cost ($/" + length + "2)"),
            .p = p,
            .CM = static_cast<double>(units.CM)};
}

/// The side slope, if the user knows it.
std::optional<double> ask_side_slope() {
    write(screen, "//,10X,A,$", " Is the canal Side Slope known or not ? [Y/N] ");
    const char answer = read_character(keyboard);
    // Any other character counts as yes. A slope of 0, a rectangular canal, is accepted below.
    if (answer == 'N' || answer == 'n')
        return std::nullopt;

    double m = 0;
    write(screen, "/,20X,A,$", " Side Slope  m = ");
    read(keyboard, m);
    require_not_negative("m", m);
    return m;
}

void write_design(const CanalData& canal, const CanalDesign& X, bool english) {
    const auto dimension = [](const char* text, double x) { write(screen, "15X,A30,2X,F12.6", label(text), x); };
    const auto result = [](const char* text, double x) { write(screen, "15X,A30,2X,F12.3", label(text), x); };
    dimension(english ? " Uniform depth (ft)=" : " Uniform depth (m) =", X.y);
    dimension(english ? " Bottom width (ft)=" : " Bottom width (m)=", X.b);
    dimension(" Side slope  =", X.m);
    result(english ? " Flow velocity (fps) =" : " Flow velocity (m/s) =", canal.Q / X.water().A);
    result(" Canal total cost  ($)  =", canal_cost(canal, X));
}

} // namespace

double ask_profile_coefficient() {
    int type = 0;
    write(screen, "//,30X,A,$", " Profile of type 1 or 2:  ");
    read(keyboard, type);
    // Any number other than 2 gives 0, that is, vertical edges of the bottom lining.
    return type == 2 ? 1 : 0;
}

void design_one_canal(double p, const UnitSystem& units) {
    const CanalData canal = canal_read_data(p, units);
    // A lining cost counts only with its thickness. Were the sum 0, the cost gradient would vanish
    // and every shape would satisfy the last two residuals.
    require(canal.Cb * canal.Eb + canal.Cr * canal.Er + canal.Cx + canal.Ce > 0,
            "one of the costs Cb, Cr, Cx and Ce must be above 0");
    const std::optional<double> m = ask_side_slope();

    const CanalDesign start = best_hydraulic_section(canal, m.value_or(best_hydraulic_slope));
    // A known slope stays fixed, leaving depth and width as unknowns. After a failed search the
    // last figures are still printed, below the message from canal_newton.
    write_design(canal, canal_newton(canal, start, {.slope_is_free = !m}), units.english);
}

} // namespace thalweg
