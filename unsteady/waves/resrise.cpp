// RESRISE: the flow at stations of a rectangular channel that is fed by a reservoir rising at a constant rate.
#include "hydraulics/march.hpp"
#include "hydraulics/surge.hpp"
#include "unsteady/waves/ramp.hpp"

namespace thalweg {
namespace {

/// The items of the prompt.
struct Data {
    int IOUT = 0;
    real Yo = 0, Vo = 0; ///< the undisturbed flow
    real Ho = 0;         ///< level of the reservoir at t = 0, above the bed
    real dHdt = 0;
    real Ke = 0; ///< loss coefficient of the entrance
    real g = 0;
    int NT = 0, DT = 0, NS = 0; ///< number and length of the time steps; number of stations

    /// H(c), the level that gives the celerity c at the entrance.
    real level(const SimpleWave& wave, real c) const {
        return unit_width.at(wave.depth(c)).entrance_level(wave.discharge(c), g, Ke);
    }

    /// dH/dc = 2 ((1 + Ke) V + c)/g while the reservoir feeds the channel, 2c/g while the flow runs back into it
    real level_slope(const SimpleWave& wave, real c) const {
        const real V = wave.velocity(c);
        return 2 * ((V > 0 ? (1 + Ke) * V : 0) + c) / g;
    }
};

/// A flow back into a falling reservoir that has turned critical at the entrance no longer feels the level, and no
/// wave from there enters the channel again. Where J ≥ 0 the flow cannot turn critical: the entrance runs dry
/// first. At the entrance itself this is known from the time alone, elsewhere from the speed of the wave that is
/// found.
void require_controlled_entrance(const Ramp& ramp, real x, long t, real c) {
    const SimpleWave& wave = ramp.wave;
    const real c_critical = wave.critical_celerity();
    const real tc = ramp.departure(c_critical);
    const bool left_behind = x == 0 ? !ramp.rising() && static_cast<real>(t) > tc : wave.speed(c) <= 0;
    if (!left_behind)
        return;
    require(c_critical == 0, "at t = ", t, " the flow back into the reservoir is supercritical at the entrance, ",
            "where it turned critical at t = ", tc, ": from there on the reservoir's level no longer controls it");
    refuse("by t = ", t, " the channel has run dry at x = 0, at t = ", tc);
}

void write_station(const Data& data, const Ramp& ramp, real x) {
    const SimpleWave& wave = ramp.wave;
    const auto row = [&](long t, real H, real c) {
        write(data.IOUT, "I5,5F8.3", t, H, c, wave.depth(c), wave.velocity(c), wave.discharge(c));
    };

    const long K0 = whole_steps(x / wave.front_speed(), static_cast<real>(data.DT), "DT", 0);
    for (long K = 0; K <= K0; ++K)
        row(K * data.DT, data.Ho, wave.co);

    real c = wave.co;
    for (long K = K0 + 1; K <= data.NT; ++K) {
        const long t = K * data.DT;
        require_controlled_entrance(ramp, x, t, c);
        const Iteration search =
            ramp.find_celerity(c, x, static_cast<real>(t), {.limit = 20, .increment = {.relative = -0.005}});
        if (!search.settled)
            say(" Failed to converge", K, search.correction);
        else
            require_controlled_entrance(ramp, x, t, c);
        row(t, data.level(wave, c), c);
    }
}

} // namespace

void resrise_main() {
    Data data;
    ask(" Give:IOUT,Yo,Vo,Ho,dHdt,Ke,g,NT,DT,NS", //
        data.IOUT, data.Yo, data.Vo, data.Ho, data.dHdt, data.Ke, data.g, data.NT, data.DT, data.NS);
    const SimpleWave wave = wave_into(data.Yo, data.Vo, data.g);
    require_nonzero("dHdt", data.dHdt);
    require_at_least("DT", data.DT, 1);
    require_at_least("NS", data.NS, 1);
    require(data.level_slope(wave, wave.co) > 0, "Vo and Ke give a flow that the reservoir does not control");

    std::vector<real> stations(data.NS);
    say(" Give", data.NS, " positions for x");
    read(keyboard, stations);

    const Ramp ramp{.wave = wave,
                    .departure = [&](real c) { return (data.level(wave, c) - data.Ho) / data.dHdt; },
                    .dt0dc = data.level_slope(wave, wave.co) / data.dHdt};
    for (const real x : stations)
        ramp.require_station(x);

    for (int i = 0; i < data.NS; ++i) {
        write(data.IOUT, "' At station',I4,' x =',F8.1,/,' Time    H      c       Y       V        q',/,1X,40('_')",
              i + 1, stations[i]);
        write_station(data, ramp, stations[i]);
    }
}

} // namespace thalweg
