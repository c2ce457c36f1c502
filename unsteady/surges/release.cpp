/*
 * Finds the depth and speed of a front by a secant search on continuity, and supplies the
 * equations that carry it down the channel. A Release reads the uniform flow first, because the
 * change is measured against it and the front runs into it. Afterwards Yb_ and Q2_ stay fixed, and
 * fun() ties each trial surge to them by integrating the profile from the gate to the surge.
 */
#include "unsteady/surges/release.hpp"

#include "hydraulics/channel_checks.hpp"

namespace thalweg {

real surge_velocity(const Channel& channel, const Flow& ahead, real Y) {
    return ahead.V + surge_celerity(channel.section, ahead.water.Y, Y, channel.g());
}

Iteration find_surge_depth(real& Y, const Channel& channel, const Flow& ahead, real Q,
                           std::string_view on_failure) {
    // The front takes up (A - Aahead)w, which must equal the change in discharge. At the depth
    // ahead the area term is zero, so for a rising discharge F starts negative there and the root
    // lies above.
    const auto F = [&](real trial) {
        return (channel.at(trial).A - ahead.water.A) * surge_velocity(channel, ahead, trial) -
               (Q - ahead.discharge());
    };
    // F rises from the depth ahead upward, but falls at small depths and would lead the search away from there.
    Y = std::max(Y, ahead.water.Y);
    return alternating_secant(Y, F, {.what = "the depth of the surge", .limit = 30, .on_failure = on_failure});
}

Iteration find_normal_depth(real& Y, const Channel& channel, real Q, int limit, std::string_view on_failure) {
    // Settled without a search, so that callers report no failure for a channel without flow.
    if (Q == 0) {
        Y = 0;
        return {.settled = true};
    }
    const Bed& bed = channel.bed;
    const auto F = [&](real trial) { return Q - channel.at(trial).uniform_discharge(bed.n, bed.So, bed.units.CM); };
    return alternating_secant(Y, F, {.what = "the normal depth", .limit = limit, .on_failure = on_failure});
}

Release::Release(std::string_view celerity_label) {
    ask_uniform_flow();
    ask_change(celerity_label);
}

void Release::ask_uniform_flow() {
    Bed& bed = channel_.bed;
    real Qo{}, Yo{};
    ask(" Give: g,b,m,n,So,Qo & Guess for Yo", bed.units.g, channel_.section.b, channel_.section.m, bed.n, bed.So,
        Qo, Yo);
    channel_.accept();
    require_positive("n", bed.n);
    require_positive("So", bed.So);
    // A positive Qo also keeps the division by the uniform discharge in ask_change defined.
    require_positive("Qo", Qo);
    require_depth("Yo", channel_.at(Yo));

    find_normal_depth(Yo, channel_, Qo, 20, "the guess for Yo leads to no normal depth: try one nearer it");
    uniform_ = Flow::of_discharge(channel_.at(Yo), Qo);
    for (const int unit : {results_unit, screen})
        write(unit, "' Qo =',F8.1,',  Normal Depth Yo =',F8.3,', Vo =',F8.3", Qo, Yo, uniform_.V);
}

void Release::ask_change(std::string_view celerity_label) {
    ask(" Give: New Q2, Dt, NT & Guess for Yb", Q2_, clock_.Dt, clock_.steps, Yb_);
    require_not_negative("Q2", Q2_);
    // With equal discharges the root is the depth ahead itself, and no front exists. For Qo = 400
    // the change must exceed 0.0004.
    require(std::abs(Q2_ / uniform_.discharge() - 1) > 1.0E-6F, "Q2 must differ from Qo");
    clock_.check("Dt");
    require_depth("Yb", channel_.at(Yb_));

    find_surge_depth(Yb_, channel_, uniform_, Q2_,
                     "the guess for Yb leads to no surge: try one nearer the normal depth Yo");
    const FlowArea water = channel_.at(Yb_);
    for (const int unit : {screen, results_unit})
        write(unit, "' For New Q=',F8.2,/,' Starting Depth Yb=',F8.3,' A=',F8.2,A,F8.3,' Wave Velocity=',F8.3", //
              Q2_, Yb_, water.A, celerity_label, water.celerity(channel_.g()),
              surge_velocity(channel_, uniform_, Yb_));
}

Vector<3> Release::at_gate() const { return {surge_velocity(channel_, uniform_, Yb_), Yb_, Q2_}; }

real Release::depth_at_surge(real xs, real Qs) {
    const Regime regime(channel_.at(Yb_), Q2_, channel_.g());
    // xs must not be zero, so the surge has to leave the gate first. With Q2_ = 500, Qs = 480 and
    // xs = 200 the slope is -0.1, and Q = 495 at x = 50.
    const real dQdx = (Qs - Q2_) / xs;
    const auto slope = [&](real x, real Y) { return channel_.slope(regime, Y, {Q2_ + dQdx * x, dQdx}); };
    real Y = Yb_;
    note_integration();
    if (!rukust(dxs_, 0, xs, 1.0E-4F, Y, slope) || !regime.admits(channel_.at(Y), Qs))
        fail_or_defer(
            [xs] { refuse("the profile from the gate turns critical before it reaches the surge at x = ", xs); });
    return Y;
}

// The profile is integrated afresh for each trial, up to the trial's own discharge behind the
// surge.
Balances<3> Release::fun(const Vector<3>& X, real x) {
    const auto [w, Y2, Q2] = X;
    const Flow behind = Flow::of_discharge(channel_.at(Y2), Q2);
    return {continuity_of(behind, uniform_, w), momentum_of(uniform_, behind, w, channel_.g()),
            depth_of(Y2, depth_at_surge(x, Q2))};
}

Vector<2> Release::froude_numbers(const Vector<3>& X) const {
    const real w = X[0];
    const auto froude = [&](const Flow& flow) { return (w - flow.V) / flow.water.celerity(channel_.g()); };
    return {froude(uniform_), froude(Flow::of_discharge(channel_.at(X[1]), X[2]))};
}

void Release::ask_to_go_on(int K, const Vector<3>& X) {
    const auto [Fr1, Fr2] = froude_numbers(X);
    // With w = 12, V = 4 and c = 7.5 ahead, Fr1 = 8/7.5 = 1.067 and the question is put.
    if (Fr1 >= 1.07F || K == clock_.steps)
        return;
    ask(" Froude No. close to 1.  Give 1 to try another step, 0=STOP", go_on_);
    if (go_on_ != 1)
        stop();
}

} // namespace thalweg
