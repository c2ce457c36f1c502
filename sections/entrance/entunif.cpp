// ENTUNIF: a reservoir feeds a channel in uniform flow, by Manning's formula; any two unknowns.
#include "hydraulics/unit_system.hpp"
#include "platform/console.hpp"
#include "sections/entrance/two_unknowns.hpp"

namespace thalweg {

void entunif_main() {
    Entrance entrance{.symbols = "bmSnQHYK"};
    ask(" Give: g,entrance loss C. & 0=TRAP or 1=CIRLCE", entrance.g, entrance.Ke, entrance.shape);
    const real CM = unit_system(entrance.g > 15, entrance.g).CM;

    solve_entrance_problems(entrance, [&](const VariableTable& v, std::span<real> F) {
        F[0] = v.water().uniform_residual(v['Q'], v['n'], v['S'], CM);
    });
}

} // namespace thalweg
