/*
 * Sets up the record that a Newton iteration works on, and does the closing part of each pass. The
 * record is read first, which fixes the initial flow, the outlet series B, a first QL and the
 * level H. Lateral blocks then overwrite values of QL and set NEXTK. In a pass, correct_flow adds
 * the outlet condition to the caller's equations, solves them and corrects the flow in place.
 */
#include "unsteady/implicit/unsteady_record.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int most_time_steps = 200;

/// The series at the outlet must start from the initial state.
void check_start(UnsteadyRecord& record) {
    const real initial = record.given_at_outlet();
    const real B0 = record.B.front();
    // The rounding term lets a difference of just 0.1 pass: 50.1 against 50 goes on, 50.2 stops.
    const real rounding = std::numeric_limits<real>::epsilon() * std::max(std::abs(initial), std::abs(B0));
    if (std::abs(initial - B0) <= 0.1F + rounding)
        return;
    if (record.discharge_given())
        write(screen, "A,F8.2,' at end must be same as 1st Q at t=0',F8.2", record.form.discharge_word, initial,
              B0);
    else
        write(screen, "' Depth',F8.2,' at end must be same as 1st Y at t=0',F8.2", initial, B0);
    stop_after_failure();
}

/// Where B is left out it goes on as a straight line.
void complete_series(UnsteadyRecord& record) {
    std::vector<real>& B = record.B;
    for (int K = 1; K <= record.NT; ++K) {
        if (B[K] == omitted) {
            require(K > 1, "B(1) must be given");
            // The two values before are filled by now, so gaps may follow each other: 2, 2.5 and
            // two omitted values give 3 and 3.5.
            B[K] = 2 * B[K - 1] - B[K - 2];
        }
        // Tested after the filling, since a falling line can reach the bed: 1, 0.5 and an omitted
        // value give 0.
        require(record.discharge_given() || B[K] > 0, "the depth B(", K, ") must be above 0, but is ", B[K]);
    }
}

/// The lateral inflow that accounts for the change of the initial discharge from node to node.
std::vector<real> lateral_inflow(std::span<const real> Q) {
    const std::size_t last = Q.size() - 1;
    std::vector<real> QL(Q.size());
    // An end has only one reach beside it, so its difference is doubled to stand for 2 DX: Q of
    // 10, 12, 16 gives 4, 6, 8.
    QL[0] = 2 * (Q[1] - Q[0]);
    for (std::size_t i = 1; i < last; ++i)
        QL[i] = Q[i + 1] - Q[i - 1];
    QL[last] = 2 * (Q[last] - Q[last - 1]);
    return QL;
}

/// Reads NL and the NL pairs (IDX, QL). False if the file ends first, where it may.
bool read_lateral_values(UnsteadyRecord& record) {
    ListReader list(data_unit);
    const auto take = [&](auto& item) {
        if (record.form.blocks_may_be_missing && list.at_end())
            return false;
        list.take(item);
        return true;
    };
    int NL = 0;
    if (!take(NL))
        return false;
    require_not_negative("NL", NL);
    for (int IDX = 0; NL > 0; --NL) {
        if (!take(IDX))
            return false;
        // Must come before the range test, since a slash can leave IDX at 0.
        if (list.slashed())
            break; // the pairs that a slash leaves out change nothing
        require_within("IDX", IDX, 1, std::ssize(record.QL));
        if (!take(record.QL[IDX - 1]))
            return false;
    }
    return true;
}

} // namespace

UnsteadyRecord read_unsteady_record(const RecordForm& form) {
    UnsteadyRecord record{form};
    NodeChannel& channel = record.channel;
    int IY = 0;
    int N = 0;
    real G = 0;
    read(data_unit, record.IOUT, record.IPRINT, IY, N, record.NT, record.DT, channel.DX, G, record.IU, record.ILAT,
         record.UL, record.KE, record.TOL, record.THETA);
    require_at_least("IPRINT", record.IPRINT, 1);
    require_within("N", N, 3, form.most_nodes);
    require_within("NT", record.NT, 0, most_time_steps);
    require_positive("DT", record.DT);
    require_positive("DX", channel.DX);
    require_positive("G", G);
    require_time_weight(record.THETA);
    channel.units = units_from_gravity(G);

    const std::vector<real> Q = read_node_lists(channel, N, FirstNode::required);
    if (form.series_before_depths)
        record.B = read_list(record.NT + 1);
    record.flow = read_initial_flow(channel, Q, IY);
    if (!form.series_before_depths)
        record.B = read_list(record.NT + 1);
    check_start(record);
    complete_series(record);

    record.QL = lateral_inflow(Q);
    // Taken from the initial flow, so the entrance residual is zero at the start.
    record.H = record.reservoir_level(record.flow[0].Y, record.flow[0].Q);
    return record;
}

// If the file ends within a block, pairs already read stay in QL. NEXTK then lies beyond the last
// step, at 60 for NT = 50.
void read_lateral_block(UnsteadyRecord& record) {
    if (read_lateral_values(record) && more_input(data_unit))
        read(data_unit, record.NEXTK);
    else
        record.NEXTK = record.NT + 10;
}

// With A = 10, Q = 1 becomes 1.01 and Q = 4 becomes 4.02. But -4 becomes -4.02, so a quotient must
// divide by the actual difference in Q.
NodeFlow with_nudged_discharge(const NodeChannel& channel, int i, const NodeFlow& at) {
    const real least = 0.001F * at.A;
    return channel.flow(i, at.Y, 0.005F * std::abs(at.Q) < least ? at.Q + least : 1.005F * at.Q);
}

template <class Real>
Pass correct_flow(UnsteadyRecord& record, int K, NewtonSystem<Real>& system) {
    const int last = record.channel.last();
    const int outlet_row = system.AB.n - 1;
    system.AB(outlet_row, record.discharge_given() ? Q_of(last) : Y_of(last)) = 1;
    // Corrections are subtracted, so F is the present value less the wanted one: 2.1 against 2
    // gives 0.1. The row's other coefficients must already be zero.
    system.F[outlet_row] = static_cast<Real>(record.given_at_outlet() - record.B[K]);
    band_solve(system.AB, std::span(system.F));

    real SUM = 0;
    for (int i = 0; i <= last; ++i) {
        const auto dY = static_cast<real>(system.F[Y_of(i)]);
        const auto dQ = static_cast<real>(system.F[Q_of(i)]);
        NodeFlow& at = record.flow[i];
        at = record.channel.computed_flow(i, at.Y - dY, at.Q - dQ, record.time(K));
        SUM += std::abs(dY) + std::abs(dQ);
    }
    return {SUM, size_of(record.flow), SUM <= record.TOL};
}

// The template's body is in this file, so other files can link only to these two instances.
template Pass correct_flow(UnsteadyRecord&, int, NewtonSystem<float>&);
template Pass correct_flow(UnsteadyRecord&, int, NewtonSystem<double>&);

Iteration iterate_time_step(int K, Callback<Pass(int)> pass) {
    return iterate({.what = sentence({"the flow of time step ", K}), .limit = 30}, pass);
}

} // namespace thalweg
