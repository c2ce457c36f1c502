// SVNEWTON: unsteady flow from a reservoir to a given depth or discharge, by centred implicit differences.
//
// Continuity is written at each node, and momentum at each inner one, with the weight THETA at the new time level
// and 1 - THETA at the old. Newton's method solves them together with the equation of the entrance.
#include "unsteady/implicit/unsteady_record.hpp"

#include <algorithm>
#include <numeric>

namespace thalweg {
namespace {

constexpr int steps_between_plots = 5;

// ---- The equations ----

/// What the lateral flow adds to the friction slope at node i.
real lateral_slope(const UnsteadyRecord& record, int i, const NodeFlow& at, real ADX) {
    const real g = record.channel.units.g;
    const real q = record.QL[i] / (2 * record.channel.DX);
    switch (record.ILAT) {
    case 0: return 0;
    case 1: return ADX * record.channel.water(i, at.Y).Mp / square(at.A) + (at.V - record.UL) * q / (g * at.A);
    default: return at.V * q / (2 * g * at.A);
    }
}

/// S, all of the momentum equation but ∂Q/∂t, times 2 DX; for the flow `at` between the neighbours of node i.
real svsource(const UnsteadyRecord& record, int i, const NodeFlow& at) {
    const NodeChannel& channel = record.channel;
    const NodeFlow& up = record.flow[i - 1];
    const NodeFlow& down = record.flow[i + 1];
    const real gA = channel.units.g * at.A;
    const real ADX = channel.dAdx(i - 1, i + 1, at.Y);
    const real slopes = at.Sf - channel.nodes[i].So + lateral_slope(record, i, at, ADX);
    return (gA * slopes - square(at.V) * ADX) * 2 * channel.DX - at.V * record.QL[i] +
           (down.Y - up.Y) * (gA - square(at.V) * at.T) + 2 * at.V * (down.Q - up.Q);
}

/// The difference of discharges that stands for ∂Q/∂x at a node, times a length of `span` DX.
struct Stencil {
    int first;                   ///< the node of the first weight
    std::array<real, 3> weights; ///< of Q at three nodes in a row
    real span;
};

Stencil continuity_stencil(int i, int last) {
    if (i == 0)
        return {0, {-1, 1, 0}, 1};
    if (i == last)
        return {last - 2, {0.25F, -1, 0.75F}, 0.5F};
    return {i - 1, {-1, 0, 1}, 2};
}

/// What the stencil's length of channel loses: the outflow less the inflow from upstream and from the sides.
real net_outflow(const UnsteadyRecord& record, int i) {
    const auto [first, weights, span] = continuity_stencil(i, record.channel.last());
    real outflow = 0;
    for (int k = 0; k < 3; ++k)
        outflow += weights[k] * record.flow[first + k].Q;
    return outflow - record.QL[i] * span / 2;
}

/// What the equations of a node keep of the start of the time step.
struct OldLevel {
    NodeFlow flow;
    real source;
    real outflow;
};

std::vector<OldLevel> old_level(const UnsteadyRecord& record, int K) {
    std::vector<OldLevel> old;
    const int last = record.channel.last();
    for (int i = 0; i <= last; ++i) {
        const NodeFlow& at = record.flow[i];
        old.push_back({at, i > 0 && i < last ? svsource(record, i, at) : 0, net_outflow(record, i)});
    }
    if (!record.discharge_given())
        old.back().flow.Y = record.B[K - 1]; // the storage at the outlet follows the series, also in the first step
    return old;
}

// ---- The rows of the Newton system: for each node one of momentum and one of continuity ----

using System = NewtonSystem<real>;

void entrance_row(const UnsteadyRecord& record, System& system) {
    const NodeFlow& at = record.flow[0];
    const real by_discharge = at.Q > 0 ? -(1 + record.KE) * at.V / (record.channel.units.g * at.A) : 0;
    system.F[0] = record.entrance_residual(at);
    system.AB(0, Y_of(0)) = -by_discharge * at.V * at.T - 1;
    system.AB(0, Q_of(0)) = by_discharge;
}

void momentum_row(const UnsteadyRecord& record, int i, const OldLevel& old, const NodeFlow& deeper,
                  System& system) {
    const real THETA = record.THETA;
    const auto residual = [&](const NodeFlow& trial) {
        return (trial.Q - old.flow.Q) * 2 * record.channel.DX / record.DT + THETA * svsource(record, i, trial) +
               (1 - THETA) * old.source;
    };
    const NodeFlow& at = record.flow[i];
    const NodeFlow faster = with_nudged_discharge(record.channel, i, at);
    const int row = 2 * i;
    const real F = system.F[row] = residual(at);
    system.AB(row, Y_of(i)) = (residual(deeper) - F) / (deeper.Y - at.Y);
    system.AB(row, Q_of(i)) = (residual(faster) - F) / (faster.Q - at.Q);
    system.AB(row, Y_of(i + 1)) = THETA * (record.channel.units.g * at.A - square(at.V) * at.T);
    system.AB(row, Q_of(i + 1)) = 2 * THETA * at.V;
    system.AB(row, Y_of(i - 1)) = -system.AB(row, Y_of(i + 1));
    system.AB(row, Q_of(i - 1)) = -system.AB(row, Q_of(i + 1));
}

void continuity_row(const UnsteadyRecord& record, int i, const OldLevel& old, const NodeFlow& deeper,
                    System& system) {
    const real THETA = record.THETA;
    const int last = record.channel.last();
    const Stencil stencil = continuity_stencil(i, last);
    const auto storage = [&](const NodeFlow& trial) {
        const real T = THETA * trial.T + (1 - THETA) * old.flow.T;
        return T * (trial.Y - old.flow.Y) * stencil.span * record.channel.DX / record.DT;
    };
    const NodeFlow& at = record.flow[i];
    const int row = i < last ? 2 * i + 1 : 2 * i;
    system.F[row] = storage(at) + THETA * net_outflow(record, i) + (1 - THETA) * old.outflow;
    system.AB(row, Y_of(i)) = (storage(deeper) - storage(at)) / (deeper.Y - at.Y);
    for (int k = 0; k < 3; ++k) {
        if (stencil.weights[k] != 0)
            system.AB(row, Q_of(stencil.first + k)) = THETA * stencil.weights[k];
    }
}

Pass newton_step(UnsteadyRecord& record, int K, std::span<const OldLevel> old) {
    const int last = record.channel.last();
    System system{{.n = 2 * (last + 1), .below = 3, .above = 3}};
    entrance_row(record, system);
    for (int i = 0; i <= last; ++i) {
        const NodeFlow deeper = record.channel.flow(i, 1.01F * record.flow[i].Y, record.flow[i].Q);
        if (i > 0 && i < last)
            momentum_row(record, i, old[i], deeper, system);
        continuity_row(record, i, old[i], deeper, system);
    }
    return correct_flow(record, K, system);
}

// ---- Output ----

void write_table(const UnsteadyRecord& record, int K) {
    write(record.IOUT,
          "/' Solution at K=',I4,' Time=',F8.1/"
          "1X,' Posit. Depth  Flowrate      Area  Velocity Perimeter Top Width  Slope, Sf'/1X,76'-'",
          K, record.time(K));
    int node = 0;
    for (const NodeFlow& at : record.flow)
        write(record.IOUT, "I4,6F10.3,F10.6", ++node, at.Y, at.Q, at.A, at.V, at.P, at.T, at.Sf);
}

/// The plot record of the point half-way between the nodes i and j, which may be the same.
void plot_between(const UnsteadyRecord& record, int i, int j) {
    const NodeFlow& a = record.flow[i];
    const NodeFlow& b = record.flow[j];
    write(plot_unit, "F8.0,F8.2,F8.1,F8.2", record.channel.x(i + j) / 2, (a.Y + b.Y) / 2, (a.Q + b.Q) / 2,
          (a.V + b.V) / 2);
}

void plot_nodes(const UnsteadyRecord& record) {
    for (int i = 0; i <= record.channel.last(); ++i)
        plot_between(record, i, i);
}

/// The two ends and the middle of each reach, where a saw-tooth between odd and even nodes cancels.
void plot_reaches(const UnsteadyRecord& record) {
    const int last = record.channel.last();
    write(plot_unit, "32' '");
    plot_between(record, 0, 0);
    for (int i = 0; i < last; ++i)
        plot_between(record, i, i + 1);
    plot_between(record, last, last);
}

/// Each end holds the channel by one condition only while the flow there is subcritical. Where more is drawn at the
/// outlet than the channel passes, a depth below the critical is given there, or the water rushes back into the
/// reservoir, the scheme can still meet its equations, on a flow that no channel carries.
void require_subcritical_ends(const UnsteadyRecord& record, int K) {
    const NodeChannel& channel = record.channel;
    const auto Froude = [&](int i) {
        const NodeFlow& at = record.flow[i];
        return std::abs(channel.water(i, at.Y).froude(at.Q, channel.units.g));
    };
    const auto require_subcritical = [&](int i, std::string_view cause) {
        require(Froude(i) < 1, "at t = ", record.time(K), " the flow at node ", i + 1,
                " is supercritical, with a Froude number of ", Froude(i), ": ", cause);
    };
    require_subcritical(0, "the level of the reservoir no longer controls it");
    require_subcritical(channel.last(), record.discharge_given()
                                            ? "more is drawn there than the channel passes"
                                            : "the depth given there is below the critical depth");
}

// ---- The odd-even drift ----
//
// The differences are centred, so the odd nodes and the even nodes form two chains that meet only at the ends. In a
// steady state continuity says no more than that Q is the same everywhere, and nothing holds the level of one chain
// against the other: the steady states form a family, and a disturbance that raises the two chains unevenly (one
// depth off, or an inflow on a few nodes) can leave the flow settled for good on a member of it that no channel
// carries, with the depths of every other node off by the same amount and the discharge off with them.

/// The distance in depth between the odd and the even nodes, from the saw-tooth component of the depths: twice the
/// mean of (-1)^i Δ⁴Y(i)/16 over the nodes two or more from the ends. The fourth difference takes no notice of a
/// cubic, so that a smooth profile, however steep, leaves it near 0, while one chain standing d above the other
/// makes each term ±d/2. On fewer than 5 such nodes a profile that is steep and far from a cubic could pass for a
/// saw-tooth; there the distance counts only where every term has the sign of the mean, as those of a chain do.
double odd_even_distance(const Flow& flow) {
    const auto Y = [&](std::size_t i) { return static_cast<double>(flow[i].Y); };
    std::vector<double> terms;
    for (std::size_t i = 2; i + 2 < flow.size(); ++i) {
        const double fourth = Y(i - 2) - 4 * Y(i - 1) + 6 * Y(i) - 4 * Y(i + 1) + Y(i + 2);
        terms.push_back((i % 2 == 0 ? fourth : -fourth) / 16);
    }
    const double mean = std::accumulate(terms.begin(), terms.end(), 0.0) / static_cast<double>(terms.size());
    const bool one_sign = std::ranges::all_of(terms, [&](double term) { return term * mean > 0; });
    return terms.size() >= 5 || one_sign ? 2 * std::abs(mean) : 0;
}

/// Watches the time steps for the odd and even nodes apart in depth: in a flow that has settled so, or all through
/// the second half of a long run. A sound transient leaves them apart only while the flow changes, and by less.
class DriftWatch {
public:
    explicit DriftWatch(const UnsteadyRecord& record)
        : record_{record}, before_{record.flow}, own_inflow_{record.QL} {}

