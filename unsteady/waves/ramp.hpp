// A gradual change at the upstream end (x = 0) of a rectangular channel, as it is seen at a station.
#pragma once

#include "hydraulics/simple_wave.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// Refuses a flow that sweeps every wave back out of the channel.
inline void require_advancing_front(std::string_view name, real Vo, real co) {
    require(Vo + co > 0, name, " gives a supercritical flow towards x = 0, which no wave can enter");
}

/// The wave that runs into the flow (Yo, Vo), once these are checked.
inline SimpleWave wave_into(real Yo, real Vo, real g) {
    require_positive("g", g);
    require_positive("Yo", Yo);
    const SimpleWave wave(Yo, Vo, g);
    require_advancing_front("Vo", Vo, wave.co);
    return wave;
}

/// The flow at x and t is that which the upstream end had at the time t0 = t - x/(V + c).
struct Ramp {
    SimpleWave wave;
    std::function<real(real)> departure; ///< t0(c), the time at which the upstream end has the celerity c
    real dt0dc;                          ///< its slope at the front: positive if the water rises

    bool rising() const { return dt0dc > 0; }

    /// The characteristics of a rising wave first cross at xb = (dt0/dc)(Vo + co)²/3, and from there on it is a
    /// surge. In the last tenth of that way it is too steep for the search.
    void require_station(real x) const {
        require_not_negative("x", x);
        const real xb = dt0dc * square(wave.front_speed()) / 3;
        require(!rising() || x < 0.9F * xb, "the rising wave breaks into a surge at x = ", xb, ": x = ", x,
                " must be less than 0.9 of that");
    }

    /// Moves c on, from its value at an earlier time, to the celerity at x and t.
    Iteration find_celerity(real& c, real x, real t, SecantOptions options) const {
        // Either form is convex on its side of co. The second also has no pole where a drawdown turns critical. At
        // the upstream end itself there is no travel, and the root where the characteristic stands still is no
        // root.
        const auto F = [&](real trial) {
            const real travel_time = t - departure(trial);
            if (x == 0)
                return -travel_time;
            return rising() ? x / wave.speed(trial) - travel_time : travel_time * wave.speed(trial) - x;
        };
        options.what = "the celerity at the station";
        const Iteration search = secant(c, F, options);
        require(c > 0 || !search.settled, "by t = ", t, " the channel has run dry at x = ", x);
        return search;
    }
};

/// The search of RAMPSTAT and RAMPHEAD, with a fixed backward increment.
inline SecantOptions celerity_search(const SimpleWave& wave) {
    return {.what = "the celerity",
            .tolerance = 1.0E-4F,
            .limit = 20,
            .increment = {.absolute = -0.001 * static_cast<double>(wave.co)}};
}

} // namespace thalweg
