// CHARFIX: unsteady flow in a trapezoidal channel, by characteristics on a fixed grid.
//
// Each node of a new time level is found by Newton's method from the characteristics that end at it. Their feet
// lie between the nodes of the old level, where the velocity and the depth are interpolated.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/characteristics.hpp"
#include "hydraulics/root_checks.hpp"
#include "hydraulics/stage_variable.hpp"
#include "numlib/interpolation.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"
#include "unsteady/characteristics/outlet_series.hpp"

#include <algorithm>
#include <utility>

namespace thalweg {
namespace {

constexpr int most_nodes = 51;
constexpr int most_outlet_pairs = 40;

/// The velocities and depths of the nodes at one time, from the reservoir to the outlet.
struct Level {
    std::vector<real> V{};
    std::vector<real> Y{};
};

struct Problem {
    int NT = 0; ///< number of time steps
    int N = 0;  ///< number of nodes
    bool quadratic = false;
    real Dt = 0;
    int IPRINT = 0; ///< time steps from table to table
    real Q = 0;     ///< initial discharge
    Bed bed{};
    Trapezoid section{};
    real DX = 0;
    real H = 0;  ///< level of the reservoir above the bed at the first node
    real KE = 0; ///< entrance loss coefficient
    Level initial{};
    OutletSeries outlet{};
};

void read_channel(int IN, Problem& problem) {
    int INTERP{};
    real g{}, L{};
    read(IN, problem.NT, problem.N, INTERP, problem.Dt, problem.IPRINT, problem.Q, problem.bed.n, problem.bed.So,
         problem.section.b, problem.section.m, g, L, problem.H, problem.KE);
    problem.quadratic = INTERP != 1;
    require_not_negative("NT", problem.NT);
    require_within("N", problem.N, problem.quadratic ? 3 : 2, most_nodes);
    require_positive("Dt", problem.Dt);
    require_at_least("IPRINT", problem.IPRINT, 1);
    require_not_negative("n", problem.bed.n);
    require_positive("b", problem.section.b);
    require_not_negative("m", problem.section.m);
    require_positive("g", g);
    require_positive("L", L);
    require_positive("H", problem.H);
    problem.bed.units = units_from_gravity(g);
    problem.DX = L / static_cast<real>(problem.N - 1);
}

Problem read_problem(int IN) {
    Problem problem;
    read_channel(IN, problem);

    Level& initial = problem.initial;
    initial.Y.resize(problem.N);
    read(IN, initial.Y);
    std::ranges::reverse(initial.Y);
    for (const real Y : initial.Y) {
        require_positive("Y", Y);
        initial.V.push_back(problem.Q / problem.section.at(Y).A);
    }

    problem.outlet = read_outlet_series(IN, "NS", most_outlet_pairs);
    problem.outlet.KH = std::clamp(problem.outlet.KH, OutletSeries::depth, OutletSeries::discharge);
    return problem;
}

// ---- One time step ----

/// The value a fraction th of the way from node i to the next.
real linear(std::span<const real> u, int i, real th) { return u[i] + th * (u[i + 1] - u[i]); }

/// The value s spacings beyond node a, on the parabola through that node and the next two.
real parabolic(std::span<const real> u, int a, real s) {
    return along_parabola(0, u[a], 1, u[a + 1], 2, u[a + 2], s);
}

/// Where a characteristic leaves the old level, as a fraction th of its reach, and the flow there.
struct Foot {
    real th;
    real V;
    real Y;
};

/// The equations that tie a foot to its node and to the old level, each with the size of its terms.
struct FootResiduals {
    Balance<real> path;
    Balance<real> compatibility;
    Balance<real> V;
    Balance<real> Y;
};

/// a - b, against |a| + |b|.
Balance<real> difference(real a, real b) { return {a - b, std::abs(a) + std::abs(b)}; }

/// Finds a new level from the old one.
class TimeStep {
public:
    /// `level` holds a prediction; `given` is the value at the outlet at the new time t.
    TimeStep(const Problem& problem, const StageVariable& stagevar, const Level& old, Level& level, real t,
             real given)
        : problem_(problem), stagevar_(stagevar), old_(old), level_(level), t_(t), given_(given) {}

    void stepgrid() {
        solve_entrance();
        // The feet of the second node are estimated; each later one starts from those of the node before.
        real thp = plus_foot(1);
        real thm = minus_foot(1);
        for (int i = 1; i < problem_.N - 1; ++i)
            solve_inner_node(i, thp, thm);
        solve_outlet();
    }

private:
    using Given = std::span<const real>;

    WaveState wave(real V, real Y) const {
        const Bed& bed = problem_.bed;
        const FlowArea water = problem_.section.at(Y);
        return {V, water.celerity(bed.units.g), stagevar_(Y),
                water.signed_friction_slope(water.A * V, bed.n, bed.units.CM)};
    }

