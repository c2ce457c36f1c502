/*
 * Runs the dialogue around a solver passed in: c is found first, and depth, velocity and dx/dt
 * then follow from it.
 */
#include "unsteady/celerity/sudden_change.hpp"

#include "platform/console.hpp"

namespace thalweg {

void solve_sudden_changes(CeleritySolver celerity) {
    real Yo{}, Vo{}, q{}, g{};
    while (true) {
        ask(" Give: Yo,Vo,q & g", Yo, Vo, q, g);
        // Tested before g, so four zeros end the run; so does a negative depth.
        if (Yo < 1.0E-5F)
            stop();
        require_positive("g", g);

        const SimpleWave wave(Yo, Vo, g);
        const std::optional<real> found = celerity(wave, q);
        if (!found)
            continue;
        const real c = *found;
        write(screen, "' Yo=',F8.4,' Vo=',F8.3,' q=',F8.3,' g=',F8.2", Yo, Vo, q, g);
        write(screen, "' c=',F9.5,' Y=',F9.5,' V=',F9.5,' dx/dt=',F9.5", c, wave.depth(c), wave.velocity(c),
              wave.speed(c));
    }
}

} // namespace thalweg