    void after_step(int K) {
        const Flow& flow = record_.flow;
        if (flow.size() < smallest_grid || warned_) {
            before_ = flow;
            return;
        }
        double depth = 0;
        double change = 0; // the largest change of a depth in the step
        for (std::size_t i = 0; i < flow.size(); ++i) {
            depth += static_cast<double>(flow[i].Y) / static_cast<double>(flow.size());
            change = std::max(change, std::abs(static_cast<double>(flow[i].Y - before_[i].Y)));
        }
        before_ = flow;
        // While the blocks change the lateral inflow from that of the start, an uneven one may hold a saw-tooth of
        // its own: the state is judged once the inflow is back.
        const double apart = record_.QL == own_inflow_ ? odd_even_distance(flow) : 0;
        part_apart_.push_back(apart / depth);
        crossing_ = static_cast<double>(record_.channel.x(record_.channel.last())) /
                    std::sqrt(static_cast<double>(record_.channel.units.g) * depth);
        const double change_in_a_crossing = change * crossing_ / static_cast<double>(record_.DT);
        if (apart > smallest_apart * depth && change_in_a_crossing < settled_part * apart) {
            warned_ = true;
            warn(
                "at t = ", record_.time(K), " the flow has settled with the odd and the even nodes ", apart,
                " apart in depth: a state that the centred differences cannot tell from a steady one, with every ",
                "other depth and the discharge off. Do not rely on the figures; the box scheme (BOXSOLVE) follows ",
                "the same problem.");
        }
    }

