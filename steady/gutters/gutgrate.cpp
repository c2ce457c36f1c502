// GUTGRATE: the depths at both ends of a grate in a gutter, given the discharges that arrive and that pass it.
#include "steady/gutters/inlet.hpp"

namespace thalweg {
namespace {

// Each Froude number pairs a depth with the discharge at its own end: Y1 with Qin, Y2 with Qout.
// The one-line record goes to unit IO + 1, apart from the profiles on IO.
void write_results(const Inlet& inlet, Dialogue& dialogue, real Qout, real Y1, real Y2) {
    const Wanted wanted = dialogue.ask_what_to_write();
    const real Fru = std::abs(inlet.street.froude(Y1, inlet.Qin));
    const real Frd = std::abs(inlet.street.froude(Y2, Qout));
    if (wanted.record)
        write(inlet.IO + 1, "2F8.2,4F7.3", inlet.Qin, Qout, Y2, Y1, Fru, Frd);
    if (wanted.profiles) {
        write(inlet.IO, "' Qin=',F8.3,', Qout=',F8.3", inlet.Qin, Qout);
        write(inlet.IO, "' Y2=',F7.3,', Y1=',F7.3,', (Fr)u=',F7.3,', (Fr)d=',F7.3", Y2, Y1, Fru, Frd);
        // The solve keeps just the two depths, so the profile is computed again from Y1 for the
        // table.
        inlet.write_grate_table(inlet.street.over_grate(inlet.grate, Y1, inlet.Qin));
    }
}

/// What passes the grate is water that arrived.
void check_discharges(real Qin, real Qout) {
    // With the next check this gives 0 <= Qout < Qin, so Qin needs no check of its own: Qin = Qout
    // = 5 is refused, Qout = 0 passes.
    require_not_negative("Qout", Qout);
    require(Qout < Qin, "Qout must be below Qin, but is ", Qout);
}

} // namespace

void gutgrate_main() {
    Inlet inlet{.street = {.hmin = 1.0E-9F}};
    Street& street = inlet.street;
    GrateData& grate = inlet.grate;
    real Qout{};
    ask("Give:IO,TOL,ERR,n,So,m,Lgrate,g,DXG,Qin,Qout,b,frac,Cd", //
        inlet.IO, street.TOL, inlet.ERR, street.n, street.So, street.m, grate.Lgrate, street.units.g, grate.DXG,
        inlet.Qin, Qout, grate.b, grate.frac, grate.Cd);
    inlet.accept();
    check_discharges(inlet.Qin, Qout);

    std::array<real, 2> X{};
    // These are references, so they follow X as it is updated in place; fun reads them and ignores
    // its argument.
    const real &Y2 = X[0], &Y1 = X[1]; // at the end of the grate, at its start
    ask(" GIVE guess for:Y2 & Y1", X);
    require_positive("Y1", Y1);

    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        const FlowStation end = street.over_grate(grate, Y1, inlet.Qin).back();
        F[0] = Y2 - end.water.Y;
        // Depends on Y1 alone, so the discharge fixes Y1 and F[0] then gives Y2. It must stay
        // last, because Inlet::judge_root measures the last residual against a discharge.
        F[1] = end.Q - Qout;
    };
    inlet.solve_in_turn(
        X, fun,
        "the guesses Y2 & Y1 lead nowhere: from them the iteration reaches a flow that turns critical or runs "
        "dry over the grate. Try a Y1 nearer the answer",
        "the solution before leads nowhere for the new Qin & Qout: from it the iteration reaches a flow that turns "
        "critical or runs dry over the grate. Change Qin & Qout by less at a time",
        [&](Dialogue& dialogue) { write_results(inlet, dialogue, Qout, Y1, Y2); },
        [&] {
            ask(" Give new Qin & Qout", inlet.Qin, Qout);
            // X is left as it is, so the depths just found become the guesses for the new
            // discharges.
            check_discharges(inlet.Qin, Qout);
        });
}

} // namespace thalweg
