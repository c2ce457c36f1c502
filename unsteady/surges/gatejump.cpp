// GATEJUMP: a gate in a rectangular channel passes a discharge that changes at a constant rate. A simple wave runs
// upstream from it, and the jump below it moves, at the velocity v away from the gate.
#include "hydraulics/simple_wave.hpp"
#include "unsteady/surges/equations.hpp"

namespace thalweg {
namespace {

void write_heading(int IOUT, real g) {
    const std::string_view labels = g >= 30 ? "cfsft ft)fpsft)fpsft)fpsfps" : "mpsm  m) mpsm) mpsm) mpsmps";
    Values units;
    for (std::size_t i = 0; i < labels.size(); i += 3)
        units.emplace_back(labels.substr(i, 3));
    write(IOUT,
          "' Time      q    Upstream gate    Downstr. gate  Beyond Hyd. J. Vel.H.J.',/,"
          "'  sec',A6,'/',A3,1X,3(' Y(',A3,'  V(',A3,')  '),' v(',A3,')',/,1X,72('-')",
          units);
}

/// The flow just upstream of the gate when it passes q, with c moved on from the time before. The wave's x runs
/// upstream, against that flow.
Flow approach_flow(const SimpleWave& wave, real& c, real q) {
    const auto F = [&](real trial) { return wave.discharge_residual(trial, -q); };
    secant(c, F, {.what = "the celerity at the gate", .limit = 50, .increment = {.absolute = -0.005}});
    return {unit_width.at(wave.depth(c)), -wave.velocity(c)};
}

/// Y2 = (hv + sqrt(hv² + 4 hv Yu))/2, the alternate depth of a flow with the depth Yu and the velocity head hv.
real jet_depth(const Flow& approach, real g) {
    const real hv = approach.water.velocity_head(approach.discharge(), g);
    return (hv + std::sqrt(hv * hv + 4 * hv * approach.water.Y)) / 2;
}

/// The jump below the gate, and the water beyond it, which keeps the invariant J3 = V3 - 2c3 that it has at first.
class Jump {
public:
    /// At first it stands, at the conjugate depth of the jet.
    Jump(const Flow& jet, real g) : g_(g) {
        const real Y3 = (std::sqrt(8 * jet.water.froude_squared(jet.discharge(), g) + 1) - 1) * jet.water.Y / 2;
        const real V3 = jet.discharge() / Y3;
        J3_ = V3 - rectangle_stage(Y3, g);
        X_ = {V3, Y3, 0};
    }

    /// (V3, Y3, v)
    const Vector<3>& state() const { return X_; }

    /// Solves for the jump below `jet`, and warns of a root without depth beyond it, or far from its equations.
    Iteration adapt_to(const Flow& jet, real t) {
        const auto fun = [&](const Vector<3>& trial) -> Balances<3> {
            const auto [V3, Y3, v] = trial;
            const real ratio = Y3 / jet.water.Y;
            const real relative_speed = jet.V - v;
            return {continuity_of(jet, {unit_width.at(Y3), V3}, v),
                    // (Y3/Y2 + 1)(Y3/Y2)/2 against (V2 - v)²/(g Y2)
                    {rectangle_front_residual(jet.water.Y, Y3, relative_speed, g_),
                     (ratio + 1) * ratio / 2 + relative_speed * relative_speed / (g_ * jet.water.Y)},
                    sum_of({rectangle_stage(Y3, g_), J3_, -V3})};
        };
        const Iteration outcome = solve(
            X_, fun, {.what = "the jump", .tolerance = 1.0E-6F, .limit = 20, .increment = {.absolute = -0.01}});
        judge_settled(outcome, {{"Y3", X_[1]}}, fun(X_), sentence({"At t = ", t, ", try a shorter Dt."}));
        return outcome;
    }

private:
    real g_;
    real J3_;
    Vector<3> X_;
};

} // namespace

void gatejump_main() {
    int IOUT{};
    real Yo{}, Vo{}, dqdt{}, g{};
    Clock clock;
    ask(" Give:Yo,Vo,dq/dt,Dt,N,g,IOUT", Yo, Vo, dqdt, clock.Dt, clock.steps, g, IOUT);
    require_positive("g", g);
    require_positive("Yo", Yo);
    require_nonzero("Vo", Vo);
    clock.check("Dt");
    const SimpleWave wave(Yo, -std::abs(Vo), g);
    require(wave.front_speed() > 0, "Vo must be subcritical: less than ", wave.co, " in magnitude");
    write_heading(IOUT, g);

    real c = wave.co;
    std::optional<Jump> jump;
    for (int K = 1; K <= clock.steps; ++K) {
        // The flow may be typed with either sign, and q and Vu are printed with the same.
        const real t = clock.time(K - 1);
        const real q = Yo * Vo + dqdt * t;
        require_open_gate(q, Yo * Vo, t);
        require(-std::abs(q) > wave.least_discharge(), "at t = ", t, " the channel cannot supply q = ", q,
                ": its flow turns critical at ", std::copysign(wave.least_discharge(), q));

        const Flow approach = approach_flow(wave, c, std::abs(q));
        const Flow jet = Flow::of_discharge(unit_width.at(jet_depth(approach, g)), std::abs(q));
        if (!jump)
            jump.emplace(jet, g);
        const Iteration outcome = jump->adapt_to(jet, t);
        if (!outcome.settled)
            say(" FAILED TO CONV. K=", K);

        const auto [V3, Y3, v] = jump->state();
        require_true_root(outcome, jet.V > v, "at t = ", t, " no jump was found below the gate: try a shorter Dt");
        write(IOUT, "I5,F9.3,7F8.4", whole_part(t), q, approach.water.Y, std::copysign(approach.V, Vo), jet.water.Y,
              jet.V, Y3, V3, v);
    }
    stop();
}

} // namespace thalweg