    real celerity(int i) const { return problem_.section.at(level_.Y[i]).celerity(problem_.bed.units.g); }
    real plus_foot(int i) const { return 1 - (level_.V[i] + celerity(i)) * problem_.Dt / problem_.DX; }
    real minus_foot(int i) const { return (celerity(i) - level_.V[i]) * problem_.Dt / problem_.DX; }

    /// A parabola takes its third node from the far side of the foot's reach, where there is one.
    FootResiduals foot_residuals(Characteristic family, int i, const WaveState& head, const Foot& foot) const {
        const int reach = family.sign > 0 ? i - 1 : i;
        const int a = std::clamp(family.sign > 0 ? i - 2 : i, 0, std::max(problem_.N - 3, 0));
        const auto old_value = [&](Given u) {
            return problem_.quadratic ? parabolic(u, a, foot.th + static_cast<real>(reach - a))
                                      : linear(u, reach, foot.th);
        };
        const WaveState at_foot = wave(foot.V, foot.Y);
        const real distance = (static_cast<real>(i - reach) - foot.th) * problem_.DX;
        const Bed& bed = problem_.bed;
        const real source = bed.units.g * (bed.So - (at_foot.Sf + head.Sf) / 2) * problem_.Dt;
        // Where the water stands still, or a characteristic does, the speeds of the waves still give a scale.
        const real speeds = (std::abs(head.V) + std::abs(foot.V) + head.c + at_foot.c) / 2;
        const Balance<real> path = difference(distance, family.speed(at_foot, head) * problem_.Dt);
        const Balance<real> V = difference(foot.V, old_value(old_.V));
        return {.path = {path.residual, std::abs(distance) + speeds * problem_.Dt},
                .compatibility = {family.compatibility(at_foot, head, bed, problem_.Dt),
                                  2 * speeds + std::abs(head.w) + std::abs(at_foot.w) + std::abs(source)},
                .V = {V.residual, V.size + at_foot.c},
                .Y = difference(foot.Y, old_value(old_.Y))};
    }

    /// The equations of a node at the unknowns U.
    using Equations = Callback<void(Given U, std::span<Balance<real>>)>;

    /// Solves node i, whose velocity and depth are the first two unknowns, and whose feet have the depths
    /// U[foot_depths]. Rows must be exchanged: in deep, still water the increment of V is lost beside c, which
    /// leaves the first pivot 0.
    void solve(int i, std::span<real> U, std::span<const std::size_t> foot_depths, Equations equations) {
        std::array<Balance<real>, 8> balances{};
        const auto of = [&](std::span<const real> at) {
            const auto E = std::span(balances).first(at.size());
            equations(at, E);
            return E;
        };
        const auto ptsolve = [&](Given at, std::span<real> F) {
            std::ranges::transform(of(at), F.begin(), &Balance<real>::residual);
        };
        const Iteration outcome = newton(U, ptsolve,
                                         {.what = sentence({"the flow at node ", i + 1, " at t = ", t_}),
                                          .tolerance = 1.0E-5F,
                                          .limit = 20,
                                          .cause = no_unsteady_flow,
                                          .increment = {.relative = 0.001, .floor = 1.0E-5},
                                          .solver = eliminate_with_exchanges});
        if (!outcome.settled)
            say(" Failed to converge", i + 1, outcome.correction);
        else
            judge(U, foot_depths, of(U));
        level_.V[i] = U[0];
        level_.Y[i] = U[1];
    }

    /// A settled node, whose depth and whose feet's depths must lie above 0, and whose equations must hold
    /// within 5 % of their terms.
    void judge(Given U, std::span<const std::size_t> foot_depths, std::span<const Balance<real>> equations) const {
        std::vector<FlowingUnknown<real>> depths{{"the depth", U[1]}};
        for (const std::size_t k : foot_depths)
            depths.push_back({"the depth at a foot", U[k]});
        judge_root<real>(depths, equations,
                         {.tolerance = far_from_root, .advice = sentence({"At t = ", t_, ", try a shorter Dt."})});
    }

    /// An end has one characteristic, and a condition of its own: condition(water, V) = 0, against its terms.
    void solve_end(int i, Characteristic family, const Foot& guess,
                   Callback<Balance<real>(const FlowArea&, real)> condition) {
        std::array unknowns{level_.V[i], level_.Y[i], guess.th, guess.V, guess.Y};
        constexpr std::array<std::size_t, 1> foot_depth{4};
        solve(i, unknowns, foot_depth, [&](Given U, std::span<Balance<real>> E) {
            const FootResiduals foot = foot_residuals(family, i, wave(U[0], U[1]), {U[2], U[3], U[4]});
            const Balance<real> end = condition(problem_.section.at(U[1]), U[0]);
            std::ranges::copy(std::array{foot.path, foot.compatibility, end, foot.V, foot.Y}, E.begin());
        });
    }

