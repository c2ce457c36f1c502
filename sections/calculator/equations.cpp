/*
 * Evaluates the equations of the eleven problems, either as residuals that are zero at the
 * solution or as closed formulas for one unknown. The catalogue fixes which letters a problem has
 * and so the number of each variable; the other functions look values up by letter through it.
 * has_closed_formula tells whether closed_formula applies, and otherwise probresid, joined by
 * channel_residual where there are two unknowns, serves an iteration. Nothing here changes the
 * problem it is given.
 */
#include "sections/calculator/equations.hpp"

#include "platform/screen.hpp"

namespace thalweg {
namespace {

using enum ProblemType;

struct ProblemEntry {
    std::string_view name;
    // One string per channel type. A letter's place is its variable's number, so Q is 4 in
    // "YbmQnS". A letter that occurs twice belongs to section 1 first and to section 2 last.
    // Depth, width or diameter, and side slope must stay adjacent in that order, because
    // section_properties() reads them from i, i + 1 and i + 2.
    std::array<std::string_view, channel_types> varletters;
    std::string_view closed; ///< the unknowns that have a closed formula
};

// The rows must keep the order of ProblemType, as entry_of finds them by number. An empty last
// field means that the problem has no closed formula for any unknown.
constexpr std::array<ProblemEntry, problem_types> catalogue{{
    {"UNIF", {"YbQnS", "YbmQnS", "YDQnS"}, "QnS"},
    {"ENER", {"YbQEK", "YbmQEK", "YDQEK"}, "QEK"},
    {"ENE2", {"YbQYbQzK", "YbmQYbmQzK", "YDQYDQzK"}, "QK"},
    {"MOME", {"YbQM", "YbmQM", "YDQM"}, "QM"},
    {"MOM2", {"YbQYbQF", "YbmQYbmQF", "YDQYDQF"}, "QF"},
    {"CRIT", {"YbQ", "YbmQ", "YDQ"}, "Q"},
    {"CRI2", {"YbE", "YbmE", "YDE"}, "E"},
    {"E+UN", {"YbnSHK", "YbmnSHK", "YDnSHK"}, "nSHK"},
    {"E+CR", {"YbHK", "YbmHK", "YDHK"}, "HK"},
    {"E+CY", {"YbQHK", "YbmQHK", "YDQHK"}, ""},
    {"E+UY", {"YbQHKnS", "YbmQHKnS", "YDQHKnS"}, ""},
}};

// A problem type not yet set is 0; its index -1 becomes a huge unsigned number, and at() throws
// instead of reading outside the table.
const ProblemEntry& entry_of(ProblemType prob) { return catalogue.at(static_cast<int>(prob) - 1); }

/// Manning's formula takes powers of A and P. A negative one is reported, and counts as 0.
Water manning_section(const SectionProblem& p) {
    Water water = p.section_properties();
    for (double* base : {&water.A, &water.P}) {
        if (*base < 0) {
            put_line("Bad Expn Argument");
            *base = 0;
        }
    }
    return water;
}

/// The unknown Q, n or S of uniform flow.
double by_manning(const SectionProblem& p, double Q) {
    const Water water = manning_section(p);
    switch (p.letter(p.unknown)) {
    // Discharge varies inversely with n, so the discharge at n = 1 divided by Q is n: 1.5 / 100 =
    // 0.015.
    case 'n': return water.uniform_discharge(1, p['S'], p.unit.CM) / Q;
    case 'S': return water.friction_slope(Q, p['n'], p.unit.CM);
    default: return water.uniform_discharge(p['n'], p['S'], p.unit.CM);
    }
}

/// The K of  head = Y + (1 + K) V²/(2g).
double loss_coefficient(const Water& water, double Q, double head, double g) {
    // The quotient is 1 + K. A head of 5 over a depth of 4, with a velocity head of 0.8, gives 1 /
    // 0.8 - 1 = 0.25.
    return (head - water.Y) / water.velocity_head(Q, g) - 1;
}

/// The Q of  M = Mp + Q²/(g A).
double discharge_of_momentum(const Water& water, double M, double g) {
    // An M below Mp puts a negative number under the root, and the result is NaN.
    return std::sqrt(g * water.A * (M - water.Mp));
}

/// head = Y + (1 + K) V²/(2g), where the head is the specific energy E or the reservoir level H.
double head_formula(const SectionProblem& p, char head) {
    const Water water = p.section_properties();
    const double g = p.unit.g;
    // For n and S the discharge comes from the head first, since discharge(p) would itself need
    // the unknown. The default case gives the head, E or H.
    switch (p.letter(p.unknown)) {
    case 'K': return loss_coefficient(water, discharge(p), p[head], g);
    case 'Q': return water.entrance_discharge(p[head], g, p['K']);
    case 'n':
    case 'S': return by_manning(p, water.entrance_discharge(p[head], g, p['K']));
    default: return water.reservoir_level(discharge(p), g, p['K']);
    }
}

/// E = Y + A/(2T), the specific energy of critical flow.
double critical_energy(const Water& water) { return water.Y + water.A / (2 * water.T); }

struct TwoSections {
    explicit TwoSections(const SectionProblem& p)
        : one(p.section_properties()), two(p.section_properties(p.second('Y'))), Q1(p['Q']),
          Q2(p.vars[p.second('Q')]) {}

