// CULVCASE: which case of flow occurs in a steep circular culvert, and where its hydraulic jump stands.
//
// The entrance is taken to control. The supercritical (S2) profile from there is compared, station by station, with
// the momentum of the water that the tailwater holds in the barrel.
#include "steady/culverts/barrel.hpp"

#include <algorithm>
#include <array>

namespace thalweg {
namespace {

/// The stations run from 0 at the entrance to this one.
constexpr int outlet = 30;

struct Culvert {
    int IOUT = 0;
    real TOL = 0; ///< accuracy of the integrator
    Barrel barrel;
    real Q = 0;
    real H1 = 0; ///< headwater above the invert at the entrance
    real H2 = 0; ///< tailwater above the invert at the outlet
    real Yc = 0;

    real DX() const { return barrel.L / outlet; }
    real x(int station) const { return static_cast<real>(station) * DX(); }
    real momentum(real Y) const { return barrel.under_head(Y).momentum(Q, barrel.g()); }
    real energy(real Y) const { return barrel.under_head(Y).specific_energy(Q, barrel.g()); }

    /// So - Sff: how fast the head in a full barrel grows downstream.
    real head_slope() const { return barrel.bed.So - barrel.full_friction_slope(Q); }

    /// The head above the invert at a station, if the barrel is full from there to the outlet.
    real full_head(int station) const { return H2 - head_slope() * (barrel.L - x(station)); }