    void solve_entrance() {
        const real th = minus_foot(0);
        const Foot guess{th, linear(level_.V, 0, th), linear(level_.Y, 0, th)};
        solve_end(0, C_minus, guess, [&](const FlowArea& water, real V) {
            return difference(problem_.H, water.entrance_level(water.A * V, problem_.bed.units.g, problem_.KE));
        });
    }

    void solve_outlet() {
        const int i = problem_.N - 1;
        const real th = plus_foot(i);
        const Foot guess{th, linear(level_.V, i - 1, 1 - th), linear(level_.Y, i - 1, 1 - th)};
        // A gate that shuts gives a discharge or velocity of 0: the wave's own is the scale there.
        solve_end(i, C_plus, guess, [&](const FlowArea& water, real V) {
            const real F = problem_.outlet.residual(water, V, given_);
            const real c = water.celerity(problem_.bed.units.g);
            const real scale = problem_.outlet.KH == OutletSeries::velocity    ? c
                               : problem_.outlet.KH == OutletSeries::discharge ? water.A * c
                                                                               : 0;
            return Balance<real>{F, std::abs(F + given_) + std::abs(given_) + scale};
        });
    }

    void solve_inner_node(int i, real& thp, real& thm) {
        const Foot l{thp, linear(old_.V, i - 1, thp), linear(old_.Y, i - 1, thp)};
        const Foot r{thm, linear(old_.V, i, thm), linear(old_.Y, i, thm)};
        std::array unknowns{level_.V[i], level_.Y[i], l.th, r.th, l.V, r.V, l.Y, r.Y};
        constexpr std::array<std::size_t, 2> foot_depths{6, 7};
        solve(i, unknowns, foot_depths, [&](Given U, std::span<Balance<real>> E) {
            const WaveState head = wave(U[0], U[1]);
            const FootResiduals left = foot_residuals(C_plus, i, head, {U[2], U[4], U[6]});
            const FootResiduals right = foot_residuals(C_minus, i, head, {U[3], U[5], U[7]});
            std::ranges::copy(std::array{left.path, left.compatibility, right.path, right.compatibility, left.V,
                                         right.V, left.Y, right.Y},
                              E.begin());
        });
        thp = unknowns[2];
        thm = unknowns[3];
    }

    const Problem& problem_;
    const StageVariable& stagevar_;
    const Level& old_;
    Level& level_;
    real t_;
    real given_;
};

/// The next level, were the last change to go on.
Level predicted(const Level& old, const Level& level) {
    Level next = level;
    for (std::size_t i = 0; i < level.Y.size(); ++i) {
        next.V[i] = 2 * level.V[i] - old.V[i];
        next.Y[i] = 2 * level.Y[i] - old.Y[i];
    }
    return next;
}

// ---- Output ----

std::vector<real> discharges(const Problem& problem, const Level& level) {
    std::vector<real> Q;
    for (int i = 0; i < problem.N; ++i)
        Q.push_back(problem.section.at(level.Y[i]).A * level.V[i]);
    return Q;
}

void write_block(int IOUT, int K, real t, real given, const Level& level, const std::vector<real>& Q) {
    write(IOUT, "/' K=',I3,', Depth, Velocity & Flowrate for Time=',F8.1,' sec.  (Given=',F8.2,')'", K, t, given);
    write(IOUT, "1X,16F7.2", level.Y);
    write(IOUT, "1X,16F7.2", level.V);
    write(IOUT, "1X,16F7.1", Q);
}

void write_plot(const Problem& problem, const Level& level) {
    const std::vector<real> Q = discharges(problem, level);
    write_free(plot_unit, " ");
    for (int i = 0; i < problem.N; ++i)
        write(plot_unit, "F6.1,2F8.3,F9.2", static_cast<real>(i) * problem.DX, level.Y[i], level.V[i], Q[i]);
}

} // namespace

void charfix_main() {
    int IN{}, IOUT{}, NFREQ{};
    ask(" Give input and output units: IN & IOUT", IN, IOUT);
    const Problem problem = read_problem(IN);
    write_block(IOUT, 0, 0, problem.outlet.values.front(), problem.initial, std::vector(problem.N, problem.Q));
    ask(" Give frequency of plot data", NFREQ);
    require_at_least("NFREQ", NFREQ, 1);

    const StageVariable stagevar(problem.section, problem.bed.units.g);
    Level old = problem.initial;
    Level level = old;
    for (int K = 1; K <= problem.NT; ++K) {
        const real t = static_cast<real>(K) * problem.Dt;
        const real given = problem.outlet.at(t);
        TimeStep(problem, stagevar, old, level, t, given).stepgrid();
        if (K % problem.IPRINT == 0)
            write_block(IOUT, K, t, given, level, discharges(problem, level));
        if (K % NFREQ == 0)
            write_plot(problem, level);
        old = std::exchange(level, predicted(old, level));
    }
}

} // namespace thalweg
