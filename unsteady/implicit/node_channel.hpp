// A channel described at equally spaced nodes, and the flow in it. The data and the messages count the nodes from
// 1, the code from 0.
#pragma once

#include "hydraulics/sections.hpp"
#include "hydraulics/unit_system.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// What stands in a list for a value that is left out.
inline constexpr real omitted = -1;

struct Node {
    Trapezoid section;
    real n;  ///< Manning's roughness
    real So; ///< bed slope
};

/// The depth and discharge at a node, and what follows from them.
struct NodeFlow {
    real Y = 0;
    real Q = 0;
    real A = 0;
    real V = 0;
    real P = 0;
    real T = 0;
    real Sf = 0; ///< friction slope, with the sign of Q
};
using Flow = std::vector<NodeFlow>;

/// How a quantity changes with the depth and with the discharge.
struct Gradient {
    real dY;
    real dQ;
};

struct NodeChannel {
    real DX = 0;
    UnitSystem units{};
    std::vector<Node> nodes{};

    int last() const { return static_cast<int>(nodes.size()) - 1; }
    real x(int i) const { return static_cast<real>(i) * DX; }
    FlowArea water(int i, real Y) const { return nodes[i].section.at(Y); }
    NodeFlow flow(int i, real Y, real Q) const;

    /// The same for a computed depth. The run ends if the section cannot hold it; `t` is the time, for the message.
    NodeFlow computed_flow(int i, real Y, real Q, real t) const;

    /// ∂A/∂x at the constant depth Y, between two nodes.
    real dAdx(int i, int j, real Y) const {
        return Taper::between(nodes[i].section, nodes[j].section, x(j - i)).dAdx(Y);
    }

    /// ∂Sf/∂Y = -2 Sf (dK/dY)/K and ∂Sf/∂Q = 2 |Q|/K², with the conveyance K.
    Gradient friction_gradient(int i, const NodeFlow& at) const;
};

/// One read of `count` values. Those that a slash leaves unread are `omitted`, except the first, which is `first`.
std::vector<real> read_list(int count, real first = 0);

/// Gives each omitted value after the first the value before it.
std::vector<real> with_repeats(std::vector<real> list);

enum class FirstNode { required, zero_if_omitted };

/// Reads and checks the lists Q, b, m, n and So. The last four become the channel's nodes; Q is returned.
std::vector<real> read_node_lists(NodeChannel& channel, int N, FirstNode first);

/// Reads the depths that go with the discharges Q: from the first node on if `order` is 1, else from the last.
Flow read_initial_flow(const NodeChannel& channel, std::span<const real> Q, int order);

void require_time_weight(real THETA);

/// The sum of all |Y| and |Q|, against which a correction is judged.
real size_of(const Flow& flow);

} // namespace thalweg
