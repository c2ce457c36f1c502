// ENTCRIT: a reservoir feeds a steep channel, with critical flow at the entrance; any two unknowns.
#include "platform/console.hpp"
#include "sections/entrance/two_unknowns.hpp"

namespace thalweg {

void entcrit_main() {
    Entrance entrance{.symbols = "bmQHYK"};
    ask(" Give: g,entrance loss C. & 0=TRAP or 1=CIRLCE", entrance.g, entrance.Ke, entrance.shape);

    const auto critical = [&](const VariableTable& v, std::span<real> F) {
        F[0] = v.water().critical_residual(v['Q'], entrance.g);
    };
    // The residual is Q² T/g - A³.
    const auto sizes = [&](const VariableTable& v, std::span<real> size) {
        size[0] = square(v['Q']) / entrance.g * v.water().T;
    };
    solve_entrance_problems(entrance, critical, sizes);
}

} // namespace thalweg
