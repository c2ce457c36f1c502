// SLUICES: the flow from a reservoir down a canal that drowned sluice gates divide into reaches.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/profile_depth.hpp"
#include "hydraulics/root_checks.hpp"
#include "hydraulics/sluice_gate.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int most_gates = 10;

/// The values of IBC.
enum EndCondition { uniform_flow = 1, given_depth, critical_flow };

/// The depths at a gate, going upstream: at the start of the next reach, after the jump, just below the gate, just
/// above it, and at the end of the reach before.
enum Depth { d1, d2, d3, d4, d5, depths_per_gate };

struct Reach {
    Trapezoid section;
    Bed bed;
    real L = 0;
};

/// The unknowns X are the depths at each gate, then Y1 and Q, and last Ye if the flow ends critical.
struct Canal {
    int IBC = 0;
    real g = 0;
    real H = 0;   ///< reservoir level above the bed of the first reach
    real KE = 0;  ///< loss coefficient of the entrance
    real Ye = 0;  ///< depth at the end of the last reach, given or guessed
    real TOL = 0; ///< accuracy of the integrator
    std::vector<DrownedGate> gates;
    std::vector<Reach> reaches;

    std::size_t gate_depths() const { return depths_per_gate * gates.size(); }
    real Y1(std::span<const real> X) const { return X[gate_depths()]; }
    real Q(std::span<const real> X) const { return X[gate_depths() + 1]; }

    /// The depth at the start of reach k, counted from 0.
    real start_depth(std::span<const real> X, std::size_t k) const {
        return k == 0 ? Y1(X) : X[depths_per_gate * (k - 1) + d1];
    }

    real end_depth(std::span<const real> X) const {
        return IBC == uniform_flow ? start_depth(X, gates.size()) : IBC == given_depth ? Ye : X.back();
    }
};

std::span<const real> at_gate(std::span<const real> X, std::size_t i) {
    return X.subspan(depths_per_gate * i, depths_per_gate);
}

// ---- The data ----

void read_gates(Canal& canal) {
    ListReader list(data_unit);
    for (std::size_t i = 1; i <= canal.gates.size(); ++i) {
        DrownedGate& gate = canal.gates[i - 1];
        list.take(gate.a, gate.b);
        require_positive(sentence({"the opening of gate ", i}), gate.a);
        require_positive(sentence({"the width of gate ", i}), gate.b);
    }
}

void read_reaches(Canal& canal) {
    ListReader list(data_unit);
    for (std::size_t k = 1; k <= canal.gates.size() + 1; ++k) {
        const auto item = [&](std::string_view name) { return sentence({name, " of reach ", k}); };
        Reach& reach = canal.reaches.emplace_back();
        list.take(reach.section.b, reach.section.m, reach.bed.n, reach.L, reach.bed.So);
        reach.bed.units = unit_system(canal.g >= 25, canal.g);
        require_section(item("b"), item("m"), reach.section);
        require_not_negative(item("n"), reach.bed.n);
        require_not_negative(item("L"), reach.L);
    }
    if (canal.IBC == uniform_flow) {
        require_positive("n of the last reach", canal.reaches.back().bed.n);
        require_positive("So of the last reach", canal.reaches.back().bed.So);
    } else {
        require_depth("Ye", canal.reaches.back().section.at(canal.Ye));
    }
}

/// Reads the whole file, and returns the start values of the unknowns.
std::vector<real> read_data(Canal& canal) {
    int NCH{};
    real Q{}, Y1{};
    read(data_unit, NCH, canal.IBC, canal.g, Q, canal.H, canal.KE, Y1, canal.Ye, canal.TOL);
    require_within("NCH", NCH, 1, most_gates);
    require_within("IBC", canal.IBC, uniform_flow, critical_flow);
    require_positive("g", canal.g);
    require_positive("Q", Q);
    require_positive("H", canal.H);
    require_positive("Y1", Y1);
    require_positive("TOL", canal.TOL);
    canal.gates.resize(NCH);
    read_gates(canal);
    read_reaches(canal);

    std::vector<real> X;
    real above{}, below{}, after_jump{}; // a slash keeps the depths of the gate before
    for (int i = 1; i <= NCH; ++i) {
        read(data_unit, above, below, after_jump);
        require(above > 0 && below > 0 && after_jump > 0, "d4, d3 and d2 of gate ", i, " must be above 0");
        X.insert(X.end(), {1.005F * after_jump, after_jump, below, above, 1.005F * above});
    }
    X.insert(X.end(), {Y1, Q});
    if (canal.IBC == critical_flow)
        X.push_back(canal.Ye);
    return X;
}

