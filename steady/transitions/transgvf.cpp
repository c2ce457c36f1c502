// TRANSGVF: subcritical profile through a taper from B1, FM1 at XBEG to B2, FM2 at x = 0. It integrates the
// specific energy, dE/dx = So - Sf, and finds each depth from that.
#include "numlib/iteration.hpp"
#include "steady/transitions/taper_flow.hpp"

namespace thalweg {
namespace {

constexpr int cannot_go_on = 3; // the exit code

/// The flow at the station and specific energy that were last asked about.
class EnergyProfile {
public:
    explicit EnergyProfile(const TaperData& data)
        : data_(data), taper_(Taper::between(data.second, data.first, data.XBEG)),
          regime_(data.starting_regime(data.first)), water_(data.first.at(data.YB)) {}

    const FlowArea& water() const { return water_; }

    /// Makes sure that the search comes back to YB from its energy E, and not to the alternate depth.
    void confirm_start(real E) {
        if (!ysol(E, data_.XBEG))
            give_up(sentence(
                {"the depth search does not find YB = ", data_.YB, " again: the flow must be subcritical"}));
    }

    /// Carries E from x1 to x2, with the trial step `dxs`.
    real advance(real x1, real x2, real E, real& dxs) {
        const auto slope = [&](real x, real trial_E) {
            return ysol(trial_E, x) ? energy_slope(water_, data_.bed, data_.Q) : undefined;
        };
        search_failed_ = false;
        require_bottom(x2, taper_.section(x2));
        // dE/dx is finite wherever a depth has the energy E: no step can leap past a pole of it.
        if (!rukust(dxs, x1, x2, data_.TOL, E, slope, true))
            give_up(sentence({"the profile does not reach x = ", x2, ": the flow chokes, or is not subcritical"}));
        return E;
    }

private:
    /// Seeks the depth whose specific energy is E at station x. False if it finds none in the regime of YB.
    bool ysol(real E, real x) {
        if (!std::isfinite(E))
            return false;
        const Trapezoid section = taper_.section(x);
        const auto F = [&](real y) { return E - section.at(y).specific_energy(data_.Q, data_.bed.units.g); };
        real y = water_.Y >= 0.6F * E && water_.Y <= E ? water_.Y : 0.9F * E;
        const bool found = secant(y, F, {.limit = 15, .role = Role::trial, .increment{.absolute = -0.001}}).settled;
        search_failed_ = search_failed_ || !found;
        if (!found || !regime_.admits(section.at(y), data_.Q))
            return false;
        water_ = section.at(y);
        return true;
    }

    [[noreturn]] void give_up(std::string_view reason) const {
        if (search_failed_)
            print(screen, "DID NOT CONVERGE\n");
        write_diagnostic(reason);
        end_run(cannot_go_on);
    }

    const TaperData& data_;
    Taper taper_;
    Regime regime_;
    FlowArea water_;
    bool search_failed_ = false; ///< at some trial point of the current step
};

int open_results(int IOUT) {
    if (IOUT == screen)
        return screen;
    std::string name;
    print(screen, "Give output file name\n");
    scan(name);
    open_plain_output(results_unit, name);
    return results_unit;
}

void write_heading(int out, const TaperData& data) {
    print(out, "\nSOLUTION TO GRADUALLY VARIED FLOW WITH\n");
    print(out, "Q=%10.2f, So=%10.6f, n=%7.4f\n", data.Q, data.bed.So, data.bed.n);
    print(out, " B1=%8.1f,   m1=%8.2f\n", data.first.b, data.first.m);
    print(out, " B2=%8.1f, m2=%8.2f\n", data.second.b, data.second.m);

    const std::string rule(41, '-');
    const char* columns =
        out == screen ? "       x         Y          E         M" : "       x         Y         E         M";
    print(out, "%s\n%s\n%s\n", rule, columns, rule);
}

} // namespace

void transgvf_main() {
    report_errors_with(plain_program_errors);
    TaperData data;
    std::string UNIT;
    real DELX{};
    print(screen, "GIVE:UNIT,IOUT,TOL,DELX,YB,Q,FN,SO,B1,FM1,B2,FM2,XBEG,XEND\n(Do not put quotes around units)\n");
    scan(UNIT, data.IOUT, data.TOL, DELX, data.YB, data.Q, data.bed.n, data.bed.So, data.first.b, data.first.m,
         data.second.b, data.second.m, data.XBEG, data.XEND);
    data.bed.units = UNIT.starts_with('e') || UNIT.starts_with('E') ? ES : SI;
    require_positive("TOL", data.TOL);
    require_nonzero("XBEG", data.XBEG);
    data.check();

    // The march is meant to go upstream: downstream it takes a single step.
    const Steps steps = DELX > 0 ? Steps(data.XBEG, DELX, 1, "DELX") : Steps({data.XBEG, data.XEND, DELX});
    EnergyProfile profile(data);
    const int out = open_results(data.IOUT);
    write_heading(out, data);

    const real g = data.bed.units.g;
    const real EB = finite(profile.water().specific_energy(data.Q, g), "the specific energy");
    profile.confirm_start(EB);

    real dxs = 0.1F * DELX;
    const auto advance = [&](real x1, real x2, real E) { return profile.advance(x1, x2, E, dxs); };
    march(steps, EB, advance, [&](real x, real E) {
        print(out, " %10.1f %9.3f %9.3f %9.2f\n", x, profile.water().Y, E, profile.water().momentum(data.Q, g));
    });
}

} // namespace thalweg
