// UNSTSECT: unsteady flow between any two end conditions, by the four-point scheme and a double sweep.
//
// The equations of each box between two nodes are linearised in the increments dY and dQ of the time step, so that
// a step needs no iteration.
#include "unsteady/implicit/channel_ends.hpp"

#include <algorithm>
#include <tuple>

namespace thalweg {
namespace {

struct Problem {
    int IOUT = 0;   ///< output unit
    int NT = 0;     ///< number of time steps
    int IPRINT = 0; ///< time steps from table to table
    real Dt = 0;
    real THETA = 0; ///< weight of the new time level
    NodeChannel channel{};
    std::vector<real> BETA{}; ///< momentum coefficient of each node
    ChannelEnd upstream{};
    ChannelEnd downstream{};
    Flow initial{};

    real time(int K) const { return static_cast<real>(K) * Dt; }
};

Problem read_problem() {
    Problem problem;
    NodeChannel& channel = problem.channel;
    int IOPT{}, N{}, IBC1{}, IBCN{};
    real g{};
    read(data_unit, problem.IOUT, IOPT, N, problem.NT, problem.IPRINT, problem.Dt, channel.DX, g, problem.THETA,
         IBC1, IBCN);
    require_within("N", N, 2, most_nodes);
    require_within("NT", problem.NT, 0, most_intervals);
    require_at_least("IPRINT", problem.IPRINT, 1);
    require_positive("Dt", problem.Dt);
    require_positive("DX", channel.DX);
    require_positive("g", g);
    require_time_weight(problem.THETA);
    channel.units = units_from_gravity(g);

    const std::vector<real> Q = read_node_lists(channel, N, FirstNode::zero_if_omitted);
    problem.BETA = with_repeats(read_list(N));
    problem.upstream = read_channel_end("node 1", IBC1, problem.NT);
    problem.downstream = read_channel_end("node N", IBCN, problem.NT);
    problem.initial = read_initial_flow(channel, Q, IOPT);
    return problem;
}

// ---- The equations of the box between the nodes i and j = i + 1 ----

/// up.dY dY(i) + up.dQ dQ(i) + down.dY dY(j) + down.dQ dQ(j) = right_side
struct BoxEquation {
    Gradient up;
    Gradient down;
    real right_side;
};

BoxEquation continuity(const Problem& problem, const Flow& flow, int i) {
    const int j = i + 1;
    const real Ts = flow[i].T + flow[j].T;
    const real C5 = -4 * problem.Dt / problem.channel.DX * (flow[j].Q - flow[i].Q) / Ts;
    const real C4 = 4 * problem.THETA * problem.Dt / problem.channel.DX / Ts;
    const real C3 = 1 + 2 * problem.THETA * problem.channel.nodes[j].section.m * C5 / Ts;
    return {{C3, -C4}, {C3, C4}, C5};
}

BoxEquation momentum(const Problem& problem, const Flow& flow, int i) {
    const NodeChannel& channel = problem.channel;
    const int j = i + 1;
    const NodeFlow& I = flow[i];
    const NodeFlow& J = flow[j];
    const std::vector<real>& BETA = problem.BETA;
    const real g = channel.units.g;
    const real So = channel.nodes[i].So;
    const real W = (I.T * I.V + J.T * J.V) / 2;
    const real gA = g * (I.A + J.A);
    const real S1 = BETA[i] * I.V + BETA[j] * J.V;
    const real S2 = BETA[i] * square(I.V) + BETA[j] * square(J.V);
    const real dY = J.Y - I.Y, dQ = J.Q - I.Q, dA = J.A - I.A, dBETA = BETA[j] - BETA[i]; // along the box

    // Pressure and convection across the box, and the pull of friction and gravity on it.
    const real flux = gA * dY + S1 * dQ - S2 * dA + dBETA * (I.Q * I.V + J.Q * J.V) / 2;
    const real drag = g * (I.A * (I.Sf - So) + J.A * (J.Sf - So));

    // The time derivative, and THETA times the gradients of those two, at the upper (side -1) or lower (+1) node.
    const auto coefficients = [&](int k, real side) -> Gradient {
        const NodeFlow& at = flow[k];
        const Gradient friction = channel.friction_gradient(k, at);
        const real by_velocity = BETA[k] * (dQ - 2 * at.V * dA) / at.A;
        const real flux_by_Y = side * (gA - at.T * S2) + at.T * (g * dY - at.V * (by_velocity + dBETA * at.V / 2));
        const real flux_by_Q = side * S1 + by_velocity + dBETA * at.V;
        const real drag_by_Y = g * (at.T * (at.Sf - So) + at.A * friction.dY);
        const real drag_by_Q = g * at.A * friction.dQ;
        const real weight = problem.THETA * problem.Dt;
        return {.dY = weight * (flux_by_Y / channel.DX + drag_by_Y) - W,
                .dQ = weight * (flux_by_Q / channel.DX + drag_by_Q) + 1};
    };
    return {coefficients(i, -1), coefficients(j, +1), -problem.Dt * (flux / channel.DX + drag)};
}

// ---- The double sweep ----

/// dQ = E dY + F at a node.
struct Relation {
    real E;
    real F;