// ---- The equations ----

/// Said where the profile of the last reach, which starts from 1.1 Ye, starts below the critical depth.
constexpr std::string_view Ye_below_critical =
    "the guesses lead nowhere: 1.1 Ye, from which the profile of the last reach starts, lies below its critical "
    "depth. Guess Ye nearer that depth";

void residuals(const Canal& canal, std::span<const real> X, std::span<real>::iterator F) {
    const real Q = canal.Q(X);
    const real g = canal.g;
    const auto energy = [&](const Trapezoid& section, real Y) { return section.at(Y).specific_energy(Q, g); };
    const auto profile_residual = [&](std::size_t k, real end_depth) {
        const auto& [section, bed, L] = canal.reaches[k];
        const OdeSettings integrator{.err = canal.TOL, .h1 = -0.05F, .hmin = 0.0005F};
        return canal.start_depth(X, k) - profile_depth(section, bed, Q, end_depth, {L, 0}, integrator);
    };

    *F++ = canal.H - canal.reaches[0].section.at(canal.Y1(X)).reservoir_level(Q, g, canal.KE);
    for (std::size_t i = 0; i < canal.gates.size(); ++i) {
        const DrownedGate& gate = canal.gates[i];
        const std::span d = at_gate(X, i);
        *F++ = energy(canal.reaches[i].section, d[d5]) - energy(gate.section(), d[d4]);
        *F++ = energy(gate.section(), d[d4]) - gate.energy_below(d[d4], d[d3], Q, g);
        *F++ = gate.momentum_below(d[d4], d[d3], Q, g) - gate.section().at(d[d2]).momentum(Q, g);
        *F++ = energy(gate.section(), d[d2]) - energy(canal.reaches[i + 1].section, d[d1]);
        *F++ = profile_residual(i, d[d5]);
    }

    const Reach& last = canal.reaches.back();
    const FlowArea end = last.section.at(canal.end_depth(X));
    if (canal.IBC == uniform_flow) {
        *F = end.uniform_residual(Q, last.bed.n, last.bed.So, last.bed.units.CM);
    } else if (canal.IBC == given_depth) {
        *F = profile_residual(canal.gates.size(), end.Y);
    } else {
        *F++ = end.critical_residual(Q, g);
        const real start = 1.1F * end.Y; // no profile can start at the critical depth
        const FailureExplanation on_Ye(last.section.at(start).froude_squared(Q, g) < 1 ? "" : Ye_below_critical);
        *F = profile_residual(canal.gates.size(), start);
    }
}

/// Far from the solution only the part W of each correction is applied, and the user chooses W.
Iteration solve(const Canal& canal, std::span<real> X) {
    real W = 0.2F;
    const auto fun = [&](std::span<const real> at, std::span<real> F) { residuals(canal, at, F.begin()); };
    const auto relax = [&](std::span<const real> d) {
        const std::size_t place_of_Ye = canal.gate_depths() + 2;
        for (std::size_t j = 0; j < X.size(); ++j)
            X[j] -= j == place_of_Ye ? d[j] : W * d[j];
    };
    const auto trace_and_ask = [&](const Iteration& pass) {
        if (pass.correction < 5)
            W = 1;
        write(screen, "' NCT=',I4,' SUM=',E12.3/(10F8.3)", pass.count, pass.correction,
              X.first(canal.gate_depths()));
        if (W < 1) {
            say(" Current Weight factor=", W, " Give new one");
            read(keyboard, W);
            require_positive("the weight factor", W);
        }
    };
    const NewtonOptions options{.what = "the flow in the canal",
                                .tolerance = 1.0E-4F,
                                .limit = 40,
                                .on_failure = "the guesses lead nowhere: a profile from them most likely turns "
                                              "critical in a reach. Try deeper guesses of the depths at the gates, "
                                              "a smaller Q, or a smaller weight factor",
                                .update = relax,
                                .after = trace_and_ask};
    return newton(X, fun, options);
}

