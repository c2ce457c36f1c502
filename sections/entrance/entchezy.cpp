// ENTCHEZY: a reservoir feeds a channel in uniform flow, with Colebrook's C; any two unknowns besides C.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/roughness.hpp"
#include "platform/console.hpp"
#include "sections/entrance/two_unknowns.hpp"

#include <algorithm>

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
    // Where e is sought beside Q or H, the section, the slope and the discharge are known: a smooth wall must carry
    // that discharge, or no roughness height gives it.
    const auto beyond_any_wall = [&](const VariableTable& v, std::span<const int> unknowns) {
        const auto sought = [&](char letter) { return std::ranges::count(unknowns, v.number_of(letter)) > 0; };
        if (!sought('e') || !(sought('Q') || sought('H')) || (sought('Q') && v['H'] <= v['Y']))
            return false;
        const FlowArea water = v.water();
        const real Q = sought('Q') ? water.entrance_discharge(v['H'], entrance.g, v['K']) : v['Q'];
        const real smooth_C = uniform_flow_chezy<real>(0, water.hydraulic_radius(), v['S'], nu, entrance.g);
        return beyond_a_smooth_wall('Q', Q, water.chezy_discharge(smooth_C, v['S']));
    };
    solve_entrance_problems(entrance, chezy, sizes, beyond_any_wall);
}

} // namespace thalweg
