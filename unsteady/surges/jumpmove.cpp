// JUMPMOVE: a hydraulic jump between two profiles, and its movement after a change of the inflow.
// x is measured from the upstream end, and the jump's velocity w is positive downstream.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/profile_depth.hpp"
#include "unsteady/surges/channel.hpp"
#include "unsteady/surges/equations.hpp"

namespace thalweg {
namespace {

constexpr int steady_steps = 14;
constexpr int moving_steps = 15;

/// The items of the prompts.
struct Data {
    Channel channel;
    real L = 0;
    real Ke = 0;      ///< loss coefficient of the entrance
    real Yb = 0;      ///< depth at x = 0
    real Y3 = 0;      ///< depth at x = L
    real Qo = 0;      ///< steady flow
    real Qb = 0;      ///< inflow after the change
    int INIT = 0;     ///< how the discharge varies along a reach; 0 in steady flow
    int boundary = 0; ///< 1: the head stays; 2: Yb stays
    Clock clock;

    real head(real Y, real Q) const { return channel.at(Y).reservoir_level(Q, channel.g(), Ke); }

    /// The discharge at x in the reach from x1 to x2, whose ends carry Q1 and Q2.
    LocalDischarge discharge(real x, real x1, real x2, real Q1, real Q2) const {
        const real s = (x - x1) / (x2 - x1);
        const real mean_slope = (Q2 - Q1) / (x2 - x1);
        switch (std::abs(INIT)) {
        case 0: return {Qo};
        case 1: return {Q1 + (Q2 - Q1) * s, mean_slope};
        case 2: return {Q1 + (Q2 - Q1) * s * s, 2 * s * mean_slope};
        default: return {Q2 + (Q1 - Q2) * square(1 - s), 2 * (1 - s) * mean_slope};
        }
    }
};

// ---- The profiles on either side of the jump ----

/// The stations of a reach, from the end of the channel to the jump.
struct Profile {
    int steps;
    std::array<real, moving_steps + 1> x{}, Y{};
    real volume = 0;

    real depth_at_jump() const { return Y[steps]; }
};

/// `cause` says why the integrator may give up, as for `stop_unless_arrived`.
Profile trace(const Channel& channel, int steps, real x_end, real Y_end, real x_jump, real h1,
              Callback<LocalDischarge(real)> discharge, std::string_view cause = {}) {
    const Regime regime(channel.at(Y_end), discharge(x_end).Q, channel.g());
    const auto slope = [&](real x, real Y) { return channel.slope(regime, Y, discharge(x)); };
    const real Dx = (x_jump - x_end) / static_cast<real>(steps);

    Profile profile{.steps = steps, .x = {x_end}, .Y = {Y_end}};
    auto& x = profile.x;
    auto& Y = profile.Y;
    for (int i = 1; i <= steps; ++i) {
        x[i] = x_end + static_cast<real>(i) * Dx;
        Y[i] = Y[i - 1];
        if (!stop_unless_arrived(
                try_odesol({&Y[i], 1}, x[i - 1], x[i], profile_accuracy(h1, i == 1), as_system(slope)), cause))
            break; // inside a solve, which will not use this profile
        profile.volume += (channel.at(Y[i - 1]).A + channel.at(Y[i]).A) * Dx / 2;
    }
    return profile;
}

Profile upstream_profile(const Data& data, int steps, real h1, real x_jump, real Qu, std::string_view cause = {}) {
    return trace(
        data.channel, steps, 0, data.Yb, x_jump, h1,
        [&](real x) { return data.discharge(x, 0, x_jump, data.Qb, Qu); }, cause);
}

Profile downstream_profile(const Data& data, int steps, real x_jump, real Qd, real Q3,
                           std::string_view cause = {}) {
    Profile profile = trace(
        data.channel, steps, data.L, data.Y3, x_jump, -0.001F,
        [&](real x) { return data.discharge(x, x_jump, data.L, Qd, Q3); }, cause);
    profile.volume = -profile.volume; // it was summed against x
    return profile;
}

/// The flow at one time.
struct State {
    real Yu, w, Qu, x, Yd, Qd, Q3; ///< u: just upstream of the jump; d: just downstream; 3: at x = L
    Profile upstream, downstream;