    real dQ(real dY) const { return E * dY + F; }
};

/// dY(i) = L1 dY(j) + L2 dQ(j) + L3 across a box.
struct BackStep {
    real L1, L2, L3;
};

/// Every code of node 1 but those of a depth, a discharge and a rating stands for a reservoir.
bool fed_by_reservoir(const ChannelEnd& upstream) {
    return upstream.given != Given::depth && upstream.given != Given::discharge && upstream.given != Given::rating;
}

void require_flow_from_reservoir(const Problem& problem, real Y, int K) {
    const real H = problem.upstream.series[K];
    require(H > Y, "at t = ", problem.time(K), " the reservoir level ", H, " is not above the depth ", Y,
            " at node 1: the flow from a reservoir can neither start from rest nor turn back");
}

// Q = A √(2g (H - Y)) at node 1, with the level H at the end of the step, linearised about a depth Y*. Y* is the
// depth at the start of the step, lowered by as much as the reservoir falls in the step. So the head H - Y* is
// never less than it was at the start, and a reservoir that is drawn down faster than the channel follows within a
// step is not taken for one that has fallen to the water in the channel. Whether it has is judged at the end of the
// step.
Relation reservoir_relation(const Problem& problem, const NodeFlow& at, int K) {
    const real g = problem.channel.units.g;
    const real H = problem.upstream.series[K];
    const real Y = at.Y + std::min(real{0}, H - problem.upstream.series[K - 1]);
    if (H <= Y)
        require_flow_from_reservoir(problem, at.Y, K);
    const FlowArea water = problem.channel.water(0, Y);
    const real V = std::sqrt(2 * g * (H - Y));
    const real E = V * water.T - g * water.A / V;
    return {E, water.A * V + E * (at.Y - Y) - at.Q};
}

Relation rating_relation(const ChannelEnd& end, const NodeFlow& at) {
    const Rating rating = rating_lookup(end, at.Y);
    return {rating.slope, rating.Q - at.Q};
}

Relation upstream_relation(const Problem& problem, const NodeFlow& at, int K) {
    constexpr real stiffness = 1.0E6F; // so large an E holds the depth, whatever the discharge does
    const ChannelEnd& end = problem.upstream;
    switch (end.given) {
    case Given::depth: return {stiffness, -stiffness * (end.series[K] - at.Y)};
    case Given::discharge: return {0, end.series[K] - at.Q};
    case Given::rating: return rating_relation(end, at);
    default: return reservoir_relation(problem, at, K);
    }
}

/// The dY of the last node at which the relation that the sweep brings there meets the condition of the end.
real downstream_rise(const ChannelEnd& end, const NodeFlow& at, int K, const Relation& swept) {
    const auto meeting = [&](const Relation& condition) {
        return (condition.F - swept.F) / (swept.E - condition.E);
    };
    switch (end.given) {
    case Given::depth: return end.series[K] - at.Y;
    case Given::discharge: return meeting({0, end.series[K] - at.Q});
    case Given::rating: return meeting(rating_relation(end, at));
    default: return meeting({at.T * end.series[K], at.A * end.series[K] - at.Q});
    }
}

/// Carries the relation of a box's upper node to its lower one, and says how to get back.
std::pair<Relation, BackStep> cross_box(const BoxEquation& C, const BoxEquation& M, const Relation& up) {
    const real d = C.up.dY + C.up.dQ * up.E;
    const BackStep back{-C.down.dY / d, -C.down.dQ / d, (C.right_side - C.up.dQ * up.F) / d};
    const real p = M.up.dY + M.up.dQ * up.E;
    const real d2 = M.down.dQ + p * back.L2;
    return {{-(M.down.dY + p * back.L1) / d2, (M.right_side - M.up.dQ * up.F - p * back.L3) / d2}, back};
}

void advance(const Problem& problem, Flow& flow, int K) {
    const int last = problem.channel.last();
    std::vector<Relation> relations(last + 1);
    std::vector<BackStep> back(last);
    relations[0] = upstream_relation(problem, flow[0], K);
    for (int i = 0; i < last; ++i)
        std::tie(relations[i + 1], back[i]) =
            cross_box(continuity(problem, flow, i), momentum(problem, flow, i), relations[i]);

    real dY = downstream_rise(problem.downstream, flow[last], K, relations[last]);
    for (int i = last; i >= 0; --i) {
        const real dQ = relations[i].dQ(dY);
        flow[i] = problem.channel.computed_flow(i, flow[i].Y + dY, flow[i].Q + dQ, problem.time(K));
        if (i > 0)
            dY = back[i - 1].L1 * dY + back[i - 1].L2 * dQ + back[i - 1].L3;
    }
    if (fed_by_reservoir(problem.upstream))
        require_flow_from_reservoir(problem, flow[0].Y, K);
}

void write_table(const Problem& problem, const Flow& flow, int K) {
    write(problem.IOUT,
          "///1X,'Solution for time=',F8.2/1X,57'-'/4X,'x',7X,'Y',7X,'V',7X,'P',7X,'Q',7X,'A',5X,'TOP'/1X,57'-'",
          problem.time(K));
    for (int i = 0; i <= problem.channel.last(); ++i) {
        const NodeFlow& at = flow[i];
        write(problem.IOUT, "F8.1,6F8.3", problem.channel.x(i), at.Y, at.V, at.P, at.Q, at.A, at.T);
    }
}

} // namespace

void unstsect_main() {
    const Problem problem = read_problem();
    Flow flow = problem.initial;
    write_table(problem, flow, 0);
    for (int K = 1; K <= problem.NT; ++K) {
        advance(problem, flow, K);
        if (K % problem.IPRINT == 0)
            write_table(problem, flow, K);
    }
    stop();
}

} // namespace thalweg