    /// After the last step: the odd and even nodes that have stayed apart through the second half of the run, which
    /// lasted long enough for a wave to cross the channel five times, are a drift that the scheme does not damp.
    void at_end() {
        const std::size_t half = part_apart_.size() / 2;
        const auto second_half = std::span{part_apart_}.subspan(half);
        const double lasted = static_cast<double>(second_half.size()) * static_cast<double>(record_.DT);
        if (warned_ || half == 0 || lasted < crossings * crossing_)
            return;
        const bool stayed = std::ranges::all_of(second_half, [](double part) { return part > smallest_apart; }) &&
                            second_half.back() >= second_half.front() / 2;
        if (stayed) {
            warn(
                "the odd and the even nodes have stayed apart in depth, by ", 100 * second_half.back(),
                " % of the mean depth at the end, since t = ", record_.time(static_cast<int>(half) + 1),
                ": a drift that the centred differences do not damp, with every other depth and the discharge off. ",
                "Do not rely on the figures; the box scheme (BOXSOLVE) follows the same problem.");
        }
    }

private:
    static constexpr std::size_t smallest_grid = 5; ///< fewer nodes cannot tell a saw-tooth from a curve
    static constexpr double smallest_apart = 1E-3;  ///< of the mean depth
    /// What the depths may still change in the time a wave needs to cross the channel, against the saw-tooth.
    static constexpr double settled_part = 0.05;
    /// The crossings of a wave that the second half of a run must last for its drift to count.
    static constexpr double crossings = 5;

