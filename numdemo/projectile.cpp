#include "numdemo/projectile.hpp"

#include "hydraulics/march.hpp"
#include "platform/console.hpp"

#include <algorithm>

namespace thalweg {
namespace {

/// The places in the state: distance, horizontal velocity, height, vertical velocity.
enum Component { x, u, y, v, components };
using State = std::array<real, components>;

real speed(std::span<const real> s) { return std::hypot(s[u], s[v]); }

struct Shot {
    real W = 0;     ///< weight
    real K = 0;     ///< the drag force is K V²
    real g = 0;     ///< gravitational acceleration
    real V = 0;     ///< initial speed
    real angle = 0; ///< elevation, in degrees
    real DELt = 0;  ///< time from row to row

    State start() const { return {0, V * std::cos(radians(angle)), 0, V * std::sin(radians(angle))}; }

    void slope(std::span<const real> s, std::span<real> ds) const {
        const real drag = g * K / W * speed(s);
        ds[x] = s[u];
        ds[u] = -drag * s[u];
        ds[y] = s[v];
        ds[v] = -drag * s[v] - g;
    }

    /// Twice the rows of the flight without drag, which is the longest. The integrator itself refuses a step of 0.
    long most_rows() const {
        const real flight_time = 2 * std::max(start()[v], 0.0F) / g;
        return 2 + (DELt > 0 ? 2 * whole_steps(flight_time, DELt, "DELt") : 0);
    }
};

Shot ask_for_shot(std::string_view prompt) {
    Shot shot;
    ask(prompt, shot.W, shot.K, shot.g, shot.V, shot.angle, shot.DELt);
    require_positive("W", shot.W);
    require_not_negative("K", shot.K);
    require_positive("g", shot.g);
    require_not_negative("DELt", shot.DELt);
    return shot;
}

} // namespace

void follow_projectile(std::string_view prompt) {
    const Shot shot = ask_for_shot(prompt);
    const auto slope = [&](real /*t*/, std::span<const real> s, std::span<real> ds) { shot.slope(s, ds); };

    State s = shot.start();
    State work{};
    real dxs = 0.1F * shot.DELt;
    real t = 0;
    for (long row = 1, rows = shot.most_rows(); row <= rows; ++row) {
        const real t_end = static_cast<real>(row) * shot.DELt;
        integrate_rkf45(slope, components, dxs, t, t_end, 1.0E-5F, s, work);
        t = t_end;
        write(results_unit, "F7.2,5F9.3", t, s[x], s[u], s[y], s[v], speed(s));
        if (s[y] < 0)
            stop();
    }
    refuse("the projectile has not come down by t = ", t);
}

} // namespace thalweg
