// ENTCHEZY: a reservoir feeds a channel in uniform flow, with Colebrook's C; any two unknowns besides C.
#include "hydraulics/roughness.hpp"
#include "platform/console.hpp"
#include "sections/entrance/two_unknowns.hpp"

namespace thalweg {

void entchezy_main() {
    Entrance entrance{.symbols = "bmSeQHYCK"};
    real nu{};
    ask(" Give: g,k.viscosity,entrance loss C. & 0=trap,1=cir", entrance.g, nu, entrance.Ke, entrance.shape);
    require_not_negative("k.viscosity", nu);
    entrance.start_C = entrance.g > 15 ? 100 : 60;

    const auto chezy = [&](const VariableTable& v, std::span<real> F) {
        const FlowArea water = v.water();
        const real R = water.hydraulic_radius(), C = v['C'], Q = v['Q'];
        F[0] = Q - water.chezy_discharge(C, v['S']);
        F[1] = C - colebrook_chezy(C, v['e'], R, reynolds_number(R, Q / water.A, nu), entrance.g);
    };
    const auto sizes = [](const VariableTable& v, std::span<real> size) {
        size[0] = v['Q'];
        size[1] = v['C'];
    };
    solve_entrance_problems(entrance, chezy, sizes);
}

} // namespace thalweg
