// A sudden change of the discharge at a gate (x = 0), and the surge that carries it down a channel in uniform flow.
// The surge's velocity w is positive downstream.
#pragma once

#include "unsteady/surges/channel.hpp"
#include "unsteady/surges/equations.hpp"

namespace thalweg {

/// w = Va + U, the velocity of a front of depth Y that runs downstream into the flow `ahead`.
real surge_velocity(const Channel& channel, const Flow& ahead, real Y);

/// Moves Y from a guess to the depth behind the front that changes the discharge to Q. `on_failure` says what a
/// failure of the search means, as for the secant.
Iteration find_surge_depth(real& Y, const Channel& channel, const Flow& ahead, real Q,
                           std::string_view on_failure = {});

/// Moves Y from a guess to the normal depth of Q, in at most `limit` evaluations.
Iteration find_normal_depth(real& Y, const Channel& channel, real Q, int limit, std::string_view on_failure = {});

/// What SURGIMPL and SURGEXPL share.
class Release {
public:
    /// Asks for the uniform flow and its change, and writes the state at the gate, with the given word for c.
    explicit Release(std::string_view celerity_label);

    const Clock& clock() const { return clock_; }

    /// (w, Y2, Q2') as the surge leaves the gate: its velocity, and the depth and discharge just behind it.
    Vector<3> at_gate() const;

    /// Continuity and momentum of the surge at x, and the profile that joins it to the gate.
    Balances<3> fun(const Vector<3>& X, real x);

    /// Warns where a settled step K leaves a surge that does not run down the channel, has no depth, or misses
    /// the equations that `fun_at_root` evaluates. The trial step of the profiles stays as the solve left it.
    template <class Equations>
    void judge(const Iteration& outcome, int K, const Vector<3>& X, const Equations& fun_at_root) {
        const real kept = dxs_;
        const auto [w, Y2, Q2] = X;
        judge_settled(outcome, {{"the wave velocity", w}, {"Y2", Y2}}, fun_at_root,
                      sentence({"At t = ", clock_.time(K), ", try a shorter Dt."}));
        dxs_ = kept;
    }

    /// Fr1 and Fr2, the Froude numbers ahead of the surge and behind it, as they are seen from the surge.
    Vector<2> froude_numbers(const Vector<3>& X) const;

    /// After step K, lets the user stop if the surge has almost faded. A slash repeats the answer before.
    void ask_to_go_on(int K, const Vector<3>& X);

private:
    void ask_uniform_flow();
    void ask_change(std::string_view celerity_label);

    /// The depth at a surge at xs, with the discharge linear from Q2 at the gate to Qs there.
    real depth_at_surge(real xs, real Qs);

    Channel channel_;
    Flow uniform_;
    real Q2_ = 0, Yb_ = 0; ///< at the gate after the change; both are held
    Clock clock_;
    real dxs_ = 0.5F; ///< the trial step of `rukust`
    int go_on_ = 0;   ///< the last answer to the question whether to go on
};

} // namespace thalweg
