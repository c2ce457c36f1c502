/*
 * Reads a channel and its first flow node by node, and derives area, velocity and friction slope
 * from each depth and discharge. read_node_lists must run before read_initial_flow, which needs
 * the nodes and takes the discharges that the former returns.
 */
#include "unsteady/implicit/node_channel.hpp"

#include "hydraulics/channel_checks.hpp"

#include <algorithm>

namespace thalweg {
namespace {

std::string of_node(std::string_view name, int i) { return sentence({name, "(", i + 1, ")"}); }

} // namespace

NodeFlow NodeChannel::flow(int i, real Y, real Q) const {
    const FlowArea area = water(i, Y);
    return {Y, Q, area.A, Q / area.A, area.P, area.T, area.signed_friction_slope(Q, nodes[i].n, units.CM)};
}

NodeFlow NodeChannel::computed_flow(int i, real Y, real Q, real t) const {
    // A depth that is not finite is stopped before it reaches the section; the width can be tested
    // only after the flow is computed.
    if (!std::isfinite(Y))
        arithmetic_error(sentence({"the depth of node ", i + 1, " at t = ", t}), no_unsteady_flow);
    const NodeFlow result = flow(i, Y, Q);
    require(Y > 0 && result.T > 0, "no depth is found for node ", i + 1, " at t = ", t, ": ", no_unsteady_flow);
    return result;
}

Gradient NodeChannel::friction_gradient(int i, const NodeFlow& at) const {
    // The slope for a discharge of 1 avoids dividing Sf by Q², which fails in still water.
    const real unit_slope = water(i, at.Y).friction_slope(1, nodes[i].n, units.CM); // 1/K², also where n is 0
    return {.dY = -2 * at.Sf * nodes[i].section.conveyance_growth(at.Y), .dQ = 2 * std::abs(at.Q) * unit_slope};
}

std::vector<real> read_list(int count, real first) {
    // Filled beforehand, because the read leaves skipped entries as they are. The count must be at
    // least 1.
    std::vector<real> list(count, omitted);
    list.front() = first;
    read(data_unit, list);
    return list;
}

std::vector<real> with_repeats(std::vector<real> list) {
    // Working forwards carries a value over a whole gap: 3, omitted, omitted, 5 becomes 3, 3, 3,
    // 5.
    for (std::size_t i = 1; i < list.size(); ++i)
        list[i] = list[i] == omitted ? list[i - 1] : list[i];
    return list;
}

std::vector<real> read_node_lists(NodeChannel& channel, int N, FirstNode first) {
    const auto node_list = [&](std::string_view name) {
        const std::vector<real> list = read_list(N, first == FirstNode::required ? undefined : 0);
        require(!std::isnan(list.front()), of_node(name, 0), " must be given");
        return with_repeats(list);
    };
    // The five reads follow the order of the data and cannot be rearranged.
    const std::vector<real> Q = node_list("Q");
    const std::vector<real> b = node_list("b");
    const std::vector<real> m = node_list("m");
    const std::vector<real> n = node_list("n");
    const std::vector<real> So = node_list("So");
    for (int i = 0; i < N; ++i) {
        channel.nodes.push_back({{b[i], m[i]}, n[i], So[i]});
        require_section(of_node("b", i), of_node("m", i), channel.nodes[i].section);
        require_not_negative(of_node("n", i), n[i]);
    }
    return Q;
}

Flow read_initial_flow(const NodeChannel& channel, std::span<const real> Q, int order) {
    std::vector<real> Y(Q.size());
    read(data_unit, Y);
    // Reversed before the loop, so that Y[i] and Q[i] belong to the same node: 3, 2, 1 read from
    // the last node becomes 1, 2, 3.
    if (order != 1)
        std::ranges::reverse(Y);

    Flow flow;
    for (int i = 0; i <= channel.last(); ++i) {
        // Tested first, since flow divides by the area.
        require_depth(of_node("Y", i), channel.water(i, Y[i]));
        flow.push_back(channel.flow(i, Y[i], Q[i]));
    }
    return flow;
}

void require_time_weight(real THETA) {
    // A NaN fails both comparisons and is refused too.
    require(THETA >= 0 && THETA <= 1, "THETA must be from 0 to 1, but is ", THETA);
}

real size_of(const Flow& flow) {
    real sum = 0;
    for (const NodeFlow& at : flow)
        sum += std::abs(at.Y) + std::abs(at.Q);
    return sum;
}

} // namespace thalweg
