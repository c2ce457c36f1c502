// TRANSFD: unsteady flow between any two end conditions, by implicit differences and relaxation sweeps.
//
// In each sub-step the equations are linearised about the flow at its start. The inner nodes have centred
// differences; each end has the relation along the characteristic that leaves the channel there.
#include "hydraulics/channel_checks.hpp"
#include "numlib/iteration.hpp"
#include "unsteady/implicit/channel_ends.hpp"

namespace thalweg {
namespace {

struct Problem {
    int IOUT = 0;   ///< output unit
    int NT = 0;     ///< number of intervals in the series of the ends
    int NDIV = 0;   ///< sub-steps in each interval
    real DTS = 0;   ///< length of an interval
    real RELAX = 0; ///< each change is made 1 + RELAX times
    real TOL = 0;   ///< for the sum of the squared changes of a sweep
    int MAXIT = 0;  ///< limit of the sweeps
    NodeChannel channel{};
    ChannelEnd upstream{};
    ChannelEnd downstream{};
    Flow initial{};

    real Dt() const { return DTS / static_cast<real>(NDIV); }
};

Problem read_problem() {
    Problem problem;
    NodeChannel& channel = problem.channel;
    int IOPT{}, N{}, IBC1{}, IBCN{};
    real g{};
    read(data_unit, problem.IOUT, IOPT, N, problem.NT, problem.NDIV, problem.DTS, channel.DX, g, problem.RELAX,
         problem.TOL, problem.MAXIT, IBC1, IBCN);
    require_within("N", N, 2, most_nodes);
    require_within("NT", problem.NT, 0, most_intervals);
    require_at_least("NDIV", problem.NDIV, 1);
    require_positive("DTS", problem.DTS);
    require_positive("DX", channel.DX);
    require_positive("g", g);
    require_not_negative("MAXIT", problem.MAXIT);
    channel.units = units_from_gravity(g);

    const std::vector<real> Q = read_node_lists(channel, N, FirstNode::zero_if_omitted);
    problem.upstream = read_channel_end("node 1", IBC1, problem.NT);
    problem.downstream = read_channel_end("node N", IBCN, problem.NT);
    problem.initial = read_initial_flow(channel, Q, IOPT);
    return problem;
}

// ---- The linear equations of a sub-step ----

/// Continuity:  E1 Y + (Q(i+1) - Q(i-1))/2 = E2
/// Momentum:    E3 (Y(i+1) - Y(i-1)) + E4 (Q(i+1) - Q(i-1)) + E5 Y + E6 Q = E7
struct NodeEquations {
    real E1, E2, E3, E4, E5, E6, E7;
};

/// The equations of node i, with ∂A/∂x taken between the nodes `from` and `to`.
NodeEquations node_equations(const Problem& problem, int i, const NodeFlow& at, int from, int to) {
    const NodeChannel& channel = problem.channel;
    const real Dt = problem.Dt();
    const real gA = channel.units.g * at.A;
    const Gradient friction = channel.friction_gradient(i, at);
    const real E1 = at.T * channel.DX / Dt;
    const real E5 = gA * friction.dY;
    const real widening = square(at.V) * channel.dAdx(from, to, at.Y);
    return {.E1 = E1,
            .E2 = E1 * at.Y,
            .E3 = (gA - square(at.V) * at.T) / (2 * channel.DX),
            .E4 = at.V / channel.DX,
            .E5 = E5,
            .E6 = gA * friction.dQ + 1 / Dt,
            .E7 = gA * (channel.nodes[i].So + at.Sf) + at.Q / Dt + widening + E5 * at.Y};
}

/// a Y + b Q + a_next Y(next) + b_next Q(next) = r, between an end and the node next to it.
struct EndRelation {
    real a, b, a_next, b_next, r;