/// Each head and depth must hold within 5 % of H, the momentum at each gate within 5 % of its terms, and the end's
/// condition within 5 % of the size of its terms. Q and every depth must be above 0.
bool judge_solution(const Canal& canal, std::span<const real> X) {
    std::vector<real> F(X.size());
    residuals(canal, X, std::span(F).begin());
    const real Q = canal.Q(X);
    std::vector<Balance<real>> equations{{F[0], canal.H}};
    for (std::size_t i = 0; i < canal.gates.size(); ++i) {
        const real momentum = canal.gates[i].section().at(at_gate(X, i)[d2]).momentum(Q, canal.g);
        for (const real size : {canal.H, canal.H, momentum, canal.H, canal.H})
            equations.push_back({F[equations.size()], size});
    }
    const Reach& last = canal.reaches.back();
    const FlowArea end = last.section.at(canal.end_depth(X));
    if (canal.IBC == uniform_flow)
        equations.push_back({F.back(), last.bed.n * Q * two_thirds_power(end.P)});
    else if (canal.IBC == given_depth)
        equations.push_back({F.back(), canal.H});
    else
        equations.insert(equations.end(), {{F[F.size() - 2], cube(end.A)}, {F.back(), canal.H}});
    std::vector<FlowingUnknown<real>> unknowns;
    for (const real depth : X.first(canal.gate_depths()))
        unknowns.push_back({"a depth at a gate", depth});
    unknowns.insert(unknowns.end(), {{"Y1", canal.Y1(X)}, {"Q", Q}, {"Ye", canal.end_depth(X)}});
    return judge_root<real>(unknowns, equations, {.tolerance = far_from_root});
}

/// A poor guess can lead to a root with a supercritical depth, or with too little water over a jet and far too
/// much discharge. A gate on the verge of running free passes: its figures still hold.
void check_solution(const Canal& canal, std::span<const real> X) {
    if (canal.Q(X) >= 0 && !judge_solution(canal, X)) // a negative discharge has its own warning
        return;
    constexpr real clearly_free = 0.9F;
    const real Q = canal.Q(X);
    for (std::size_t i = 0; i < canal.gates.size(); ++i) {
        const DrownedGate& gate = canal.gates[i];
        const std::span d = at_gate(X, i);
        const FlowArea shallower = gate.section().at(std::min(d[d2], d[d4]));
        warn_of_false_root(sentence({"reach ", i + 1}), canal.reaches[i].section.at(d[d5]), Q, canal.g);
        warn_of_false_root(sentence({"the section of gate ", i + 1}), shallower, Q, canal.g);
        const std::string name = sentence({"gate ", i + 1});
        warn_if_clear_of_water(name, gate.a, d[d4]);
        if (d[d4] > gate.a && d[d3] < clearly_free * gate.jet(d[d4]).Y)
            warn(name, " is not drowned, as the equations assume: d3 is below the depth of its jet. ",
                 "Try deeper guesses; if that does not help, the gate runs free.");
    }
}

} // namespace

void sluices_main() {
    Canal canal;
    std::vector<real> X = read_data(canal);
    const Iteration outcome = solve(canal, X);

    for (std::size_t i = 0; i < canal.gates.size(); ++i)
        write(results_unit, "I4,5F8.3", i + 1, at_gate(X, i));
    write(results_unit, "' Y1=',F8.3,' Q=',F10.3,' Ye=',F8.3", canal.Y1(X), canal.Q(X), canal.end_depth(X));
    if (outcome.settled)
        check_solution(canal, X);
}

} // namespace thalweg
