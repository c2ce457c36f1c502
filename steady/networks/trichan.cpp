// TRICHAN: a channel with a hydraulic jump divides into a branch to a lake and a branch to a gate.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/profile_depth.hpp"
#include "hydraulics/root_checks.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <array>

namespace thalweg {
namespace {

/// The unknowns. Y1 is the depth at the end of channel 1, Y21 and Y31 those at the start of channels 2 and 3, and
/// Y32 that at the end of channel 3. The jump from Y1u to Y1d stands at xj.
enum Unknown { Q2, Q3, Y1, Y21, Y31, Y32, Y1u, Y1d, xj };
constexpr std::array names{"Q2 ", "Q3 ", "Y1 ", "Y21", "Y31", "Y32", "Y1u", "Y1d", "x  "};
using Unknowns = std::array<real, names.size()>;

/// A shallower trial depth in a profile is taken as twice this.
constexpr real least_depth = 0.05F;

struct Canal {
    Trapezoid section;
    Bed bed;
    real L = 0;
};

struct Data {
    int IOUT = 0;
    real TOL = 0; ///< accuracy of the integrator
    real ERR = 0; ///< tolerance of the Newton iteration
    std::array<Canal, 3> canals{};
    real Q1 = 0;
    real Y4 = 0; ///< depth below the gate of channel 3
    real H2 = 0; ///< depth at the end of channel 2
    real g = 0;
    real Yo = 0; ///< depth at the start of channel 1
};

Data ask_data() {
    Data data;
    say(" GIVE:IOUT,TOL,ERR,3(b,m,n,So,L),Q1,Y4,H2,g,Yo");
    ListReader list(keyboard);
    list.take(data.IOUT, data.TOL, data.ERR);
    for (Canal& canal : data.canals)
        list.take(canal.section.b, canal.section.m, canal.bed.n, canal.bed.So, canal.L);
    list.take(data.Q1, data.Y4, data.H2, data.g, data.Yo);

    require_positive("TOL", data.TOL);
    require_positive("g", data.g);
    for (std::size_t k = 1; k <= data.canals.size(); ++k) {
        Canal& canal = data.canals[k - 1];
        require_section(sentence({"b", k}), sentence({"m", k}), canal.section);
        require_not_negative(sentence({"n", k}), canal.bed.n);
        require_not_negative(sentence({"L", k}), canal.L);
        canal.bed.units = units_from_gravity(data.g);
    }
    require_positive("Q1", data.Q1);
    require_depth("Yo", data.canals[0].section.at(data.Yo));
    require_depth("H2", data.canals[1].section.at(data.H2));
    require_depth("Y4", data.canals[2].section.at(data.Y4));
    return data;
}

/// The discharges and depths must be above 0, and the jump must lie in channel 1.
Unknowns ask_guesses(const Data& data) {
    Unknowns X{};
    say(" GIVE guess for:");
    for (std::size_t i = 0; i < X.size(); ++i) {
        write(screen, "1X,A3,' =',$", names[i]);
        read(keyboard, X[i]);
        if (i < xj)
            require_positive(trimmed(names[i]), X[i]);
    }
    const real L1 = data.canals[0].L;
    require(X[xj] >= 0 && X[xj] <= L1, "x must lie in channel 1, from 0 to L1 = ", L1, ", but is ", X[xj]);
    return X;
}

void residuals(const Data& data, std::span<const real> X, std::span<real> F) {
    const auto carry = [&](const Canal& canal, real Q, real Y, Step way) {
        const auto admitted = [](real y) { return y < least_depth ? 2 * least_depth : y; };
        const auto slope = slope_of_profile(canal.section, canal.bed, Q, admitted(Y));
        return integrate_afresh(Y, way, {.err = data.TOL, .h1 = 0.05F, .hmin = 1.0E-5F},
                                [&](real x, real y) { return slope(x, admitted(y)); });
    };
    const auto energy = [&](const Canal& canal, real Q, real Y) {
        return canal.section.at(Y).specific_energy(Q, data.g);
    };
    const auto& [trunk, to_lake, to_gate] = data.canals;
    const real E1 = energy(trunk, data.Q1, X[Y1]);

    F[0] = X[Y1u] - carry(trunk, data.Q1, data.Yo, {0, X[xj]});
    F[1] = X[Y1d] - carry(trunk, data.Q1, X[Y1], {trunk.L, X[xj]});
    F[2] = X[Y21] - carry(to_lake, X[Q2], data.H2, {to_lake.L, 0});
    F[3] = X[Y31] - carry(to_gate, X[Q3], X[Y32], {to_gate.L, 0});
    F[4] = X[Q2] + X[Q3] - data.Q1;
    F[5] = E1 - energy(to_lake, X[Q2], X[Y21]);
    F[6] = E1 - energy(to_gate, X[Q3], X[Y31]);
    F[7] = energy(to_gate, X[Q3], X[Y32]) - energy(to_gate, X[Q3], data.Y4);
    F[8] = trunk.section.at(X[Y1u]).momentum(data.Q1, data.g) - trunk.section.at(X[Y1d]).momentum(data.Q1, data.g);
}

/// Each depth and head must hold within 5 % of the specific energy in channel 1, the balance of the discharges
/// within 5 % of Q1 and that of the momentum at the jump within 5 % of its terms.
bool judge_solution(const Data& data, const Unknowns& X) {
    Unknowns F{};
    residuals(data, X, F);
    const real E1 = data.canals[0].section.at(X[Y1]).specific_energy(data.Q1, data.g);
    const real M = data.canals[0].section.at(X[Y1d]).momentum(data.Q1, data.g);
    std::vector<FlowingUnknown<real>> unknowns;
    for (int i = 0; i < xj; ++i)
        unknowns.push_back({trimmed(names[i]), X[i]});
    const std::array<Balance<real>, 9> equations{{{F[0], E1},
                                                  {F[1], E1},
                                                  {F[2], E1},
                                                  {F[3], E1},
                                                  {F[4], data.Q1},
                                                  {F[5], E1},
                                                  {F[6], E1},
                                                  {F[7], E1},
                                                  {F[8], M}}};
    return judge_root<real>(unknowns, equations, {.tolerance = far_from_root});
}

void check_solution(const Data& data, const Unknowns& X) {
    if (X[Q2] < 0 || X[Q3] < 0 || judge_solution(data, X)) { // a negative discharge has its own warning
        warn_of_false_root("channel 1 below the jump", data.canals[0].section.at(X[Y1d]), data.Q1, data.g);
        warn_of_false_root("channel 2", data.canals[1].section.at(X[Y21]), X[Q2], data.g);
        warn_of_false_root("channel 3", data.canals[2].section.at(X[Y31]), X[Q3], data.g);
    }
    if (data.Yo < least_depth)
        warn("profiles are not computed truly at depths below ", least_depth, ". Do not rely on the figures.");
}

} // namespace

void trichan_main() {
    const Data data = ask_data();
    Unknowns X = ask_guesses(data);

    const auto fun = [&](std::span<const real> at, std::span<real> F) { residuals(data, at, F); };
    const auto show_and_wait = [](int /*count*/, std::span<const real> F) {
        say(F);
        wait_for_enter();
    };
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT=',I2,' SUM=',E12.5,3F10.4/6F10.4", pass.count, pass.correction, X);
    };
    const NewtonOptions options{.what = "the flow in the channels",
                                .tolerance = data.ERR,
                                .on_failure = "the guesses lead nowhere: a profile from them most likely turns "
                                              "critical. Try a deeper Y1 or Y32, smaller Q2 or Q3, or an x nearer "
                                              "the start of channel 1",
                                .on_residuals = show_and_wait,
                                .after = trace};
    const Iteration outcome = newton(X, fun, options);

    write_free(data.IOUT, " Solution:");
    for (std::size_t i = 0; i < X.size(); ++i)
        write(data.IOUT, "1X,A3,' =',F10.3", names[i], X[i]);
    if (outcome.settled)
        check_solution(data, X);
}

} // namespace thalweg