    real residual(const NodeFlow& at, const NodeFlow& next) const { return a * at.Y + b * at.Q - right_side(next); }
    real right_side(const NodeFlow& next) const { return r - a_next * next.Y - b_next * next.Q; }
    real depth(real Q, const NodeFlow& next) const { return (right_side(next) - b * Q) / a; }
    real discharge(real Y, const NodeFlow& next) const { return (right_side(next) - a * Y) / b; }
};

/// The relation along C- at the first node, or along C+ at the last.
EndRelation end_relation(const Problem& problem, int i, int next, const NodeFlow& at) {
    const NodeChannel& channel = problem.channel;
    const real Dt = problem.Dt();
    const real c = static_cast<real>(i - next) * channel.water(i, at.Y).celerity(channel.units.g);
    const real crossing = (at.V + c) / channel.x(i - next); // the rate at which the characteristic crosses a reach
    const real weight = -at.T * (at.V - c);                 // of continuity, when it is added to momentum
    const NodeEquations node = node_equations(problem, i, at, next, i);
    return {.a = weight * (1 / Dt + crossing) + node.E5,
            .b = node.E6 + crossing,
            .a_next = -weight * crossing,
            .b_next = -crossing,
            .r = node.E7 + weight * at.Y / Dt};
}

// ---- The sweeps ----

/// A Newton step at an end, on its relation and on a condition with the residual F and its gradient. Returns the
/// sum of the squared changes.
real newton_at_end(const EndRelation& relation, real F, Gradient gradient, NodeFlow& at, const NodeFlow& next) {
    std::array<real, 4> J{relation.a, gradient.dY, relation.b, gradient.dQ};
    std::array<real, 2> d{relation.residual(at, next), F};
    eliminate<real>({J, 2}, d);
    at.Y -= d[0];
    at.Q -= d[1];
    return square(d[0]) + square(d[1]);
}

real bndseries(const ChannelEnd& end, const EndRelation& relation, NodeFlow& at, const NodeFlow& next) {
    const Rating rating = rating_lookup(end, at.Y);
    return newton_at_end(relation, rating.Q - at.Q, {rating.slope, -1}, at, next);
}

/// Takes a flow through one sub-step. Only Y and Q are kept up to date.
class SubStep {
public:
    /// `first` and `last` are the values of the two series at the end of the sub-step.
    SubStep(const Problem& problem, Flow& flow, real first, real last)
        : problem_(problem), flow_(flow), N_(problem.channel.last()), first_value_(first), last_value_(last),
          upstream_(end_relation(problem, 0, 1, flow[0])), downstream_(end_relation(problem, N_, N_ - 1, flow[N_])),
          equations_(N_) {
        for (int i = 1; i < N_; ++i)
            equations_[i] = node_equations(problem, i, flow[i], i - 1, i + 1);
        // Only now, for the equations must see these values change.
        impose(problem.upstream.given, first, flow[0]);
        impose(problem.downstream.given, last, flow[N_]);
    }

    /// Goes once from the last node to the first, and returns the sum of the squared changes.
    real sweep() {
        real SUM = sweep_last_node();
        for (int i = N_ - 1; i > 0; --i)
            SUM += sweep_inner_node(i);
        return SUM + sweep_first_node();
    }

private:
    static void impose(Given given, real value, NodeFlow& at) {
        if (given == Given::depth)
            at.Y = value;
        if (given == Given::discharge)
            at.Q = value;
    }

    real relax(real& X, real Xn) const {
        const real change = Xn - X;
        X = Xn + problem_.RELAX * change;
        return square(change);
    }

    real sweep_last_node() {
        NodeFlow& at = flow_[N_];
        const NodeFlow& next = flow_[N_ - 1];
        switch (problem_.downstream.given) {
        case Given::discharge: return relax(at.Y, downstream_.depth(at.Q, next));
        case Given::rating: return bndseries(problem_.downstream, downstream_, at, next);
        case Given::velocity: {
            const Trapezoid& section = problem_.channel.nodes[N_].section;
            const real Q_per_depth = (section.b + section.m * at.Y) * last_value_;
            const real Y = downstream_.right_side(next) / (downstream_.a + downstream_.b * Q_per_depth);
            at.Q = Q_per_depth * Y;
            return relax(at.Y, Y);
        }
        default: return relax(at.Q, downstream_.discharge(at.Y, next));
        }
    }

    real sweep_inner_node(int i) {
        const auto [E1, E2, E3, E4, E5, E6, E7] = equations_[i];
        const real dY = flow_[i + 1].Y - flow_[i - 1].Y;
        const real dQ = flow_[i + 1].Q - flow_[i - 1].Q;
        NodeFlow& at = flow_[i];
        const real depth_change = relax(at.Y, (E2 - dQ / 2) / E1);
        return depth_change + relax(at.Q, (E7 - E3 * dY - E4 * dQ - E5 * at.Y) / E6);
    }

