/*
 * Runs the dialogue around a gutter inlet: data are read and checked, a Newton iteration finds the
 * unknowns from residuals that the caller supplies, and the results go out as tables. The accept
 * step has to come before any solve, since it turns the g that was typed into the units the street
 * works with. Each further problem starts from the solution in X, which is shared by the solver,
 * the callbacks and the caller.
 */
#include "steady/gutters/inlet.hpp"

#include "hydraulics/root_checks.hpp"

#include <algorithm>

namespace thalweg {

Inlet Inlet::fed_gutter_from_keyboard() {
    Inlet inlet;
    // The bindings refer to the members of inlet, so ask fills it directly; their order has to
    // match the declaration of Inlet.
    auto& [IO, ERR, street, grate, L, DX, Qin, q] = inlet;
    ask(" Give:IO,TOL,ERR,n,So,m,L,Lgrate,g,DX,DXG,Qin,q*,b,frac,Cd", //
        IO, street.TOL, ERR, street.n, street.So, street.m, L, grate.Lgrate, street.units.g, DX, grate.DXG, Qin, q,
        grate.b, grate.frac, grate.Cd);
    inlet.accept();
    inlet.check_gutter();
    inlet.check_inflows();
    return inlet;
}

void Inlet::accept() {
    // Reads g from units before the whole of units is replaced, so g must have been entered by
    // now.
    street.units = units_from_gravity(street.units.g);
    street.check();
    grate.check();
}

void Inlet::check_gutter() const {
    require_positive("L", L);
    require_positive("DX", DX);
}

void Inlet::check_inflows() const {
    require_not_negative("Qin", Qin);
    require_not_negative("q*", q);
}

void Inlet::solve(std::span<real> X, Residuals<real> fun, std::string_view on_failure,
                  std::function<void(std::span<const real>)> update) const {
    // Holds X by reference, and so prints the values as they stand after the pass.
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT=',I3,' SUM=',E12.6,/,6F10.3", pass.count, pass.correction, X);
    };
    const Iteration outcome = newton(X, fun,
                                     {.what = "the flow at the inlet",
                                      .tolerance = ERR,
                                      .on_failure = on_failure,
                                      .on_residuals = show_residuals,
                                      .update = std::move(update),
                                      .after = trace});
    // An iteration that did not settle has no root to judge.
    if (outcome.settled)
        judge_root(X, fun);
}

// Expects at least two unknowns and the discharge residual last. With two, F[0] is measured
// against X[0] and F[1] against Qg(); the last unknown is not itself judged.
void Inlet::judge_root(std::span<const real> X, Residuals<real> fun) const {
    std::vector<real> F(X.size());
    fun(X, F);
    const std::span<const real> depths = X.first(X.size() - 1);
    const real deepest = std::ranges::max(depths);
    std::vector<FlowingUnknown<real>> unknowns;
    std::vector<Balance<real>> equations;
    for (const real depth : depths) {
        unknowns.push_back({"a depth", depth});
        // The size before the push is the index of the residual that belongs to this depth.
        equations.push_back({F[equations.size()], deepest});
    }
    equations.push_back({F.back(), Qg()});
    // The qualifier is needed, as the member of the same name hides the free function.
    thalweg::judge_root<real>(unknowns, equations, {.tolerance = far_from_root});
}

void Inlet::solve_in_turn(std::span<real> X, Residuals<real> fun, std::string_view from_guesses,
                          std::string_view from_solution, Callback<void(Dialogue&)> results,
                          Callback<void()> next) const {
    // Made once, so its answers carry over from one problem to the next.
    Dialogue dialogue;
    solve(X, fun, from_guesses);
    while (true) {
        results(dialogue);
        if (!dialogue.ask_for_another_problem())
            stop();
        next();
        solve(X, fun, from_solution);
    }
}

void Inlet::write_gutter_table(const Profile& gutter) const {
    write(IO, "/,'       x          Y         Q        E        A          Fr',/,1X,59('-')");
    street.write_rows(IO, gutter);
}

void Inlet::write_grate_table(const Profile& over_grate) const {
    const real g = street.units.g;
    write(IO, "/,'       x          Y         Q        q*        E        A           Fr',/,1X,69('-')");
    for (const FlowStation& at : over_grate) {
        const real E = at.water.specific_energy(at.Q, g);
        const std::array columns{at.water.Y, at.Q, at.q, E, at.water.A, at.water.froude(at.Q, g)};
        if (at.x == 0)
            write(IO, "F10.1,6F10.3", at.x, columns);
        else
            write(IO, "7F10.3", at.x, columns);
    }
}

void Inlet::write_fed_profiles(real Yl, real Yr) const {
    const Profile gutter = fed_gutter(Yl);
    write_gutter_table(gutter);

    // The rows past the first follow from the depth at the end of the gutter. The first row is
    // then given the depth Yr, and its outflow is recomputed to match.
    Profile over_grate = street.over_grate(grate, end_depth(gutter), Qg());
    over_grate.front().water = street.at(Yr);
    over_grate.front().q = grate.outlet(street.units.g).outflow(Yr);
    write_grate_table(over_grate);
}

Wanted Dialogue::ask_what_to_write() {
    ask(" Give:1=write profiles, 2=just Y's, 3=both", IOPT);
    // 1 gives profiles, 2 the record, 3 both; a number above 3 acts as 3, one below 1 as 1.
    return {.record = IOPT >= 2, .profiles = IOPT != 2};
}

bool Dialogue::ask_for_another_problem() {
    ask(" Give 1 to solve another problem or 0 = STOP", another);
    return another != 0;
}

} // namespace thalweg
