// RAMPHEAD: the flow at the upstream end of a rectangular channel while its discharge falls at a constant rate.
#include "unsteady/waves/ramp.hpp"

namespace thalweg {

void ramphead_main() {
    int NT{}, IOUT{};
    real Vo{}, Yo{}, dqdt{}, DT{}, g{};
    ask(" Give: Vo,Yo,dq/dt,NT,DT,g,IOUT", Vo, Yo, dqdt, NT, DT, g, IOUT);
    const SimpleWave wave = wave_into(Yo, Vo, g);
    require_positive("DT", DT);

    real c = wave.co;
    for (int K = 0; K < NT; ++K) {
        const real t = static_cast<real>(K) * DT;
        const real q = Vo * Yo - dqdt * t;
        require(q >= wave.least_discharge(), "at t = ", t, " the channel cannot supply q = ", q, ": the limit is ",
                wave.least_discharge());
        const auto F = [&](real trial) { return wave.discharge_residual(trial, q); };
        secant(c, F, celerity_search(wave));
        write(IOUT, "I5,3F10.3,F10.2", whole_part(t), c, wave.depth(c), wave.velocity(c), q);
    }
}

} // namespace thalweg