    /// The momentum function of the full barrel there.
    real full_momentum(int station) const { return momentum(std::max(full_head(station), barrel.D())); }
};

struct Station {
    real Y = 0;
    real M = 0; ///< momentum function
};
using Profile = std::array<Station, outlet + 1>;

// ---- The data and the entrance ----

Culvert ask_data() {
    Culvert c;
    Barrel& barrel = c.barrel;
    long IOUT{}; // this program takes a 32-bit unit number
    real g{};
    ask(" GIVE:IOUT,TOL,D,Q,H1,H2,Ke,L,n,So,g", //
        IOUT, c.TOL, barrel.circle.D, c.Q, c.H1, c.H2, barrel.Ke, barrel.L, barrel.bed.n, barrel.bed.So, g);
    c.IOUT = static_cast<int>(IOUT);
    barrel.bed.units = units_from_gravity(g);
    barrel.check();
    require_positive("TOL", c.TOL);
    require_not_negative("n", barrel.bed.n);

    if (c.Q != 0 && c.H1 != 0) {
        int unknown{};
        say(" Both Q and H1 cannot be given.  Which is unknown?");
        ask(" Give 1 = Q, or 2 = H1", unknown);
        (unknown == 1 ? c.Q : c.H1) = 0;
    }
    require(c.Q > 0 || c.H1 > 0, "one of Q and H1 must be above 0");
    return c;
}

/// The headwater drives critical flow into the barrel.
void find_discharge(Culvert& c) {
    const Barrel& barrel = c.barrel;
    const real g = barrel.g();
    const auto excess_head = [&](const FlowArea& water) {
        return water.reservoir_level(water.critical_discharge(g), g, barrel.Ke) - c.H1;
    };
    const real estimate = barrel.D() * std::pow(0.2687F * std::pow(c.H1 / barrel.D(), 3.906F), 0.254F);
    const auto [alpha, outcome] =
        barrel.search(estimate, excess_head, {.what = "the flow at the entrance", .tolerance = 1.0E-6F});
    if (!outcome.settled)
        say(" Did not comverge. DIF=", outcome.correction, alpha);

    const FlowArea critical = barrel.circle.at_angle(alpha);
    c.Yc = critical.Y;
    c.Q = critical.critical_discharge(g);
}

void find_headwater(Culvert& c) {
    c.Yc = c.barrel.critical_depth(c.Q, c.barrel.critical_depth_estimate(c.Q), 1.0E-6F);
    c.H1 = c.barrel.at(c.Yc).reservoir_level(c.Q, c.barrel.g(), c.barrel.Ke);
}

// ---- The profiles ----

Station write_row(const Culvert& c, int i, real Y) {
    const Station station{Y, c.momentum(Y)};
    write(c.IOUT, "4F10.3", c.x(i), Y, c.barrel.under_head(Y).A, station.M);
    return station;
}

void write_profile_head(const Culvert& c, std::string_view label) { write(c.IOUT, "/A3,' - GVF Profile'", label); }

Profile trace_S2(const Culvert& c) {
    const OdeSettings integrator{.err = c.TOL, .h1 = 0.05F, .hmin = 1.0E-6F};
    Profile S2;
    write_profile_head(c, "S2");
    S2[0] = write_row(c, 0, 0.95F * c.Yc);
    for (int i = 1; i <= outlet; ++i) {
        const Step step{c.x(i - 1), c.x(i)};
        S2[i] = write_row(c, i, profile_depth(c.barrel, c.barrel.bed, c.Q, S2[i - 1].Y, step, integrator));
    }
    return S2;
}

/// The depth of the S1 profile at station i, given the depth Y at the next; none if it turns critical on the way.
std::optional<real> step_upstream(const Culvert& c, int i, real Y) {
    const Bed& bed = c.barrel.bed;
    const real spare_energy = c.energy(Y) - c.energy(c.Yc);
    if (spare_energy <= energy_slope(c.barrel.at(Y), bed, c.Q) * c.DX())
        return std::nullopt;

    const OdeSettings integrator{.err = c.TOL, .h1 = -1, .hmin = 1.0E-6F, .nfirst = true};
    const auto slope = slope_of_profile(c.barrel, bed, c.Q, Y);
    const OdeOutcome outcome = try_odesol({&Y, 1}, c.x(i + 1), c.x(i), integrator, as_system(slope));
    // Just under the crown friction lessens as the depth falls, so the test above can miss the critical depth.
    if (!outcome.arrived() && spare_energy <= bed.So * c.DX())
        return std::nullopt;
    stop_unless_arrived(outcome);
    return Y;
}

/// Fills S1 upstream from the station `start` until the depth is nearly critical, and returns the last station.
int trace_S1(const Culvert& c, int start, real Y, Profile& S1) {
    write_profile_head(c, "S1");
    S1[start] = write_row(c, start, Y);
    for (int i = start - 1; i >= 0; --i) {
        const std::optional<real> depth = step_upstream(c, i, S1[i + 1].Y);
        S1[i] = depth ? write_row(c, i, *depth) : Station{c.Yc, c.momentum(c.Yc)};
        if (!depth || *depth < (1.15F + c.barrel.bed.So) * c.Yc)
            return i;
    }
    return 0;
}

/// The depth, or head above the crown, that has the momentum of the supercritical depth Ye.
real conjugate_depth(const Culvert& c, real Ye) {
    const real M = c.momentum(Ye);
    const SecantOptions options{.what = "the conjugate depth",
                                .tolerance = 1.0E-6F,
                                .limit = 30,
                                .increment = {.relative = 0.01},
                                .adjust = [](real /*Y*/, real d) { return std::isfinite(d) ? d : 0; }};
    const auto shortfall = [&](real Y) { return M - c.momentum(Y); };
    real Yj = 2 * c.Yc - Ye;
    const Iteration outcome = alternating_secant(Yj, shortfall, options);
    if (!outcome.settled)
        say(" Did not converge for conj. Y", outcome.correction, Yj);
    return Yj;
}

// ---- The cases ----

void report_downstream_control(const Culvert& c) {
    write(c.IOUT,
          "' Effects extend to entrance so downstream control occurs.'/' Change specifications.'/"
          "' H1=',F7.2,' H2=',F7.2,' Q=',F8.2",
          c.H1, c.H2, c.Q);
}

void report_case_I(const Culvert& c, real Ye, real Yj) {
    write(c.IOUT,
          "' Case I occurs with S2-GVF thru entire length of culvert'/"
          "' H1 =',F8.2,' H2 =',F8.2,' Q =',F8.2,' Yc =',F8.2,' Depth at end =',F8.2/' Conjugate depth =',F8.2",
          c.H1, c.H2, c.Q, c.Yc, Ye, Yj);
    if (c.H2 >= Yj)
        write(c.IOUT, "' Roller exists at end of culvert with height =',F8.2", Yj - Ye);
}

/// The jump stands where the momentum of S1, which is known from the station `end` on, overtakes that of S2.
void report_jump(const Culvert& c, std::string_view label, const Profile& S2, const Profile& S1, int end) {
    const auto excess = [&](int i) { return S1[i].M - S2[i].M; };
    if (end == 0 && excess(0) > 0)
        return report_downstream_control(c);

    int i = end;
    while (i < outlet && excess(i) <= 0)
        ++i;
    const int k = std::max(i - 1, end);
    const real f = k < i && excess(i) > 0 ? excess(k) / (excess(k) - excess(i)) : 1;
    write(c.IOUT,
          "' Case ',A3,' Jump occurs within culvert: Q =',F8.2,' Yc =',F7.2/"
          "' Depth upst. jump=',F6.2,' Depth downst. jump =',F6.2,' Jump position x=',F7.1",
          label, c.Q, c.Yc, std::lerp(S2[k].Y, S2[i].Y, f), std::lerp(S1[k].Y, S1[i].Y, f),
          std::lerp(c.x(k), c.x(i), f));
}

/// Case II: the outlet is not drowned.
void locate_jump_above_open_outlet(const Culvert& c, const Profile& S2) {
    Profile S1;
    const int end = trace_S1(c, outlet, c.H2, S1);
    report_jump(c, "II ", S2, S1, end);
}

/// Case III: the last Lf of the barrel is full, and the S1 profile starts where the grade line meets the crown.
void locate_jump_above_full_part(const Culvert& c, const Profile& S2, real Lf) {
    const real D = c.barrel.D();
    const int start = static_cast<int>(whole_part(outlet + 0.1F - Lf / c.DX()));
    Profile S1;
    const int end = trace_S1(c, start, 0.98F * D, S1);
    S1[start].Y = D;
    for (int i = start + 1; i <= outlet; ++i)
        S1[i] = {D, c.full_momentum(i)};
    report_jump(c, "III", S2, S1, end);
}

/// Case IV: a jump between station i and the outlet can fill the barrel. False if the tailwater pushes it further.
bool locate_filling_jump(const Culvert& c, const Profile& S2, int i, real Lf) {
    const real D = c.barrel.D();
    const real L = c.barrel.L;
    const real x4 = c.x(i) + c.DX() * (c.momentum(D) - S2[i].M) / (S2[i + 1].M - S2[i].M);
    write(c.IOUT, "' Start of Case IV at x =',F8.2,' (from end=',F8.2,') Downstr. H2 required=',F8.2", //
          x4, L - x4, c.head_slope() * (L - x4) + D);
    if (L - Lf < x4) {
        write(c.IOUT, "' Did not find location where Mu=Mt+AtPh'");
        return false;
    }

    int j = i + 1;
    while (j < outlet && (c.full_head(j) < D || c.full_momentum(j) < S2[j].M))
        ++j;
    write(c.IOUT,
          "' Case IV, H. Jump causes pipe flow downstream from x=',F8.2/"
          "' The pressure head on top of culvert=',F8.2,' Mom=',F10.1",
          c.x(j), c.full_head(j) - D, S2[j].M);
    return true;
}

void classify_drowned_outlet(const Culvert& c, const Profile& S2) {
    const Barrel& barrel = c.barrel;
    const real Lf = (c.H2 - barrel.D()) / c.head_slope();
    if (c.head_slope() <= 0 || Lf >= barrel.L) {
        const real entrance_drop = (1 + barrel.Ke) * barrel.circle.full().velocity_head(c.Q, barrel.g());
        write(c.IOUT,
              "' Case V - Downstream H2 causes depth at entrance of',F9.2/' Flow is downstream controlled.'",
              c.full_head(0) + entrance_drop);
        return;
    }

    int i = outlet; // becomes the last station at which a jump leaves a free surface
    while (i >= 0 && S2[i].M >= c.momentum(barrel.D()))
        --i;
    if (i < 0)
        return report_downstream_control(c);

    if (i == outlet)
        write(c.IOUT, "' Case III - Culvert full at downstr. end for a distance of',F8.2", Lf);
    if (i == outlet || !locate_filling_jump(c, S2, i, Lf))
        locate_jump_above_full_part(c, S2, Lf);
}

void classify(const Culvert& c) {
    const bool steep = energy_slope(c.barrel.at(c.Yc), c.barrel.bed, c.Q) > 0;
    if (!steep)
        return report_downstream_control(c);

    const Profile S2 = trace_S2(c);
    const real Ye = S2[outlet].Y;
    const real Yj = conjugate_depth(c, Ye);
    if (c.H2 <= Yj)
        return report_case_I(c, Ye, Yj);

    if (Yj > c.barrel.D())
        write(c.IOUT, "' Conjugate depth at end is above top of culvert',F8.2", Yj);
    if (c.H2 <= c.barrel.D())
        locate_jump_above_open_outlet(c, S2);
    else
        classify_drowned_outlet(c, S2);
}

} // namespace

void culvcase_main() {
    Culvert c = ask_data();
    if (c.Q == 0)
        find_discharge(c);
    else
        find_headwater(c);
    write(c.IOUT,
          "' Q=',F8.2,', Yc=',F8.3,', H1=',F8.3,', H2=',F8.3/' D=',F7.1,', L=',F8.0,', n=',F8.4,', So=',F8.6", c.Q,
          c.Yc, c.H1, c.H2, c.barrel.D(), c.barrel.L, c.barrel.bed.n, c.barrel.bed.So);
    classify(c);
    stop();
}

} // namespace thalweg