    // Structured bindings below name these members by position, so their order of declaration
    // matters.
    Water one, two;
    double Q1, Q2;
};

/// Y1 + V1²/(2g) = z + Y2 + (1 + K) V2²/(2g)
double transition_formula(const SectionProblem& p) {
    const auto [one, two, Q1, Q2] = TwoSections(p);
    const double g = p.unit.g, z = p['z'], K = p['K'];
    // What section 1 has left above the raised bed, E1 - z, is the head at section 2.
    if (p.letter(p.unknown) == 'K')
        return loss_coefficient(two, Q2, one.specific_energy(Q1, g) - z, g);
    // With one Q in both velocity heads the equation is linear in Q². If numerator and denominator
    // differ in sign, no real discharge balances it and the root is NaN.
    if (p.sameQ)
        return std::sqrt(2 * g * (two.Y + z - one.Y) / (1 / square(one.A) - (1 + K) / square(two.A)));
    // Section 1 must supply z and the whole level of section 2. Its own side of the equation has
    // no loss, hence K = 0.
    if (p.unknown == p.first('Q'))
        return one.entrance_discharge(z + two.reservoir_level(Q2, g, K), g, 0);
    return two.entrance_discharge(one.specific_energy(Q1, g) - z, g, K);
}

/// M1 = M2 + F/gamma
double force_formula(const SectionProblem& p) {
    const auto [one, two, Q1, Q2] = TwoSections(p);
    // The momentum function is force over unit weight, so F is divided by gamma: 624 / 62.4 = 10.
    const double g = p.unit.g, force = p['F'] / p.unit.gamma;
    if (p.letter(p.unknown) == 'F')
        return p.unit.gamma * (one.momentum(Q1, g) - two.momentum(Q2, g));
    // The same elimination as in transition_formula, here with Q²/(g A) on both sides.
    if (p.sameQ)
        return std::sqrt(g * (two.Mp - one.Mp + force) / (1 / one.A - 1 / two.A));
    if (p.unknown == p.first('Q'))
        return discharge_of_momentum(one, two.momentum(Q2, g) + force, g);
    return discharge_of_momentum(two, one.momentum(Q1, g) - force, g);
}

double two_section_residual(const SectionProblem& p) {
    const auto [one, two, Q1, Q2] = TwoSections(p);
    const double g = p.unit.g;
    if (p.is(ENE2))
        return one.specific_energy(Q1, g) - two.reservoir_level(Q2, g, p['K']) - p['z'];
    return one.momentum(Q1, g) - two.momentum(Q2, g) - p['F'] / p.unit.gamma;
}

} // namespace

std::string_view name_of(ChannelType chan) {
    constexpr std::array<std::string_view, channel_types> names{"rect", "trap", "circ"};
    return names.at(static_cast<int>(chan) - 1);
}

std::string_view name_of(ProblemType prob) { return entry_of(prob).name; }

std::string_view letters_of(ProblemType prob, ChannelType chan) {
    return entry_of(prob).varletters.at(static_cast<int>(chan) - 1);
}

double discharge(const SectionProblem& p) {
    // E+UN, E+CR and CRI2 have no letter Q; their discharge follows from the depth and the
    // section.
    switch (p.prob) {
    case E_UN: return manning_section(p).uniform_discharge(p['n'], p['S'], p.unit.CM);
    case E_CR:
    case CRI2: return p.section_properties().critical_discharge(p.unit.g);
    default: return p['Q'];
    }
}

double probresid(const SectionProblem& p) {
    const Water water = p.section_properties();
    const double g = p.unit.g;
    switch (p.prob) {
    case UNIF: return manning_section(p).uniform_residual(p['Q'], p['n'], p['S'], p.unit.CM);
    case ENER: return p['E'] - water.reservoir_level(p['Q'], g, p['K']);
    case MOME: return p['M'] - water.momentum(p['Q'], g);
    case CRIT: return water.critical_residual(p['Q'], g);
    case CRI2: return p['E'] - critical_energy(water);
    case ENE2:
    case MOM2: return two_section_residual(p);
    // The four entrance problems share this equation. For E+CY and E+UY, Q is a variable, and
    // channel_residual supplies the second condition.
    default: return p['H'] - water.reservoir_level(discharge(p), g, p['K']);
    }
}

double channel_residual(const SectionProblem& p) {
    if (p.is(E_CY))
        return p.section_properties().critical_residual(p['Q'], p.unit.g);
    // Manning's formula takes the root of the slope, and the absolute value keeps it real for a
    // negative trial S.
    return manning_section(p).uniform_residual(p['Q'], p['n'], std::abs(p['S']), p.unit.CM);
}

bool has_closed_formula(const SectionProblem& p) {
    // The unknown must be chosen before this call, as letter() does not check its number. In UNIF,
    // Q is found in "QnS" but Y is not, so Y needs iteration.
    return entry_of(p.prob).closed.find(p.letter(p.unknown)) != std::string_view::npos;
}

double closed_formula(const SectionProblem& p) {
    const Water water = p.section_properties();
    const double g = p.unit.g;
    // Call this only if has_closed_formula is true. The branches do not check the letter: UNIF
    // with Y unknown would give a discharge.
    switch (p.prob) {
    case UNIF: return by_manning(p, p['Q']);
    case ENER: return head_formula(p, 'E');
    case ENE2: return transition_formula(p);
    case MOME:
        return p.letter(p.unknown) == 'M' ? water.momentum(p['Q'], g) : discharge_of_momentum(water, p['M'], g);
    case MOM2: return force_formula(p);
    case CRIT: return water.critical_discharge(g);
    case CRI2: return critical_energy(water);
    default: return head_formula(p, 'H');
    }
}

} // namespace thalweg
