// The problem of SVNEWTON, BOXSOLVE and BOXSOLV2: a channel between a reservoir and a given depth or discharge,
// with lateral inflow. Here are its data file, and what their Newton iterations have in common.
#pragma once

#include "numlib/iteration.hpp"
#include "unsteady/implicit/node_channel.hpp"

namespace thalweg {

/// Where the three programs differ in reading their file.
struct RecordForm {
    int most_nodes;
    bool series_before_depths = false;
    std::string_view discharge_word = " Flowrate"; ///< in the message of the start check
    bool blocks_may_be_missing = true;             ///< else a lateral block that is due must be there, whole
};

struct UnsteadyRecord {
    RecordForm form;
    int IOUT = 0;   ///< output unit
    int IPRINT = 0; ///< time steps from table to table
    int NT = 0;     ///< number of time steps
    real DT = 0;
    int IU = 0;     ///< 2 if the discharge is given at the outlet; otherwise the depth is
    int ILAT = 0;   ///< how the lateral flow enters the momentum equation
    real UL = 0;    ///< velocity of the lateral inflow along the channel
    real KE = 0;    ///< entrance loss coefficient
    real TOL = 0;   ///< for the sum of the corrections of one iteration
    real THETA = 0; ///< weight of the new time level
    real H = 0;     ///< level of the reservoir above the bed at the first node
    NodeChannel channel{};
    Flow flow{};
    std::vector<real> B{};  ///< the given value at the outlet, at the times 0, DT, 2 DT, ...
    std::vector<real> QL{}; ///< lateral inflow at each node, over a length of 2 DX
    int NEXTK = 0;          ///< the time step at which the next lateral block is due

    real time(int K) const { return static_cast<real>(K) * DT; }
    bool discharge_given() const { return IU == 2; }

    /// The depth or discharge of the last node, whichever B gives.
    real& given_at_outlet() { return discharge_given() ? flow.back().Q : flow.back().Y; }

    /// The level of the reservoir that holds the depth Y and the discharge Q at the first node: Y + (1 + KE)
    /// V²/(2g) while the reservoir feeds the channel. A flow back into the reservoir spends its velocity head
    /// there, so that the depth at the first node is then the reservoir's level.
    real reservoir_level(real Y, real Q) const {
        return channel.water(0, Y).entrance_level(Q, channel.units.g, KE);
    }

    /// The equation of the entrance, for a flow at the first node.
    real entrance_residual(const NodeFlow& at) const { return H - reservoir_level(at.Y, at.Q); }
};

/// Reads and checks all but the lateral blocks.
UnsteadyRecord read_unsteady_record(const RecordForm& form);

/// Reads new values of QL, and NEXTK.
void read_lateral_block(UnsteadyRecord& record);

// ---- Newton's method for one time step ----

/// The place of a node's unknowns in the linear system.
constexpr int Y_of(int i) { return 2 * i; }
constexpr int Q_of(int i) { return 2 * i + 1; }

/// The equations of one iteration, AB·d = F. The last row is left for the condition at the outlet.
template <class Real>
struct NewtonSystem {
    BandMatrix<Real> AB;
    std::vector<Real> F = std::vector<Real>(AB.n);
};

/// The flow at node i with a slightly changed discharge, for a difference quotient. In water that is almost still
/// the change is 0.001 of the area, since one relative to Q would be lost in rounding.
NodeFlow with_nudged_discharge(const NodeChannel& channel, int i, const NodeFlow& at);

/// Completes and solves the system of time step K, and takes the corrections from the flow.
template <class Real>
Pass correct_flow(UnsteadyRecord& record, int K, NewtonSystem<Real>& system);

/// Repeats `pass` until the flow of time step K is found, at most 30 times.
Iteration iterate_time_step(int K, Callback<Pass(int)> pass);

} // namespace thalweg
