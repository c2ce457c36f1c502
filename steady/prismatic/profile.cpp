#include "steady/prismatic/profile.hpp"

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/profile_depth.hpp"
#include "numlib/leap_test.hpp"

namespace thalweg {

void ProfileData::read_in_feet() {
    read(keyboard, IOUT, TOL, DELX, YB, Q, FN, SO, B, FM, XBEG, XEND);
    units = fixed_ES;
    check();
}

void ProfileData::ask_with_gravity(std::string_view prompt) {
    ask_with_any_tolerance(prompt);
    require_positive("TOL", TOL);
}

void ProfileData::ask_with_any_tolerance(std::string_view prompt) {
    ask(prompt, IOUT, TOL, DELX, YB, Q, FN, SO, B, FM, XBEG, XEND, units.g);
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
      regime_(section_.at(YB_), Q_, data.units.g) {}

real PrismaticProfile::operator()(real /*x*/, real Y) const { return regime_.slope(section_.at(Y), bed_, Q_); }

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
    if (!(distance_from_critical(Y_end) < distance_from_critical(Y_start)))
        return true;
    const auto slope = [&](real x, real Y) { return (*this)(x, Y); };
    return thalweg::reaches_as_far_as_inverse({0, h, Y_start, slope_start, Y_end}, {0, leap_allowance}, slope);
}

void PrismaticProfile::trace(const Steps& steps, const Stepper& advance, Callback<void(const Station&)> row) const {
    march(steps, YB_, advance, [&](real x, real Y) {
        const FlowArea water = section_.at(Y);
        regime_.confirm(x, water, Q_);
        row({x, Y, water.specific_energy(Q_, bed_.units.g), water.momentum(Q_, bed_.units.g), water.Mp});
    });
}

} // namespace thalweg
