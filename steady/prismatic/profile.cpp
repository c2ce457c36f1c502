/*
 * Turns a list of channel data into a gradually varied flow profile. ProfileData reads the items,
 * settles the units and refuses values out of range. PrismaticProfile copies what it needs and
 * works out at construction where the flow turns critical. An integrator then asks operator() for
 * dY/dx, while trace marches from YB and derives each row from the depth. rk4_step has no error
 * control, so it tests its own result against dx/dY.
 */
#include "steady/prismatic/profile.hpp"

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/profile_depth.hpp"
#include "numlib/leap_test.hpp"

#include <limits>

namespace thalweg {

void ProfileData::read_in_feet() {
    read(keyboard, IOUT, TOL, DELX, YB, Q, FN, SO, B, FM, XBEG, XEND);
    // The list holds no g, and check tests units.g, so the units must be set first.
    units = fixed_ES;
    check();
}

void ProfileData::ask_with_gravity(std::string_view prompt) {
    ask_with_any_tolerance(prompt);
    require_positive("TOL", TOL);
}

void ProfileData::ask_with_any_tolerance(std::string_view prompt) {
    ask(prompt, IOUT, TOL, DELX, YB, Q, FN, SO, B, FM, XBEG, XEND, units.g);
    // units.g holds the bare answer until here, where the whole unit system is derived from it.
    units = units_from_gravity(units.g);
    check_channel({.g = prompt.substr(prompt.size() - 1)});
}

void ProfileData::check() const {
    check_channel({});
    require_positive("TOL", TOL);
}

void ProfileData::check_channel(const ItemNames& names) const {
    require_positive(names.g, units.g);
    require_not_negative(names.FN, FN);
    require_section(names.B, names.FM, Trapezoid{B, FM});
    require_depth(names.YB, Trapezoid{B, FM}.at(YB));
}

PrismaticProfile::PrismaticProfile(const ProfileData& data)
    : section_{data.B, data.FM}, bed_{data.FN, data.SO, data.units}, Q_(data.Q), YB_(data.YB),
      regime_(section_.at(YB_), Q_, data.units.g), way_(data.DELX < 0 ? -1.0F : 1.0F) {
    // Set in the body because the search already needs section_, bed_, Q_ and regime_.
    turns_critical_at_ = critical_station(data.XBEG, YB_, data.DELX);
}

real PrismaticProfile::operator()(real x, real Y) const {
    // The factor way_ makes "beyond" positive in both directions: marching upstream past a station
    // at 400, x = 390 gives (390 - 400) * -1 = 10, so no slope.
    if (turns_critical_at_ && (static_cast<double>(x) - *turns_critical_at_) * static_cast<double>(way_) > 0)
        return std::numeric_limits<real>::quiet_NaN();
    return slope(Y);
}

std::optional<double> PrismaticProfile::critical_station(real x, real Y_start, real step) const {
    const real Yc = critical_depth_by_halving(section_, Q_, bed_.units.g, YB_);
    // A hair short of it, on the side of the start, dx/dY is still finite; what lies beyond adds next to nothing.
    const real near_critical = Yc + (Y_start - Yc) * 1.0E-4F;
    // Uses slope, not operator(), so the search does not depend on the station it is to find.
    const auto f = [&](real /*x*/, real Y) { return slope(Y); };
    // Where the normal depth lies between, the slope has another sign on either side of it: the profile runs
    // towards the normal depth and never turns critical.
    const real f_start = f(x, Y_start);
    const real f_critical = f(x, near_critical);
    // Written as a negation so that a NaN slope also yields no station.
    if (!(f_start * f_critical > 0))
        return std::nullopt;
    const InverseDistance reach =
        distance_over_y(x, Y_start, f_start, near_critical, f_critical, goes_on_accuracy, f);
    if (!reach.settled || !(reach.distance * static_cast<double>(step) > 0))
        return std::nullopt;
    return static_cast<double>(x) + reach.distance;
}

void PrismaticProfile::warn_of_critical_start() const {
    thalweg::warn_of_critical_start("YB", section_.at(YB_), Q_, bed_.units.g);
}

real PrismaticProfile::rk4_step(real x, real h, real Y) const {
    const real Y_start = Y;
    rk4_step_scalar(x, h, Y, *this);
    if (!regime_.admits(section_.at(Y), Q_) || !reaches_as_far_as_inverse(h, Y_start, Y))
        refuse("the profile does not reach x = ", x + h, ": the flow turns critical, or the step is too long");
    return Y;
}

bool PrismaticProfile::reaches_as_far_as_inverse(real h, real Y_start, real Y_end) const {
    const real slope_start = (*this)(0, Y_start);
    const auto distance_from_critical = [&](real Y) {
        return std::abs(1 - section_.at(Y).froude_squared(Q_, bed_.units.g));
    };
    // With squared Froude numbers going from 0.5 to 0.8 the distance shrinks from 0.5 to 0.2, and
    // the step is tested; from 0.5 to 0.3 it passes.
    if (!(distance_from_critical(Y_end) < distance_from_critical(Y_start)))
        return true;
    const auto slope = [&](real x, real Y) { return (*this)(x, Y); };
    return thalweg::reaches_as_far_as_inverse({0, h, Y_start, slope_start, Y_end}, {0, leap_allowance}, slope) ||
           goes_on_for(h, Y_start);
}

bool PrismaticProfile::goes_on_for(real h, real Y_start) const {
    const std::optional<double> station = critical_station(0, Y_start, h);
    // Starting from x = 0, the station is itself the signed distance: h = -50 with a station at
    // -30 fails.
    return !station || std::abs(*station) >= std::abs(static_cast<double>(h));
}

void PrismaticProfile::trace(const Steps& steps, const Stepper& advance, Callback<void(const Station&)> row) const {
    march(steps, YB_, advance, [&](real x, real Y) {
        const FlowArea water = section_.at(Y);
        regime_.confirm(x, water, Q_);
        row({x, Y, water.specific_energy(Q_, bed_.units.g), water.momentum(Q_, bed_.units.g), water.Mp});
    });
}

} // namespace thalweg
