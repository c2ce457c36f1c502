// RAMPTIME: the flow at one station of a rectangular channel whose depth at x = 0 falls as Yo - t/a.
#include "hydraulics/march.hpp"
#include "unsteady/waves/ramp.hpp"

namespace thalweg {

void ramptime_main() {
    real Yo{}, Vo{}, DT{}, a{}, x{}, g{}, Tend{};
    read(keyboard, Yo, Vo, DT, a, x, g, Tend);
    const SimpleWave wave = wave_into(Yo, Vo, g);
    require_positive("DT", DT);

    const Ramp ramp{
        .wave = wave, .departure = [&](real c) { return a * (Yo - wave.depth(c)); }, .dt0dc = -2 * a * wave.co / g};
    ramp.require_station(x);

    // The table starts at the first multiple of DT after the front has arrived.
    const real t1 = static_cast<real>(whole_part(x / wave.front_speed() / DT) + 1) * DT;
    const long NT = whole_part((Tend - t1) / DT + 0.5F);
    const Steps times(t1, DT, NT, "DT");

    real c = wave.co;
    for (long K = 0; K <= NT; ++K) {
        const real t = times.station(K);
        ramp.find_celerity(c, x, t, {.tolerance = 1.0E-6F, .limit = 15});
        write(results_unit, "I5,3F8.3,F8.2", whole_part(t), c, wave.depth(c), wave.velocity(c), wave.discharge(c));
    }
}

} // namespace thalweg