    real sweep_first_node() {
        NodeFlow& at = flow_[0];
        const NodeFlow& next = flow_[1];
        switch (problem_.upstream.given) {
        case Given::depth: return relax(at.Q, upstream_.discharge(at.Y, next));
        case Given::rating: return bndseries(problem_.upstream, upstream_, at, next);
        case Given::reservoir: {
            const real g = problem_.channel.units.g;
            const FlowArea water = problem_.channel.water(0, at.Y);
            const real V = at.Q / water.A;
            // The gradient is a rough one; it sets the pace of the sweeps, but not where they end.
            const Gradient gradient{.dY = V * V / (g * water.A) - 1, .dQ = -V / (g * water.A)};
            return newton_at_end(upstream_, first_value_ - water.specific_energy(at.Q, g), gradient, at, next);
        }
        default: return relax(at.Y, upstream_.depth(at.Q, next));
        }
    }

    const Problem& problem_;
    Flow& flow_;
    int N_; ///< the last node
    real first_value_;
    real last_value_;
    EndRelation upstream_;
    EndRelation downstream_;
    std::vector<NodeEquations> equations_;
};

/// The value of an end's series when a fraction of interval k has passed.
real running_value(const ChannelEnd& end, int k, real fraction) {
    return end.given == Given::rating ? 0 : std::lerp(end.series[k - 1], end.series[k], fraction);
}

/// Sub-step s of interval k. The correction of its outcome is the root of the last SUM.
Iteration advance(const Problem& problem, Flow& flow, int k, int s) {
    const real fraction = static_cast<real>(s) / static_cast<real>(problem.NDIV);
    const real t = (static_cast<real>(k - 1) + fraction) * problem.DTS;
    SubStep step(problem, flow, running_value(problem.upstream, k, fraction),
                 running_value(problem.downstream, k, fraction));
    const auto sweep = [&](int) {
        const real SUM = step.sweep();
        return Pass{std::sqrt(SUM), size_of(flow), SUM <= problem.TOL};
    };
    const Iteration outcome = iterate(
        {.what = sentence({"the flow at t = ", t}), .limit = problem.MAXIT + 1, .cause = no_unsteady_flow}, sweep);
    for (int i = 0; i <= problem.channel.last(); ++i)
        flow[i] = problem.channel.computed_flow(i, flow[i].Y, flow[i].Q, t);
    return outcome;
}

// ---- The run ----

/// The SUM that rounding alone can keep up: a few units in the last place of Q, and of Y as a wave carries it.
real rounding_noise(const NodeChannel& channel, const Flow& flow) {
    real SUM = 0;
    for (int i = 0; i <= channel.last(); ++i) {
        const real Q = std::abs(flow[i].Q) + channel.water(i, flow[i].Y).critical_discharge(channel.units.g);
        SUM += square(4 * std::numeric_limits<real>::epsilon() * Q);
    }
    return SUM;
}

/// Reports an interval whose last sub-step used up its sweeps. False if the user gives up.
bool goes_on(const Problem& problem, const Flow& flow, real t, const Iteration& outcome) {
    const real SUM = square(outcome.correction);
    const bool only_rounding = !outcome.converged && SUM <= rounding_noise(problem.channel, flow);
    if (outcome.count < problem.MAXIT || only_rounding)
        return true;
    write(screen, "//' Failed to converge.  Time=',F8.2,'  SUM=',E12.4", t, SUM);
    int answer = 0;
    if (SUM >= 0.001F)
        ask(" Give 0 to continue", answer);
    return answer == 0;
}

void write_table(const Problem& problem, const Flow& flow, real t) {
    write(problem.IOUT,
          "///1X,'Solution for time=',F8.2/1X,65'-'/"
          "4X,'x',7X,'Y',7X,'V',7X,'Sf',7X,'P',7X,'Q',7X,'A',5X,'TOP'/1X,65'-'",
          t);
    for (int i = 0; i <= problem.channel.last(); ++i) {
        const NodeFlow& at = flow[i];
        write(problem.IOUT, "F8.1,2F8.3,F8.5,4F8.3", problem.channel.x(i), at.Y, at.V, at.Sf, at.P, at.Q, at.A,
              at.T);
    }
}

void transrun(const Problem& problem) {
    Flow flow = problem.initial;
    write_table(problem, flow, 0);
    for (int k = 1; k <= problem.NT; ++k) {
        Iteration outcome;
        for (int s = 1; s <= problem.NDIV; ++s)
            outcome = advance(problem, flow, k, s);
        const real t = static_cast<real>(k) * problem.DTS;
        write_table(problem, flow, t);
        if (k < problem.NT && !goes_on(problem, flow, t, outcome))
            return;
    }
    stop();
}

} // namespace

void transfd_main() { transrun(read_problem()); }

} // namespace thalweg
