#include "unsteady/implicit/box_scheme.hpp"

namespace thalweg {
namespace {

/// The two equations of a reach, each times DX.
struct Balance {
    real momentum;
    real continuity;
};

/// What the lateral inflow QR of reach i adds to the sum of the friction slopes at its ends I and J.
real lateral_slopes(const UnsteadyRecord& record, int i, const NodeFlow& I, const NodeFlow& J, real QR, real ADX) {
    const NodeChannel& channel = record.channel;
    const real g = channel.units.g;
    const real q = QR / channel.DX;
    switch (record.ILAT) {
    case 0: return 0;
    case 1: {
        const real moments = channel.water(i, I.Y).Mp + channel.water(i + 1, I.Y).Mp;
        return ADX * moments / square(I.A) + 2 * q * (I.V - record.UL) / (g * (I.A + J.A) / 2);
    }
    default: return q * I.V / (g * I.A);
    }
}

/// All but the time derivatives in the equations of reach i, for the flows I and J at its two ends.
Balance space_terms(const UnsteadyRecord& record, int i, const NodeFlow& I, const NodeFlow& J) {
    const NodeChannel& channel = record.channel;
    const real QR = (record.QL[i] + record.QL[i + 1]) / 4;
    const real gA = channel.units.g * (I.A + J.A) / 2;
    const real V2 = (square(I.V) + square(J.V)) / 2;
    const real ADX = channel.dAdx(i, i + 1, I.Y);
    const real slopes =
        I.Sf + J.Sf - channel.nodes[i].So - channel.nodes[i + 1].So + lateral_slopes(record, i, I, J, QR, ADX);
    const real M1 = (gA * slopes / 2 - ADX * V2) * channel.DX - QR * (I.V + J.V) / 2;
    const real M2 = (J.Y - I.Y) * (gA - (I.T + J.T) * V2 / 2) + (J.Q - I.Q) * (I.V + J.V);
    return {M1 + M2, J.Q - I.Q - QR};
}

/// What the equations of a reach keep of the start of the time step.
struct OldLevel {
    NodeFlow I;
    NodeFlow J;
    Balance space;
};

std::vector<OldLevel> old_level(const UnsteadyRecord& record) {
    std::vector<OldLevel> old;
    const Flow& flow = record.flow;
    for (int i = 0; i < record.channel.last(); ++i)
        old.push_back({flow[i], flow[i + 1], space_terms(record, i, flow[i], flow[i + 1])});
    return old;
}

/// The residuals of reach i.
Balance boxreach(const UnsteadyRecord& record, int i, const OldLevel& old, const NodeFlow& I, const NodeFlow& J) {
    const auto weighted = [&](real now, real before) { return record.THETA * now + (1 - record.THETA) * before; };
    const Balance space = space_terms(record, i, I, J);
    const real TC = record.channel.DX / (2 * record.DT);
    const real T = weighted(I.T + J.T, old.I.T + old.J.T) / 2;
    return {TC * ((I.Q - old.I.Q) + (J.Q - old.J.Q)) + weighted(space.momentum, old.space.momentum),
            TC * T * ((I.Y - old.I.Y) + (J.Y - old.J.Y)) + weighted(space.continuity, old.space.continuity)};
}

/// The flow at a node with one unknown changed for a difference quotient.
struct Nudge {
    int column;
    NodeFlow flow;
    real step;
};

std::array<Nudge, 2> nudges(const UnsteadyRecord& record, int i) {
    const NodeFlow& at = record.flow[i];
    const NodeFlow deeper = record.channel.flow(i, 1.005F * at.Y, at.Q);
    const NodeFlow faster = with_nudged_discharge(record.channel, i, at);
    return {{{Y_of(i), deeper, deeper.Y - at.Y}, {Q_of(i), faster, faster.Q - at.Q}}};
}

/// One Newton iteration. The first row of its band is the entrance; two for each reach follow.
template <class Real>
Pass boxband(UnsteadyRecord& record, int K, std::span<const OldLevel> old) {
    const Flow& flow = record.flow;
    const auto widened = [](real value) { return static_cast<Real>(value); };
    NewtonSystem<Real> system{{.n = 2 * static_cast<int>(flow.size()), .below = 2, .above = 2}};

    const real entrance = record.entrance_residual(flow[0]);
    system.F[0] = widened(entrance);
    for (const Nudge& nudge : nudges(record, 0))
        system.AB(0, nudge.column) = widened((record.entrance_residual(nudge.flow) - entrance) / nudge.step);

    for (int i = 0; i < record.channel.last(); ++i) {
        const int row = 2 * i + 1;
        const Balance F = boxreach(record, i, old[i], flow[i], flow[i + 1]);
        const auto fill_column = [&](const Nudge& nudge, const Balance& changed) {
            system.AB(row, nudge.column) = widened((changed.momentum - F.momentum) / nudge.step);
            system.AB(row + 1, nudge.column) = widened((changed.continuity - F.continuity) / nudge.step);
        };
        system.F[row] = widened(F.momentum);
        system.F[row + 1] = widened(F.continuity);
        for (const Nudge& nudge : nudges(record, i))
            fill_column(nudge, boxreach(record, i, old[i], nudge.flow, flow[i + 1]));
        for (const Nudge& nudge : nudges(record, i + 1))
            fill_column(nudge, boxreach(record, i, old[i], flow[i], nudge.flow));
    }
    return correct_flow(record, K, system);
}

} // namespace

template <class Real>
void boxsteps(UnsteadyRecord& record, TableWriter table) {
    if (record.NT > 0)
        table(record, 0);
    for (int K = 1; K <= record.NT; ++K) {
        const std::vector<OldLevel> old = old_level(record);
        if (K >= record.NEXTK)
            read_lateral_block(record);
        record.given_at_outlet() = record.B[K];
        NodeFlow& outlet = record.flow.back();
        outlet = record.channel.flow(record.channel.last(), outlet.Y, outlet.Q);

        iterate_time_step(K, [&](int count) {
            const Pass pass = boxband<Real>(record, K, old);
            write(screen, "' Iteration=',I4,' Residual=',E10.4", count, pass.correction);
            return pass;
        });
        if (K % record.IPRINT == 0)
            table(record, K);
    }
}

template void boxsteps<float>(UnsteadyRecord&, TableWriter);
template void boxsteps<double>(UnsteadyRecord&, TableWriter);

} // namespace thalweg
