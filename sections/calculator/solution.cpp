#include "sections/calculator/solution.hpp"

#include "numlib/iteration.hpp"
#include "platform/run.hpp"

#include <algorithm>

namespace thalweg {
namespace {

using enum ProblemType;

constexpr double tolerance = 1.0E-7;
constexpr int most_corrections = 21;
constexpr int most_search_steps = 1000;
constexpr int most_widenings = 40;
constexpr double fullest_start = 0.9; // these three are depths, as parts of a pipe's diameter
constexpr double fullest_search = 0.995;
constexpr double fullest_second = 0.9999;

bool is_pipe(const SectionProblem& p) { return p.chan == ChannelType::circ; }

bool unknown_among(const SectionProblem& p, std::string_view letters) {
    return letters.find(p.letter(p.unknown)) != std::string_view::npos;
}

/// The number of the depth of the section to which the unknown belongs.
int depth_beside_unknown(const SectionProblem& p) { return p.unknown < p.second('Y') ? 1 : p.second('Y'); }

/// Whether the unknowns have values that a channel can have.
bool is_inside(const SectionProblem& p) {
    const int i = depth_beside_unknown(p);
    if (unknown_among(p, "YbDQnS") && p.vars[p.unknown] <= 0)
        return false;
    if (unknown_among(p, "z"))
        return true;
    return p.vars[i] > 0 && (is_pipe(p) ? p.vars[i] < p.vars[i + 1] : p.section_properties(i).T > 0);
}

/// Next to the crown the top width changes too fast for a good first step, so a start keeps clear of it.
void keep_clear_of_crown(SectionProblem& p, bool by_diameter) {
    const int i = depth_beside_unknown(p);
    double& Y = p.vars[i];
    double& D = p.vars[i + 1];
    if (!is_pipe(p) || Y <= fullest_start * D)
        return;
    if (by_diameter)
        D = Y / fullest_start;
    else
        Y = fullest_start * D;
}

// ---- Start values ----

/// Steps x on until F changes sign, or x passes `limit`, or the next step would pass `ceiling`.
bool march_to_sign_change(double& x, double step, double limit, double ceiling, Callback<double()> F) {
    double previous = F();
    for (int count = 0; count <= most_search_steps && x <= limit && x + step <= ceiling; ++count) {
        x += step;
        const double present = F();
        if (previous * present <= 0)
            return true;
        previous = present;
    }
    return false;
}

double depth_ceiling(const SectionProblem& p) { return is_pipe(p) ? fullest_search * p['D'] : HUGE_VAL; }

/// Looks below `start`, and then above the end of the march, for the other sign of the residual.
void widen_search(SectionProblem& p, double start) {
    double& x = p.vars[p.unknown];
    const double end = x;
    const double least = unknown_among(p, "D") ? p['Y'] : 0;
    x = start;
    const double at_start = probresid(p);

    for (int i = 0; i < most_widenings; ++i) {
        x = least + 0.8 * (x - least);
        if (probresid(p) * at_start < 0)
            return;
    }
    x = end;
    for (int i = 0; i < most_widenings && !(is_pipe(p) && unknown_among(p, "Y")); ++i) {
        x *= 1.25;
        if (probresid(p) * at_start < 0)
            return;
    }
    x = end;
}

/// One section and one equation: the unknown is Y, b, m or D.
void start_by_search(SectionProblem& p) {
    const bool triangle = p.vars[2] == 0;
    double start = 0;
    switch (p.letter(p.unknown)) {
    case 'Y': start = triangle ? 0.05 : 0.05 * p.vars[2]; break;
    case 'b': start = 0.1 * p['Y']; break;
    case 'D': start = 1.1 * p['Y']; break;
    default: start = triangle ? 0.05 : 0;
    }
    const double step = unknown_among(p, "m") ? 0.05 : 0.2 * start;
    const double ceiling = unknown_among(p, "Y") ? depth_ceiling(p) : HUGE_VAL;
    const auto F = [&] { return probresid(p); };

    double& x = p.vars[p.unknown] = start;
    if (!march_to_sign_change(x, step, most_search_steps * step, ceiling, F) && !unknown_among(p, "m"))
        widen_search(p, start);
}

/// A transition: each section starts like the other.
void start_from_other_section(SectionProblem& p) {
    const int distance = p.second('Y') - 1;
    double& x = p.vars[p.unknown];
    x = p.vars[p.unknown < distance ? p.unknown + distance : p.unknown - distance];
    if (unknown_among(p, "bm") && p.section_properties(depth_beside_unknown(p)).A <= 0)
        x = 1; // the width of a triangle, taken for a rectangle, or the reverse
}

/// An entrance whose discharge follows from the channel.
double entrance_start(const SectionProblem& p) {
    switch (p.letter(p.unknown)) {
    case 'Y': return (p.is(E_UN) ? 0.97 : 0.7) * p['H'];
    case 'b': return 2 * p['Y'];
    case 'D': return 2.5 * p['Y'];
    default: return 1;
    }
}

/// An entrance with a given discharge: the start of Y, which is unknown as well.
void start_depth(SectionProblem& p) {
    double& Y = p.vars[1];
    if (!unknown_among(p, "H")) {
        Y = (p.is(E_CY) ? 0.67 : 0.9) * p['H'];
        return;
    }
    const auto critical = [&] { return p.section_properties().critical_residual(p['Q'], p.unit.g); };
    march_to_sign_change(Y = 0.05, 0.05, 50, depth_ceiling(p), critical);
}

/// The start of the unknown beside that depth.
double companion_start(const SectionProblem& p) {
    const double critical_width = p['Q'] / std::sqrt(p.unit.g * cube(p['Y']));
    switch (p.letter(p.unknown)) {
    case 'b':
    case 'D': return critical_width * (is_pipe(p) ? 2 : 1) * (p.is(E_UY) ? 1.5 : 1);
    case 'Q': return p.section_properties().entrance_discharge(p['H'], p.unit.g, p['K']);
    case 'H': return 1.5 * p['Y'];
    case 'K': return 0.1;
    case 'n': return 0.015;
    case 'S': return 0.001;
    default: return 1;
    }
}

// ---- Newton's method ----

/// Calls move(part) with the whole of a correction, then with half of it and so on, until the unknowns lie inside.
void move_inside(const SectionProblem& p, Callback<void(double)> move) {
    constexpr int most_halvings = 60;
    for (int halvings = 0; halvings <= most_halvings; ++halvings) {
        move(std::ldexp(1.0, -halvings));
        if (is_inside(p))
            return;
    }
}

/// The residuals of a pipe or triangle vanish with the depth, and small steps towards that are no convergence.
bool depth_has_settled(double Y, double dY) { return is_settled(dY, Y); }

bool newton_for_one(SectionProblem& p) {
    double& x = p.vars[p.unknown];
    const auto F = [&](double trial) {
        x = trial;
        return probresid(p);
    };
    const auto update = [&](double from, double d) {
        move_inside(p, [&](double part) { x = from - part * d; });
        return x;
    };
    const auto converged = [&](double root, double d) {
        return std::abs(d) < tolerance && (!unknown_among(p, "Y") || depth_has_settled(root, d));
    };
    return secant(x, F,
                  {.limit = most_corrections,
                   .role = Role::trial,
                   .increment = {.relative = -0.002, .floor = 1.0E-6},
                   .update = update,
                   .converged = converged})
        .converged;
}

bool newton_for_two(SectionProblem& p) {
    std::array X{p.vars[1], p.vars[p.unknown]};
    const auto place = [&](double Y, double other) {
        p.vars[1] = Y;
        p.vars[p.unknown] = other;
    };
    const auto fun = [&](std::span<const double> trial, std::span<double> F) {
        place(trial[0], trial[1]);
        F[0] = probresid(p);
        F[1] = channel_residual(p);
    };
    const auto update = [&](std::span<const double> d) {
        move_inside(p, [&](double part) { place(X[0] - part * d[0], X[1] - part * d[1]); });
        X = {p.vars[1], p.vars[p.unknown]};
    };
    return newton(X, fun,
                  {.tolerance = tolerance,
                   .limit = most_corrections,
                   .role = Role::trial,
                   .increment = {.absolute = unknown_among(p, "S") ? -1.0E-6 : -0.005},
                   .update = update})
        .converged;
}

} // namespace

void choose_start(SectionProblem& p) {
    if (p.has_two_unknowns()) {
        start_depth(p);
        if (!unknown_among(p, "D"))
            keep_clear_of_crown(p, false);
        p.vars[p.unknown] = companion_start(p);
    } else if (p.is(E_UN, E_CR)) {
        p.vars[p.unknown] = entrance_start(p);
    } else if (p.is(ENE2)) {
        start_from_other_section(p);
    } else {
        start_by_search(p);
        return;
    }
    if (unknown_among(p, "YD"))
        keep_clear_of_crown(p, unknown_among(p, "D"));
}

void start_from(SectionProblem& p, double guess) {
    p.vars[p.unknown] = guess;
    if (p.has_two_unknowns()) {
        start_depth(p);
        keep_clear_of_crown(p, false);
    }
}

void restart_inside(SectionProblem& p) {
    if ((p.has_two_unknowns() || unknown_among(p, "YD")) && !is_inside(p))
        keep_clear_of_crown(p, unknown_among(p, "D"));
}

bool solve(SectionProblem& p) {
    const char letter = p.letter(p.unknown);
    if (has_closed_formula(p)) {
        p.vars[p.unknown] = finite(closed_formula(p), sentence({"for these data the formula for ", letter}));
        if (p.sameQ)
            p.vars[p.second('Q')] = p['Q'];
    } else {
        finite(probresid(p), sentence({"with these data and this start the equation for ", letter}));
        if (!(p.has_two_unknowns() ? newton_for_two(p) : newton_for_one(p)))
            return false;
    }
    for (const int i : {1, p.second('Y')}) {
        if (p.vars[i] < 0 || p.section_properties(i).A < 0)
            run_time_error(Error::arithmetic, "the section has a negative depth or area");
    }
    return true;
}

std::optional<SecondDepth> second_depth(SectionProblem p) {
    if (!p.is(ENER, MOME) || !unknown_among(p, "Y"))
        return std::nullopt;
    const bool deeper = (1 + p['K']) * p.section_properties().froude_squared(p['Q'], p.unit.g) > 1;
    const double ceiling = is_pipe(p) ? fullest_second * p['D'] : HUGE_VAL;

    // The residual is positive between the two depths, and negative beyond them.
    constexpr int most_steps = 200;
    double& Y = p.vars[1];
    for (int step = 0; step < most_steps; ++step) {
        Y = deeper ? std::min(1.25 * Y, ceiling) : 0.8 * Y;
        if (probresid(p) < 0)
            return newton_for_one(p) ? std::optional(SecondDepth{deeper, p.section_properties()}) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace thalweg
