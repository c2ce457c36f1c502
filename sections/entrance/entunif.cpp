// ENTUNIF: a reservoir feeds a channel in uniform flow, by Manning's formula; any two unknowns.
#include "hydraulics/unit_system.hpp"
#include "platform/console.hpp"
#include "sections/entrance/two_unknowns.hpp"

namespace thalweg {

void entunif_main() {
    Entrance entrance{.symbols = "bmSnQHYK"};
    ask(" Give: g,entrance loss C. & 0=TRAP or 1=CIRLCE", entrance.g, entrance.Ke, entrance.shape);
    const real CM = unit_system(entrance.g > 15, entrance.g).CM;

    const auto manning = [&](const VariableTable& v, std::span<real> F) {
        F[0] = v.water().uniform_residual(v['Q'], v['n'], v['S'], CM);
    };
    // The residual is n Q P^(2/3) - CM sqrt(S) A^(5/3).
    const auto sizes = [&](const VariableTable& v, std::span<real> size) {
        size[0] = v['n'] * v['Q'] * two_thirds_power(v.water().P);
    };
    solve_entrance_problems(entrance, manning, sizes);
}

} // namespace thalweg
