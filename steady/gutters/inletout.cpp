// INLETOUT: one of a long row of like gutters and grates: its depths, and the discharge that passes the grate.
#include "steady/gutters/inlet.hpp"

namespace thalweg {

void inletout_main() {
    const Inlet inlet = Inlet::fed_gutter_from_keyboard();
    std::array<real, 3> X{};
    const real &Yl = X[0], &Yr = X[1], &Qout = X[2];
    ask(" GIVE guess for:Yl, Yr & Qout", X);
    require_positive("Yl", Yl);

    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        const real Yg = end_depth(inlet.fed_gutter(Yl));
        const FlowStation end = inlet.street.over_grate(inlet.grate, Yg, inlet.Qg()).back();
        F[0] = Yr - Yg;
        F[1] = Yl - end.water.Y; // the next gutter starts as this one does
        F[2] = end.Q - Qout;
    };
    inlet.solve(
        X, fun,
        "the guesses Yl, Yr & Qout lead nowhere: from them the iteration reaches a flow that turns critical or "
        "runs dry. Try a Yl nearer the answer: this iteration needs close guesses");
    require_passing_flow(Qout, "the grate");

    write(inlet.IO, "' Yl=',F7.3,', Yr=',F7.3,', Qout=',F8.3", Yl, Yr, Qout);
    inlet.write_fed_profiles(Yl, Yr);
}

} // namespace thalweg