    Vector<7> unknowns() const { return {Yu, w, Qu, x, Yd, Qd, Q3}; }
};

// ---- The standing jump ----

State steady_state(const Data& data, const Vector<3>& X) {
    const auto [Yu, Yd, x] = X;
    const real Q = data.Qo;
    const Profile upstream = upstream_profile(data, steady_steps, 2, x, Q);
    const Profile downstream = downstream_profile(data, steady_steps, x, Q, Q);
    return {Yu, 0, Q, x, Yd, Q, Q, upstream, downstream};
}

State find_standing_jump(const Data& data, Vector<3> X) {
    const auto momentum = [&](real Y) { return data.channel.at(Y).momentum(data.Qo, data.channel.g()); };
    const auto fun_steady = [&](const Vector<3>& trial) -> Balances<3> {
        const State s = steady_state(data, trial);
        return {sum_of({momentum(s.Yu), -momentum(s.Yd)}), depth_of(s.Yu, s.upstream.depth_at_jump()),
                depth_of(s.Yd, s.downstream.depth_at_jump())};
    };
    const auto trace_line = [&](const Iteration& pass) { say(" NCT=", pass.count, pass.correction, X); };
    const Iteration outcome = solve(X, fun_steady,
                                    {.what = "the standing jump",
                                     .tolerance = 0.001F,
                                     .limit = 20,
                                     .on_failure = "the guesses lead to no standing jump: try others, with Yu "
                                                   "below the critical depth, Yd above it, and x nearer the jump",
                                     .after = trace_line});

    judge_settled(
        outcome, {{"Yu", X[0]}, {"Yd", X[1]}}, [&] { return fun_steady(X); }, "Try other guesses.");
    const State steady = steady_state(data, X);
    require_true_root(outcome, steady.x >= 0 && steady.x <= data.L,
                      "no jump stands in the channel: the profiles would meet at x = ", steady.x);
    return steady;
}

void write_profile(std::string_view side, const Profile& profile) {
    const bool forward = profile.x[1] > profile.x[0];
    Values pairs;
    for (int k = 0; k <= profile.steps; ++k) {
        const int i = forward ? k : profile.steps - k;
        pairs.insert(pairs.end(), {profile.x[i], profile.Y[i]});
    }
    write(results_unit, "' GVF-Profile ',A,' of Jump',/,3(5(F8.1,F8.3),/),' Volume=',E12.6,/", side, pairs,
          profile.volume);
}

void write_steady(const Data& data, const State& steady) {
    write_profile("Upstream", steady.upstream);
    write_profile("Downstream", steady.downstream);
    for (const int unit : {results_unit, screen})
        write(unit,
              "' Steady-State Jump: Qo=',F7.1,', H=',F7.3,', Vol1=',E12.6,', VOL2=',E12.6,/,"
              "' Yu=',F8.3,', Yd=',F8.3,', x=',F8.2",
              data.Qo, data.head(data.Yb, data.Qo), steady.upstream.volume, steady.downstream.volume, steady.Yu,
              steady.Yd, steady.x);
}

// ---- The moving jump ----

void change_inflow(Data& data) {
    ask(" Give: Qb,Dt,Nt & INIT for interp.,1=linear,2=with -x**2,3=with -(xw-x)**2", //
        data.Qb, data.clock.Dt, data.clock.steps, data.INIT);
    require_positive("Qb", data.Qb);
    data.clock.check("Dt");

    if (data.boundary <= 1) {
        const real H = data.head(data.Yb, data.Qo);
        const auto F = [&](real Y) { return H - data.head(Y, data.Qb); };
        data.Yb *= data.Qb / data.Qo;
        alternating_secant(data.Yb, F, {.what = "the new depth Yb", .limit = 30});
    }
    require(data.channel.at(data.Yb).froude_squared(data.Qb, data.channel.g()) > 1,
            "Qb is too small: it enters as subcritical flow, and has no jump");
    if (data.boundary == 1)
        write(results_unit, "' New Flowrate Qb=',F8.1,', New Depth Yb=',F8.3,', Dt=',F8.1,', INIT=',I2,/", //
              data.Qb, data.Yb, data.clock.Dt, data.INIT);
    else
        write(results_unit, "' New Flowrate Qb=',F8.1,', Yb=',F8.3,', H=',F8.3,', Dt=',F8.1,', INIT=',I2,/", //
              data.Qb, data.Yb, data.head(data.Yb, data.Qb), data.clock.Dt, data.INIT);
}

/// The flow at the time t, with the jump at x = X[3]. A jump below which the subcritical flow turns critical, or a
/// trial that puts it beyond an end of the channel, where a profile cannot go on, has most likely left the channel
/// within the step.
State moving_state(const Data& data, const Vector<7>& X, real t) {
    const auto [Yu, w, Qu, x, Yd, Qd, Q3] = X;
    const std::string leaves = sentence({"the jump most likely leaves the channel within the step to t = ", t});
    const std::string swept_out = sentence({"the flow below the jump turns critical: ", leaves});
    const std::string beyond =
        sentence({"a trial puts the jump beyond the channel, from 0 to L = ", data.L, ": ", leaves});
    const bool outside = x < 0 || x > data.L;
    const Profile upstream = upstream_profile(data, moving_steps, 0.001F, x, Qu, outside ? beyond : "");
    const Profile downstream = downstream_profile(data, moving_steps, x, Qd, Q3, outside ? beyond : swept_out);
    return {Yu, w, Qu, x, Yd, Qd, Q3, upstream, downstream};
}

Balances<7> fun_step(const Data& data, const State& old, const State& now) {
    const Channel& channel = data.channel;
    const auto before_jump = [&](const State& s) { return Flow::of_discharge(channel.at(s.Yu), s.Qu); };
    const auto after_jump = [&](const State& s) { return Flow::of_discharge(channel.at(s.Yd), s.Qd); };

    // A reach ends at the jump, so it loses or gains what passes through the moving jump, not Qu or Qd.
    const auto gain_upstream = [&](const State& s) { return data.Qb - before_jump(s).discharge_through(s.w); };
    const auto gain_downstream = [&](const State& s) { return after_jump(s).discharge_through(s.w) - s.Q3; };
    const auto over_step = [&](real rate_old, real rate_now) { return (rate_old + rate_now) * data.clock.Dt / 2; };

    // This only turns the volumes into depths. A triangle has no bottom width to do it with.
    const real plan_area = data.L * (channel.section.b > 0 ? channel.section.b : channel.at(data.Y3).T);
    const auto stored = [&](real before, real gained, real now_held) {
        const real VOL = before + gained;
        return Balance<real>{(VOL - now_held) / plan_area,
                             (std::abs(before) + std::abs(gained) + std::abs(now_held)) / plan_area};
    };

    return {continuity_of(before_jump(now), after_jump(now), now.w),
            momentum_of(before_jump(now), after_jump(now), now.w, channel.g()),
            depth_of(now.Yu, now.upstream.depth_at_jump()),
            sum_of({old.x, over_step(old.w, now.w), -now.x}),
            depth_of(now.Yd, now.downstream.depth_at_jump()),
            stored(old.upstream.volume, over_step(gain_upstream(old), gain_upstream(now)), now.upstream.volume),
            stored(old.downstream.volume, over_step(gain_downstream(old), gain_downstream(now)),
                   now.downstream.volume)};
}

/// A smaller inflow turns the flow above the jump critical sooner, so the jump's guessed place may lie beyond the
/// reach of the supercritical profile: it is then moved upstream, a small part of the channel at a time. Where no
/// such place helps, the guess stays, and the solve ends on the failure.
void reach_guessed_jump(const Data& data, Vector<7>& X, real t) {
    constexpr int most_moves = 40;
    const real move = 0.01F * data.L;
    Vector<7> moved = X;
    for (int k = 0; k <= most_moves && moved[3] > 0; ++k, moved[3] -= move) {
        if (evaluates([&] { (void)moving_state(data, moved, t); })) {
            X = moved;
            return;
        }
    }
}

State take_step(const Data& data, const State& old, Vector<7> X, real t) {
    const auto fun = [&](const Vector<7>& trial) { return fun_step(data, old, moving_state(data, trial, t)); };
    reach_guessed_jump(data, X, t);
    const auto increment_of = [&](int j) {
        return std::abs(X[j]) > 0.1F ? Increment{.relative = 0.005} : Increment{.absolute = 0.002};
    };
    const Iteration outcome =
        solve(X, fun,
              {.what = "the moving jump",
               .tolerance = 0.008F,
               .limit = 20,
               .increment_of = increment_of,
               .after = [](const Iteration& pass) { say(" NCT=", pass.count, pass.correction); }});
    // A trial may lie a little beyond an end, but no profile joins a jump there to the flow at that end.
    require(X[3] >= 0 && X[3] <= data.L, "the jump leaves the channel, from 0 to L = ", data.L,
            ", within the step to t = ", t);
    const State now = moving_state(data, X, t);
    // The supercritical flow enters the jump from upstream, whichever way the jump moves.
    const real through = Flow::of_discharge(data.channel.at(now.Yu), now.Qu).discharge_through(now.w);
    judge_settled(outcome,
                  {{"Yu", now.Yu}, {"Qu", now.Qu}, {"the discharge through the jump", through}, {"Yd", now.Yd}},
                  fun_step(data, old, now), sentence({"At t = ", t, ", try a shorter Dt."}));
    return now;
}

void follow_jump(const Data& data, State now) {
    write(results_unit,
          "' Time   Yu  Jump Vel.    Qu       x      Yd      Qd      Q3      Vd      Vu     VOL1    VOL2',/,"
          "1X,92('-')");
    State guess = now;
    guess.Qd += 0.1F * (data.Qb - data.Qo);

    const auto in_channel = [&](real x) { return x >= 0 && x < data.L; };
    for (int K = 1; K <= data.clock.steps; ++K) {
        now = take_step(data, now, guess.unknowns(), data.clock.time(K));
        write(results_unit, "I5,2F8.3,2F8.2,F8.3,2F8.2,2F8.3,2I8", whole_part(data.clock.time(K)), now.Yu, now.w,
              now.Qu, now.x, now.Yd, now.Qd, now.Q3, now.Qd / data.channel.at(now.Yd).A,
              now.Qu / data.channel.at(now.Yu).A, whole_part(now.upstream.volume),
              whole_part(now.downstream.volume));
        guess = now;
        guess.x += now.w * data.clock.Dt;
        if (!in_channel(now.x) || !in_channel(guess.x))
            stop();
    }
}

void check(const Data& data) {
    require_positive("Qo", data.Qo);
    require_positive("L", data.L);
    const FlowArea first = data.channel.at(data.Yb);
    const FlowArea last = data.channel.at(data.Y3);
    require_depth("Yb", first);
    require_depth("Y3", last);
    require(first.froude_squared(data.Qo, data.channel.g()) > 1, "Yb must lie below the critical depth");
    require(last.froude_squared(data.Qo, data.channel.g()) < 1, "Y3 must lie above the critical depth");
}

} // namespace

void jumpmove_main() {
    Data data;
    auto& [section, bed] = data.channel;
    real Yu{}, Yd{}, x{};
    ask(" Give: Qo,Ke,g,b,m,n,So,L,Yb,Y3 & Guess for Yu,Yd,x", //
        data.Qo, data.Ke, bed.units.g, section.b, section.m, bed.n, bed.So, data.L, data.Yb, data.Y3, Yu, Yd, x);
    data.channel.accept();
    check(data);
    // Every downstream profile, steady or not, starts from Y3.
    warn_of_critical_start("Y3", data.channel.at(data.Y3), data.Qo, data.channel.g());
    require_positive("Yu", Yu);
    require_positive("Yd", Yd);
    require(x >= 0 && x <= data.L, "x must lie in the channel, from 0 to L = ", data.L, ", but is ", x);
    ask(" Give Upstr. BC: 1=H(Const.), 2=Yb(Const.)", data.boundary);

    const State steady = find_standing_jump(data, {Yu, Yd, x});
    write_steady(data, steady);
    change_inflow(data);
    follow_jump(data, steady);
}

} // namespace thalweg
