// INLETJMP: one of a long row of like gutters whose inflow divides and runs off to the grates at both ends.
#include "steady/gutters/inlet.hpp"

namespace thalweg {
namespace {

Inlet ask_for_inlet() {
    Inlet inlet;
    Street& street = inlet.street;
    GrateData& grate = inlet.grate;
    ask(" Give:IO,TOL,ERR,n,So,m,L,Lgrate,g,DX,DXG,q*,b,frac,Cd", //
        inlet.IO, street.TOL, inlet.ERR, street.n, street.So, street.m, inlet.L, grate.Lgrate, street.units.g,
        inlet.DX, grate.DXG, inlet.q, grate.b, grate.frac, grate.Cd);
    inlet.accept();
    inlet.check_gutter();
    require_positive("q*", inlet.q);
    return inlet;
}

/// How much of the corrections the user takes: W1 for the depths, W2 for the position. A slash keeps the factors of
/// the pass before, at first 1.
struct Relaxation {
    real W1 = 1;
    real W2 = 1;

    /// Shows the corrections d, asks for the factors and applies them to X.
    void apply(std::span<real> X, std::span<const real> d) {
        say(d);
        ask(" Give two factors", W1, W2);
        for (std::size_t j = 0; j < X.size(); ++j)
            X[j] -= (j + 1 < X.size() ? W1 : W2) * d[j];
    }
};

} // namespace

void inletjmp_main() {
    const Inlet inlet = ask_for_inlet();
    std::array<real, 4> X{};
    const real &Yl = X[0], &Yr = X[1], &Ys = X[2], &Xs = X[3]; // depths at x = 0, at L and at the divide Xs
    ask(" GIVE guess for:Yl,Yr,Ys & Xs", X);
    require_positive("Yl", Yl);
    require_positive("Yr", Yr);

    const Street& street = inlet.street;
    const auto left = [&] { return street.along_gutter(dividing_at(Xs, inlet.q), Yl, 0, Xs, inlet.DX); };
    const auto right = [&] { return street.along_gutter(dividing_at(Xs, inlet.q), Yr, inlet.L, Xs, -inlet.DX); };
    const auto grate = [&] { return street.over_grate(inlet.grate, Yr, (inlet.L - Xs) * inlet.q); };

    // The grate also takes what runs back from the next gutter, which starts with the depth Yl as this one does.
    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        F[0] = Ys - end_depth(left());
        F[1] = Ys - end_depth(right());
        const FlowStation end = grate().back();
        F[2] = Yl - end.water.Y;
        F[3] = inlet.L * inlet.q - end.lost;
    };
    Relaxation relaxation;
    inlet.solve(
        X, fun,
        "the guesses Yl, Yr, Ys & Xs lead nowhere: from them the iteration reaches a flow that turns critical "
        "or runs dry. Try guesses nearer the answer, or smaller factors",
        [&](std::span<const real> d) { relaxation.apply(X, d); });
    require(Xs >= 0 && Xs <= inlet.L, "no such inlet flow exists: the flow would divide at Xs = ", Xs,
            ", outside the gutter, which runs from 0 to L = ", inlet.L);

    write(inlet.IO, "' Yl=',F7.3,', Yr=',F7.3,', Ys=',F7.3,', Xs=',F8.2", Yl, Yr, Ys, Xs);
    inlet.write_gutter_table(without_direction(left()));
    inlet.write_gutter_table(without_direction(right()));
    inlet.write_grate_table(grate());
}

} // namespace thalweg