    const UnsteadyRecord& record_;
    Flow before_;
    std::vector<real> own_inflow_;     ///< the lateral inflow of the start, which the initial discharges give
    std::vector<double> part_apart_{}; ///< of the depths at each step, of their mean
    double crossing_ = 0;              ///< the time a wave needs to cross the channel, at the last step
    bool warned_ = false;
};

void time_loop(UnsteadyRecord& record) {
    if (record.NT > 0) {
        write_table(record, 0);
        plot_nodes(record);
    }
    DriftWatch drift{record};
    for (int K = 1; K <= record.NT; ++K) {
        const std::vector<OldLevel> old = old_level(record, K);
        if (record.ILAT > 0 && K >= record.NEXTK)
            read_lateral_block(record);
        record.given_at_outlet() = record.B[K];

        if (!iterate_time_step(K, [&](int) { return newton_step(record, K, old); }).settled)
            say(" Failed to converge. Time step=", K);
        require_subcritical_ends(record, K);
        drift.after_step(K);
        if (K % record.IPRINT == 0)
            write_table(record, K);
        if (K % steps_between_plots == 0)
            plot_reaches(record);
    }
    drift.at_end();
}

} // namespace

void svnewton_main() {
    UnsteadyRecord record = read_unsteady_record({.most_nodes = 51});
    time_loop(record);
}

} // namespace thalweg
