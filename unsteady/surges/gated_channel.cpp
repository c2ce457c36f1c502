/*
 * Solves the steady flow from the reservoir to the gate by Newton's method, keeps its profile at
 * 15 stations, and builds the residuals and records of the surge on it. Depths come from
 * integrating upstream from the gate, so a depth there and a discharge fix the profile. The order
 * in the constructor matters: the steady solve needs the old jet, the profile needs Q0_, and the
 * new opening then replaces the jet that the surge equations use.
 */
#include "unsteady/surges/gated_channel.hpp"

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/profile_depth.hpp"
#include "numlib/interpolation.hpp"

namespace thalweg {

GatedChannel::GatedChannel(Trace trace) {
    const auto [Q, Y1, Y2] = solve_steady(ask_channel(), trace);
    Q0_ = std::abs(Q); // the equations hold only its square
    write(results_unit, "' Steady-State Q=',F8.1,',  Y1=',F8.3,',  Ye=',F8.3", Q0_, Y1, Y2);
    write_steady_profile(Y2);
    ask_opening();
}

/// Returns the guesses.
Vector<3> GatedChannel::ask_channel() {
    auto& [section, bed] = channel_;
    real Q{}, Y1{}, Y2{};
    ask(" For initial condition give: g,H,Ke,Cc,Yg,L,n,b,m,So, Guess for Q,Y1,Y2", //
        bed.units.g, H_, Ke_, Cc_, Yg_, L_, bed.n, section.b, section.m, bed.So, Q, Y1, Y2);
    channel_.accept();
    require_positive("H", H_);
    require_positive("Cc", Cc_);
    require_positive("Yg", Yg_);
    require_positive("L", L_);
    require_nonzero("Q", Q);
    require_depth("Y1", channel_.at(Y1));
    require_depth("Y2", channel_.at(Y2));
    // The residuals of the steady solve read this jet, so it must be set first.
    jet_ = channel_.at(Cc_ * Yg_);
    require(Y2 > jet_.Y, "Y2 must lie above the contracted depth Cc*Yg = ", jet_.Y, ", but is ", Y2);
    return {Q, Y1, Y2};
}

Vector<3> GatedChannel::solve_steady(Vector<3> X, Trace trace) const {
    const real g = channel_.g();
    const auto fun_steady = [&](const Vector<3>& trial) -> Balances<3> {
        const auto [Q, Y1, Y2] = trial;
        const FlowArea entrance = channel_.at(Y1);
        // Three conditions fix Q, Y1 and Y2: the energy across the gate, the reservoir's level at
        // the entrance, and a profile that starts from Y2 at the gate and arrives at Y1 at x = 0.
        return {gate_loss_of(Flow::of_discharge(channel_.at(Y2), Q), jet_, g),
                {H_ - entrance.reservoir_level(Q, g, Ke_), H_ + entrance.reservoir_level(Q, g, Ke_)},
                depth_of(Y1, depth_at(0, L_, Y2, Q))};
    };
    NewtonOptions options{.what = "the steady flow",
                          .tolerance = 5.0E-5F,
                          .limit = 20,
                          .on_failure =
                              "the guesses lead to no steady flow: try others, with Q nearer the flow under the "
                              "gate, and Y1 and Y2 above its critical depth"};
    if (trace == Trace::shown)
        options.after = [](const Iteration& pass) { say(" 1ST NCT=", pass.count, pass.correction); };

    const Iteration outcome = solve(X, fun_steady, options);
    const auto [Q, Y1, Y2] = X;
    require_true_root(outcome, gate_controls(channel_.at(Y2), jet_, Q, g),
                      "the guesses lead to no flow that the gate controls: try a larger Y2 or a smaller Yg");
    // Q may come out with either sign: the equations hold only its square.
    judge_settled(
        outcome, {{"Q", std::abs(Q)}, {"Y1", Y1}, {"Y2", Y2}}, [&] { return fun_steady(X); }, "Try other guesses.");
    return X;
}

void GatedChannel::write_steady_profile(real Y2) {
    x0_.back() = L_;
    Y0_.back() = Y2;
    Values pairs{L_, Y2};
    for (int k = intervals - 1; k >= 0; --k) {
        x0_[k] = static_cast<real>(k) * L_ / intervals;
        // Each reach starts from the depth found just below it, so k must fall. With L = 1400 the
        // first runs from 1400 to 1300, and it alone passes true for nfirst.
        Y0_[k] = depth_at(x0_[k], x0_[k + 1], Y0_[k + 1], Q0_, k == intervals - 1);
        pairs.insert(pairs.end(), {x0_[k], Y0_[k]});
    }
    // The format holds 8 + 7 = 15 pairs, so it must change with `intervals`.
    write(results_unit, "' Initial Condition (x,Y)',/,8(F8.0,F8.3),/,7(F8.0,F8.3)", pairs);
}

void GatedChannel::ask_opening() {
    ask(" Give:No. time steps,Dt,New Yg", clock_.steps, clock_.Dt, Yg_);
    clock_.check("Dt");
    require_positive("New Yg", Yg_);
    const FlowArea new_jet = channel_.at(Cc_ * Yg_);
    // jet_ is still the old section here. In a rectangular channel an opening cut from 2 to 1
    // halves the area, so a Q0_ of 400 gives a guess of 200.
    guessed_Q_ = Q0_ * new_jet.A / jet_.A;
    jet_ = new_jet;
}

real GatedChannel::depth_at(real x2, real x1, real Y, real Q, bool nfirst) const {
    // The step is negative because x falls on the way from the gate.
    return odesol(Y, x1, x2, profile_accuracy(-0.5F, nfirst),
                  slope_of_profile(channel_.section, channel_.bed, Q, Y));
}

Flow GatedChannel::ahead(real x) const { return Flow::of_discharge(channel_.at(interpolate(x0_, Y0_, x)), Q0_); }

Balances<3> GatedChannel::front_and_gate(const Flow& ahead, const Flow& behind, real v, real Ye) const {
    // The front equations count speed positive downstream, so a surge running upstream at 8 enters
    // as -8. The discharge behind it is also the one that passes the gate.
    return {continuity_of(ahead, behind, -v), facing_front_of(channel_.section, ahead, behind, -v, channel_.g()),
            gate_loss_of(Flow::of_discharge(channel_.at(Ye), behind.discharge()), jet_, channel_.g())};
}

Balances<4> GatedChannel::fun_step(const Vector<4>& X, const Flow& ahead, real x) const {
    const auto [v, Y2, Ye, Q] = X;
    const auto [continuity, momentum, energy] =
        front_and_gate(ahead, Flow::of_discharge(channel_.at(Y2), Q), v, Ye);
    return {continuity, momentum, energy, depth_of(Y2, depth_at(x, L_, Ye, Q))};
}

void GatedChannel::write_profile(real t, real Ye, real Q, real x) const {
    const Steps steps(
        {.from = L_, .to = x, .step = -L_ / intervals, .last = LastStep::shortened, .step_name = "L/14"});
    const long count = std::min<long>(steps.count(), intervals + 1);
    Values pairs;
    real Y = Ye;
    for (long i = 1; i <= count; ++i) {
        // The last station is the surge itself: with L = 1400 and x = 1250 the pairs are at 1300
        // and 1250. The gate's own depth Ye only starts the integration and is not written.
        const real x2 = i == count ? x : steps.station(i);
        Y = depth_at(x2, steps.station(i - 1), Y, Q);
        pairs.insert(pairs.end(), {x2, Y});
    }
    write(plot_unit, "I6,8(F8.0,F8.3),/,7(F8.0,F8.3)", whole_part(t), pairs);
}

NewtonOptions GatedChannel::step_options() {
    return {.what = "the surge", .tolerance = 5.0E-5F, .limit = 20, .after = [](const Iteration& pass) {
                say(" NCT=", pass.count, pass.correction);
            }};
}

} // namespace thalweg
