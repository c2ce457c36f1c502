// What GATEWAVE and GATESURG share: a channel from a reservoir (x = 0) to a sluice gate (x = L), its steady flow,
// and the surge that a new opening sends upstream. The surge's speed v is positive upstream.
#pragma once

#include "unsteady/surges/channel.hpp"
#include "unsteady/surges/equations.hpp"

namespace thalweg {

class GatedChannel {
public:
    enum class Trace { shown, hidden };

    /// Asks for the channel, solves its steady flow and writes it; then asks for the new opening.
    explicit GatedChannel(Trace trace);

    const Channel& channel() const { return channel_; }
    const Clock& clock() const { return clock_; }
    real length() const { return L_; }

    /// The steady discharge, changed in the ratio of the new jet's area to the old one's.
    real guessed_discharge() const { return guessed_Q_; }

    /// The steady flow at x, which the surge has not yet reached.
    Flow ahead(real x) const;

    /// Continuity and momentum of the surge, and the energy across the gate, where the depth is Ye.
    Balances<3> front_and_gate(const Flow& ahead, const Flow& behind, real v, real Ye) const;

    /// The same for a surge at x, and then the profile that joins its depth Y2 to Ye. X is (v, Y2, Ye, Q).
    Balances<4> fun_step(const Vector<4>& X, const Flow& ahead, real x) const;

    /// Refuses to go on from a solution that is no surge above a gate, and warns of one whose surge has no depth
    /// or whose `equations` (at the root, or a routine that evaluates them) are far from met. t is the time of the
    /// step.
    template <class Equations>
    void confirm(const Iteration& outcome, real v, real Y2, real Ye, real Q, const Equations& equations,
                 real t) const {
        require_true_root(outcome, v > 0 && Q > 0 && gate_controls(channel_.at(Ye), jet_, Q, channel_.g()),
                          "no surge was found that runs upstream from a gate in control: New Yg may be too large");
        // At t = 0 the surge leaves the gate, whatever the time step.
        judge_settled(outcome, {{"Y2", Y2}}, equations,
                      t > 0 ? sentence({"At t = ", t, ", try a shorter Dt."}) : std::string("Try another New Yg."));
    }

    /// Writes the record of the profile from the gate to the surge at x.
    void write_profile(real t, real Ye, real Q, real x) const;

    /// The Newton iteration of a time step.
    static NewtonOptions step_options();

private:
    static constexpr int intervals = 14;

    Vector<3> ask_channel();
    Vector<3> solve_steady(Vector<3> X, Trace trace) const;
    void write_steady_profile(real Y2);
    void ask_opening();

    /// The depth at x2 of the profile that has the depth Y at x1.
    real depth_at(real x2, real x1, real Y, real Q, bool nfirst = true) const;

    Channel channel_;
    real H_ = 0, Ke_ = 0, Cc_ = 0, L_ = 0;
    real Yg_ = 0;  ///< the gate opening; a slash for the new one keeps it
    FlowArea jet_; ///< the contracted section below the gate, of depth Cc Yg
    real Q0_ = 0;  ///< the steady flow, and its profile from the reservoir to the gate
    std::array<real, intervals + 1> x0_{}, Y0_{};
    real guessed_Q_ = 0;
    Clock clock_;
};

} // namespace thalweg
