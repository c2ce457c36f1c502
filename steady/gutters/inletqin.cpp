// INLETQIN: the depths in a gutter, fed at its head and along its length, whose grate takes all the flow.
#include "steady/gutters/inlet.hpp"

namespace thalweg {
namespace {

void write_results(const Inlet& inlet, Dialogue& dialogue, real Yl, real Yr, real Ye) {
    const Wanted wanted = dialogue.ask_what_to_write();
    const real Frl = std::abs(inlet.street.froude(Yl, inlet.Qin));
    const real Frr = std::abs(inlet.street.froude(Yr, inlet.Qg()));
    if (wanted.record)
        write(inlet.IO + 1, "5F7.3,F8.3,F7.4", Yl, Yr, Ye, Frl, Frr, inlet.Qin, inlet.q);
    if (wanted.profiles) {
        write(inlet.IO, "' Qin=',F8.4,', q*=',F8.4", inlet.Qin, inlet.q);
        write(inlet.IO, "' Yl=',F7.3,', Yr=',F7.3,', Ye=',F7.3,', (Fr)l=',F7.3,', (Fr)r=',F7.3", Yl, Yr, Ye, Frl,
              Frr);
        inlet.write_fed_profiles(Yl, Yr);
    }
}

} // namespace

void inletqin_main() {
    Inlet inlet = Inlet::fed_gutter_from_keyboard();
    std::array<real, 3> X{};
    const real &Yl = X[0], &Yr = X[1], &Ye = X[2]; // at the head of the gutter, at its end, at the end of the grate
    ask(" GIVE guess for:Yl, Yr & Ye", X);
    require_positive("Yl", Yl);

    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        const real Yg = end_depth(inlet.fed_gutter(Yl));
        const FlowStation end = inlet.street.over_grate(inlet.grate, Yg, inlet.Qg()).back();
        F[0] = Yr - Yg;
        F[1] = Ye - end.water.Y;
        F[2] = end.Q;
    };
    inlet.solve_in_turn(
        X, fun,
        "the guesses Yl, Yr & Ye lead nowhere: from them the iteration reaches a flow that turns critical or runs "
        "dry. Try a Yl nearer the answer",
        "the solution before leads nowhere for the new Qin & q*: from it the iteration reaches a flow that turns "
        "critical or runs dry. Change Qin & q* by less at a time",
        [&](Dialogue& dialogue) { write_results(inlet, dialogue, Yl, Yr, Ye); },
        [&] {
            ask(" Give new Qin & q*", inlet.Qin, inlet.q);
            inlet.check_inflows();
        });
}

} // namespace thalweg
