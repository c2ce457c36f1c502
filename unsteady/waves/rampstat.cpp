// RAMPSTAT: the flow at one station of a rectangular channel whose discharge at x = 0 changes at a constant rate.
#include "unsteady/waves/ramp.hpp"

namespace thalweg {

void rampstat_main() {
    int NT{}, IOUT{};
    real Vo{}, Yo{}, x{}, dqdt{}, DT{}, g{};
    ask(" Give: Vo,Yo,x,dq/dt,NT,DT,g,IOUT", Vo, Yo, x, dqdt, NT, DT, g, IOUT);
    const SimpleWave wave = wave_into(Yo, Vo, g);
    require_nonzero("dq/dt", dqdt);
    require_positive("DT", DT);

    // Without an inflow, the rate is that of a growing withdrawal, whatever its sign.
    const real rate = Vo > 0 ? dqdt : -std::abs(dqdt);
    const Ramp ramp{.wave = wave,
                    .departure = [&](real c) { return (wave.discharge(c) - Vo * Yo) / rate; },
                    .dt0dc = 2 * wave.co * wave.front_speed() / (g * rate)};
    ramp.require_station(x);

    real c = wave.co;
    for (int K = 0; K < NT; ++K) {
        const real t = static_cast<real>(K) * DT;
        if (t * wave.front_speed() >= x)
            ramp.find_celerity(c, x, t, celerity_search(wave));
        write(IOUT, "I5,3F10.3,F10.2", whole_part(t), c, wave.depth(c), wave.velocity(c), wave.discharge(c));
    }
}

} // namespace thalweg
