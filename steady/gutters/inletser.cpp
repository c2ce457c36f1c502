// INLETSER: a row of gutters, each with a grate at its end. What passes one grate enters the next gutter.
#include "hydraulics/root_checks.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"
#include "steady/gutters/street.hpp"

namespace thalweg {
namespace {

constexpr int most_units = 6;

/// A gutter and its grate.
struct Unit {
    Street street{};
    GrateData grate{};
    real L = 0;  ///< length of the gutter
    real q = 0;  ///< inflow for each unit of that length
    real DX = 0; ///< step along it
};

/// The unknowns are three to a unit: the depths Yl and Yr at the ends of its gutter, and the discharge Qout that
/// passes its grate. Nothing passes the last grate; in the place of its Qout stands the depth Ye at its end.
struct Chain {
    int IO = 0;
    real ERR = 0;
    std::vector<Unit> units{};
    std::vector<real> X{};

    int size() const { return static_cast<int>(units.size()); }
    real Yl(int i) const { return X[3 * i]; }
    real Yr(int i) const { return X[3 * i + 1]; }
    real Qout_or_Ye(int i) const { return X[3 * i + 2]; }

    LinearDischarge discharge(int i) const { return {i == 0 ? 0 : Qout_or_Ye(i - 1), units[i].q}; }
    real Qg(int i) const { return discharge(i).at(units[i].L); }

    Profile gutter(int i) const {
        return units[i].street.along_gutter(discharge(i), Yl(i), 0, units[i].L, units[i].DX);
    }
    Profile grate(int i) const { return units[i].street.over_grate(units[i].grate, Yr(i), Qg(i)); }
};

/// The grate's width b and open fraction frac are held once for the whole row, so an empty value or a slash in a
/// record keeps those of the grate before.
Unit read_unit(const Street& street, const GrateData& before, std::span<real> guesses) {
    Unit unit{street};
    GrateData& grate = unit.grate;
    grate.b = before.b;
    grate.frac = before.frac;
    read(data_unit, unit.street.So, unit.L, grate.Lgrate, unit.q, unit.DX, grate.DXG, grate.b, grate.frac, grate.Cd,
         guesses);
    require_positive("L", unit.L);
    require_positive("DX", unit.DX);
    require_not_negative("q*", unit.q);
    grate.check();
    require_positive("Yl", guesses[0]);
    require_positive("Yr", guesses[1]);
    return unit;
}

Chain read_chain() {
    Street street{.hmin = 1.0E-10F, .grate_h1 = 0.002F, .limits_Fr2 = true};
    Chain chain;
    int NCH{};
    real g{};
    read(data_unit, NCH, chain.IO, street.TOL, chain.ERR, street.n, street.m, g);
    if (NCH > most_units) {
        say(" Program dimensioned to only", most_units, " channels");
        stop_after_failure();
    }
    require_at_least("NCH", NCH, 1);
    street.units = unit_system(g >= 20, g);
    street.check();

    chain.X.resize(3 * NCH);
    for (int i = 0; i < NCH; ++i)
        chain.units.push_back(read_unit(street, i == 0 ? GrateData{} : chain.units.back().grate,
                                        std::span(chain.X).subspan(3 * i, 3)));
    return chain;
}

/// Each depth must hold within 5 % of the depth at the head of its unit, each discharge within 5 % of the water
/// that arrives at its grate, and every depth must be above 0.
void judge_solution(const Chain& chain, Residuals<real> fun) {
    std::vector<real> F(chain.X.size());
    fun(chain.X, F);
    std::vector<Balance<real>> equations;
    std::vector<FlowingUnknown<real>> depths;
    for (int i = 0; i < chain.size(); ++i) {
        const real Yl = chain.Yl(i);
        const auto k = static_cast<std::size_t>(3 * i);
        equations.insert(equations.end(), {{F[k], Yl}, {F[k + 1], Yl}, {F[k + 2], chain.Qg(i)}});
        depths.insert(depths.end(), {{"Yl", Yl}, {"Yr", chain.Yr(i)}});
    }
    judge_root<real>(depths, equations, {.tolerance = far_from_root});
}

void solve(Chain& chain) {
    const auto fun = [&](std::span<const real> /*X*/, std::span<real> F) {
        for (int i = 0; i < chain.size(); ++i) {
            const bool last = i + 1 == chain.size();
            F[3 * i] = chain.Yr(i) - end_depth(chain.gutter(i));
            const FlowStation end = chain.grate(i).back();
            F[3 * i + 1] = (last ? chain.Qout_or_Ye(i) : chain.Yl(i + 1)) - end.water.Y;
            F[3 * i + 2] = end.Q - (last ? 0 : chain.Qout_or_Ye(i));
        }
    };
    real W = 1; // a slash keeps the factor of the pass before
    const auto relax = [&](std::span<const real> d) {
        say(d);
        ask("Give factor", W);
        std::ranges::transform(chain.X, d, chain.X.begin(), [&](real x, real dx) { return x - W * dx; });
    };
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT=',I3,' SUM=',E12.6,/,(8F10.4)", pass.count, pass.correction, chain.X);
    };
    const Iteration outcome = newton(
        chain.X, fun,
        {.what = "the flow along the street",
         .tolerance = chain.ERR,
         .on_failure = "the guesses Yl, Yr & Qout of the data lead nowhere: from them the iteration reaches a "
                       "flow that turns critical or runs dry. Try guesses nearer the answer, or a smaller factor",
         .update = relax,
         .after = trace});
    for (int i = 0; i + 1 < chain.size(); ++i)
        require_passing_flow(chain.Qout_or_Ye(i), sentence({"the grate of unit ", i + 1}));
    if (outcome.settled)
        judge_solution(chain, fun);
}

void write_summary(const Chain& chain) {
    write(chain.IO, "' No    Yl     Yr    Qout  (Fr)l  (Fr)r'");
    for (int i = 0; i < chain.size(); ++i) {
        const Street& street = chain.units[i].street;
        write(chain.IO, "I3,5F7.3", i + 1, chain.Yl(i), chain.Yr(i), chain.Qout_or_Ye(i),
              std::abs(street.froude(chain.Yl(i), chain.discharge(i).Q0)),
              std::abs(street.froude(chain.Yr(i), chain.Qg(i))));
    }
}

void write_profiles(const Chain& chain) {
    const real g = chain.units.front().street.units.g;
    const auto columns = [&](const FlowStation& at) {
        const real E = at.water.specific_energy(at.Q, g);
        return std::array{at.x, at.water.Y, at.Q, E, at.water.A, std::abs(at.water.froude(at.Q, g))};
    };
    write(chain.IO, "/,'       x          Y         Q        E          A        Fr       q*',/,1X,69('-')");
    for (int i = 0; i < chain.size(); ++i) {
        write(chain.IO, "' Gutter-Grate #',I3", i + 1);
        for (const FlowStation& at : chain.gutter(i))
            write(chain.IO, "F10.1,5F10.3", columns(at));
        for (const FlowStation& at : chain.grate(i))
            write(chain.IO, "7F10.3", columns(at), at.q);
    }
}

} // namespace

void inletser_main() {
    Chain chain = read_chain();
    solve(chain);
    write_summary(chain);
    write_profiles(chain);
}

} // namespace thalweg
