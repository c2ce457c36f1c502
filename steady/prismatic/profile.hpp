// What the prismatic profile programs share: their data, and the profile that these describe.
#pragma once

#include "hydraulics/march.hpp"
#include "hydraulics/varied_flow.hpp"
#include "platform/console.hpp"

#include <optional>

namespace thalweg {

/// What a prompt calls the items that may be refused.
struct ItemNames {
    std::string_view FN = "FN";
    std::string_view B = "B";
    std::string_view FM = "FM";
    std::string_view YB = "YB";
    std::string_view g = "g";
};

/// The items of the prompts.
struct ProfileData {
    int IOUT = 0;  ///< output unit
    real TOL = 0;  ///< accuracy of the integrator
    real DELX = 0; ///< output step, negative for a profile computed upstream
    real YB = 0;   ///< depth at XBEG
    real Q = 0;
    real FN = 0; ///< Manning's n
    real SO = 0; ///< bed slope
    real B = 0;  ///< bottom width
    real FM = 0; ///< side slope
    real XBEG = 0;
    real XEND = 0;
    UnitSystem units{};

    /// Reads and checks IOUT, TOL, DELX, YB, Q, FN, SO, B, FM, XBEG, XEND, for a program that works in feet.
    void read_in_feet();

    /// The same list with g at its end, after a prompt whose last letter names it.
    void ask_with_gravity(std::string_view prompt);

    /// Likewise, but a TOL that is not above 0 is left for the integrator to refuse in its own words.
    void ask_with_any_tolerance(std::string_view prompt);

    /// The list of the Runge-Kutta programs, after a prompt: IOUT, Q, b, m, So, n, Xbeg, Xend, DX, Ybeg, g and
    /// `more`.
    template <class... More>
    void ask_channel_first(std::string_view prompt, More&... more) {
        ask(prompt, IOUT, Q, B, FM, SO, FN, XBEG, XEND, DELX, YB, units.g, more...);
        units = units_from_gravity(units.g);
        check_channel({.FN = "n", .B = "b", .FM = "m", .YB = "Ybeg"});
        require_nonzero("DX", DELX);
    }

    void check() const;
    void check_channel(const ItemNames& names) const;

    Course course(LastStep last = LastStep::whole) const { return {XBEG, XEND, DELX, last}; }

    /// |Xend - Xbeg|, with the rounding of the two ends counted in, so that it cannot cost a step.
    real length() const { return std::abs(XEND - XBEG) + rounding(); }
    real rounding() const { return std::numeric_limits<real>::epsilon() * (std::abs(XBEG) + std::abs(XEND)) / 2; }

    /// As many steps of DX as fit between Xbeg and Xend; see `whole_steps` for the allowance.
    Steps steps_that_fit(real allowance) const {
        return {XBEG, DELX, whole_steps(length(), DELX, "DX", allowance), "DX"};
    }
};

/// One row of a profile.
struct Station {
    real x;
    real Y;
    real E;  ///< specific energy
    real M;  ///< momentum function
    real Mp; ///< first moment of the flow area about the surface
};

/// Gradually varied flow in a prismatic trapezoidal channel, on the side of the critical depth where it starts.
class PrismaticProfile {
public:
    explicit PrismaticProfile(const ProfileData& data);

    /// dY/dx, as the derivative routine of an integrator. Beyond the station where the profile from XBEG turns
    /// critical it has no value, for the profile has no depth there: no integrator takes a step that ends there,
    /// whatever its own estimates say, and the march ends at that station with the integrator's failure.
    real operator()(real x, real Y) const;

    /// The depth at x + h by one classical Runge-Kutta step, with no control of its error. The run ends if the step
    /// touches the critical depth, or leaps over the station where the profile reaches it.
    real rk4_step(real x, real h, real Y) const;

    /// Warns that the profile cannot be trusted when it starts at the critical depth, where dY/dx has no finite
    /// value. `odesol` scales its error test with |h dY/dx|, so there it passes almost any first step.
    void warn_of_critical_start() const;

    /// Marches from the starting depth and hands each station to `row`.
    void trace(const Steps& steps, const Stepper& advance, Callback<void(const Station&)> row) const;

private:
    /// A sound fixed step may fall short of the distance that dx/dY gives by this fraction of itself, for its own
    /// error, which nothing controls.
    static constexpr real leap_allowance = 0.01F;

    /// Whether the step h from Y_start to Y_end reaches as far as dx/dY says. dY/dx has a pole at the critical
    /// depth, where the profile turns back and goes on no further in x; yet the four estimates of a long step can
    /// leap over that station, stay on the near side and land at a depth that the profile reaches short of x + h.
    /// dx/dY has no pole there, so its quadrature shows the leap. Only a step that brings the flow nearer critical
    /// is tested: elsewhere a long fixed step lags behind the profile, settling towards the normal depth or
    /// leaving it, by much of itself, yet no profile turns there.
    /// A step that does not is yet sound where the profile from Y_start goes on as far as h before it turns
    /// critical: a long fixed step lags behind the profile, by much of itself where it starts next to the normal
    /// depth, and only a step beyond the critical station leaps.
    bool reaches_as_far_as_inverse(real h, real Y_start, real Y_end) const;

    /// Whether the profile from Y_start goes on for h before it turns critical, by dx/dY to the critical depth.
    bool goes_on_for(real h, real Y_start) const;

    /// The relative accuracy of that distance.
    static constexpr double goes_on_accuracy = 1.0E-5;

    /// x + the distance from Y_start to a hair short of the critical depth, by dx/dY, where that lies on the way
    /// of a march by `step`; nothing where the profile heads away from the critical depth, or cannot reach it.
    std::optional<double> critical_station(real x, real Y_start, real step) const;

    /// dY/dx on the side of the start, with no regard to where the profile ends.
    real slope(real Y) const { return regime_.slope(section_.at(Y), bed_, Q_); }

    Trapezoid section_;
    Bed bed_;
    real Q_;
    real YB_;
    Regime regime_;
    /// Where the profile from XBEG turns critical, on the way of the march: it has no depth beyond.
    std::optional<double> turns_critical_at_;
    real way_; ///< +1 for a march downstream, -1 upstream
};

} // namespace thalweg
