#include "steady/natural/river.hpp"

#include "hydraulics/varied_flow.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

#include <algorithm>
#include <utility>

namespace thalweg {
namespace {

/// The search for a depth looks at Y and this much lower.
constexpr real probe = 0.01F;

const RiverData& checked(const RiverData& data) {
    require_at_least("NSTAT", data.NSTAT, 2);
    require_positive("TOL", data.TOL);
    require(data.DELX < 0, "DELX must be negative, since the profile is computed upstream, but is ", data.DELX);
    require(data.YB > probe, "YB must be above ", probe, ", but is ", data.YB);
    return data;
}

} // namespace

constexpr real near_station = 0.01F; // of the way from one station to the next

real Reach::fraction(real x) const {
    const real r = (x - current.x) / (next.x - current.x);
    return r > 1 - near_station ? 1 : r < near_station ? 0 : r;
}

std::array<real, 2> Reach::snaps() const {
    const real near_current = std::lerp(current.x, next.x, near_station);
    const real near_next = std::lerp(current.x, next.x, 1 - near_station);
    return {std::min(near_current, near_next), std::max(near_current, near_next)};
}

Roughness Reach::roughness(real x) const {
    const auto mix = [&](real Roughness::*n) { return std::lerp(current.n.*n, next.n.*n, fraction(x)); };
    return {mix(&Roughness::main), mix(&Roughness::left), mix(&Roughness::right)};
}

MainChannel Reach::interpolate_section(real x, real Y, real near) const {
    return between(current.at(Y, near), next.at(Y, near), fraction(x));
}

River::River(const RiverData& data, StationReader read_station)
    : data_(checked(data)), units_(data.units()), steps_(Course{data.XBEG, data.XEND, data.DELX}),
      slack_(-station_slack * data.DELX),
      read_station_(std::move(read_station)), reach_{read_station_(1), read_station_(2)}, x_(data.XBEG),
      Y_(data.YB) {
    check_reach();
    while (has_station_above(x_ + slack_))
        enter_next_reach();

    channel_ = reach_.interpolate_section(x_, Y_, Y_);
    check_share(x_, Y_);
    E_ = specific_energy(Y_, channel_);
    subcritical_ = E_ > specific_energy(Y_ - probe, reach_.interpolate_section(x_, Y_ - probe, Y_));
}

void River::check_reach() const {
    require(reach_.next.x < reach_.current.x, "the positions XSTA must decrease, but station ", count_, " at ",
            reach_.next.x, " follows one at ", reach_.current.x);
}

void River::enter_next_reach() {
    reach_ = {reach_.next, read_station_(++count_)};
    check_reach();
}

real River::specific_energy(real Y, const MainChannel& channel) const {
    return FlowArea{.Y = Y, .A = channel.Ae}.specific_energy(data_.Q, units_.g);
}

/// Finds the depth with the specific energy E, on the side of the critical depth where the profile started. The
/// trial of an integrator may ask for an energy that has none: then the last depth stays.
bool River::find_depth(real x, real E) {
    real Y = Y_;
    MainChannel channel;
    real F1 = 0, F2 = 0; // at Y and at Y - probe, in the last pass
    const auto F = [&](real depth) {
        channel = reach_.interpolate_section(x, depth, Y);
        F1 = std::exchange(F2, E - specific_energy(depth, channel));
        return F2;
    };
    const Iteration search =
        secant(Y, F, {.limit = 10, .role = Role::trial, .increment = {.absolute = -static_cast<double>(probe)}});

    if (!search.settled || Y <= probe || (F1 < F2) != subcritical_) {
        if (std::isfinite(search.correction))
            failed_search_ = {search.correction, E};
        return false;
    }
    check_share(x, Y);
    Y_ = Y;
    channel_ = channel;
    return true;
}

/// Above the highest level of a survey the share of the main channel is extrapolated from the top two, and some way
/// above it that leaves (0, 1]. The station to blame is one that counts at x and whose own share has left it. The
/// share is linear in the depth along that line, so the depth where it reaches 0 (or 1) follows from two values.
void River::check_share(real x, real Y) const {
    const auto within = [](real share) { return share > 0 && share <= 1; };
    const real f = reach_.fraction(x);
    const real share = reach_.interpolate_section(x, Y, Y).share;
    if (within(share))
        return;
    const bool current_to_blame = f < 1 && !within(reach_.current.at(Y, Y).share);
    const real bound = share <= 0 ? 0 : 1;
    const real lower = Y / 2; // any depth will do on a straight line
    const real growth = (share - reach_.interpolate_section(x, lower, Y).share) / (Y - lower);
    const real reached_at = Y - (share - bound) / growth;
    const std::string where =
        std::isfinite(reached_at)
            ? sentence({", for extrapolated from the top two levels it ", bound == 0 ? "falls to 0" : "rises to 1",
                        " at the depth ", reached_at})
            : std::string{};
    refuse("the depth ", Y, " lies above the survey of station ", current_to_blame ? count_ - 1 : count_,
           ": there the main channel's share of the discharge, Qm/Qt, comes out at ", share, where);
}

/// dE/dx, with the friction of the main channel as it carries its share of the discharge.
real River::slope(real x, real E) {
    if (!find_depth(x, E))
        return undefined;
    const Bed bed{reach_.roughness(x).main, reach_.bed_slope(), units_};
    return energy_slope({.A = channel_.A, .P = channel_.P}, bed, channel_.share * data_.Q);
}

/// The integrator must not step across a jump of the section values: it can miss it and lose its accuracy.
void River::advance_to(real x) {
    split_step({x_, x}, reach_.snaps(), [this](real /*from*/, real to) { integrate_to(to); });
}

void River::integrate_to(real x) {
    const auto dEdx = [this](real at, real E) { return slope(at, E); };
    failed_search_.reset();
    const OdeOutcome outcome =
        try_odesol({&E_, 1}, x_, x, {.err = data_.TOL, .h1 = -0.1F, .hmin = 1.0E-4F}, as_system(dEdx));
    if (!outcome.arrived())
        report_failed_search();
    stop_unless_arrived(outcome);
    x_ = x;
}

void River::report_failed_search() const {
    if (failed_search_) {
        write(screen, "' Failed to converge, DIF=',E10.4,' YY=',3E10.4", failed_search_->correction, Y_,
              failed_search_->E, square(data_.Q) / (2 * units_.g));
    }
}

RiverRow River::present_row() const {
    return {x_, Y_, E_, channel_, channel_.share * data_.Q / channel_.A, reach_.bed_slope(), reach_.roughness(x_)};
}

void River::trace(Callback<void(const RiverRow&)> row) {
    RiverRow first = present_row();
    first.n = reach_.current.n;
    row(first);

    for (const auto [x1, x2] : steps_) {
        // The bed slope jumps at a station, so no integration may run across one.
        while (has_station_above(x2 + slack_)) {
            advance_to(std::min(reach_.next.x, x_));
            enter_next_reach();
        }
        advance_to(x2);
        if (!find_depth(x_, E_)) {
            report_failed_search();
            refuse("the profile does not reach x = ", x2, ": the flow turns critical");
        }
        row(present_row());
        if (has_station_above(x2 - slack_))
            enter_next_reach();
    }
}

} // namespace thalweg
