// The true profile of steady, gradually varied flow in a prismatic trapezoidal channel, in double precision and
// apart from everything that the programs use: x(Y) by an adaptive quadrature of dx/dY, and Y(x) by inverting it.
//
// dx/dY = (1 - Fr²)/(So - Sf) is regular at the critical depth, where it is 0, and has a pole at the normal depth,
// where x runs off like a logarithm. So x(Y) is the well-behaved function of the two. In a taper dx/dY depends on
// x as well, so that profile is marched instead, by an adaptive Runge-Kutta method.
#pragma once

#include <optional>
#include <vector>

namespace thalweg::sweep {

/// A trapezoid of bottom width b and side slope m (0 for a rectangle) and its flow.
struct Channel {
    double b = 0;
    double m = 0;
    double n = 0;  ///< Manning's n
    double So = 0; ///< bed slope, positive where the bed falls downstream
    double Q = 0;
    double g = 0;
    double CM = 0;     ///< the factor of Manning's formula
    bool wide = false; ///< the hydraulic radius taken as the depth, for the closed forms that check the rest

    double area(double Y) const { return (b + m * Y) * Y; }
    double top_width(double Y) const;
    double perimeter(double Y) const;

    /// Sf = (n Q/CM)² (P/A)^(4/3)/A²
    double friction_slope(double Y) const;

    /// Fr² = Q² T/(g A³)
    double froude_squared(double Y) const;

    /// dx/dY = (1 - Fr²)/(So - Sf)
    double dx_dY(double Y) const;
};

double critical_depth(const Channel& channel);

/// The depth at which Sf = So; none on a bed that is flat or adverse.
std::optional<double> normal_depth(const Channel& channel);

/// x(Y2) - x(Y1): the distance along the profile between two depths on the same side of the normal depth.
double distance(const Channel& channel, double Y1, double Y2);

/// The depth towards which a profile from Y0 goes when it is marched the way of `step`: the critical depth, the
/// normal depth, which it never reaches, or 0 or infinity.
double depth_approached(const Channel& channel, double Y0, double step);

/// A profile through (x0, Y0), marched towards the depth it approaches. Stations are asked for in the order of the
/// march, each from the one before, so that every quadrature is short.
class Profile {
public:
    Profile(const Channel& channel, double x0, double Y0, double step);

    /// Where the flow turns critical; none if the profile goes on without end.
    std::optional<double> critical_station() const { return critical_station_; }

    /// The depth at station x; none beyond the critical station, or behind the last station asked for.
    std::optional<double> depth_at(double x);

private:
    Channel channel_;
    double direction_; ///< +1 or -1: the way of the march in x
    double limit_;     ///< the depth approached
    std::optional<double> critical_station_;
    double x_; ///< the last station found, and its depth
    double Y_;
};

/// A trapezoid whose bottom width and side slope change linearly with x, from b1, m1 at x = 0 by (b2 - b1)/L and
/// (m2 - m1)/L for each unit of x: b = b1 + (b2 - b1) x/L.
struct Taper {
    Channel flow; ///< n, So, Q, g and CM; its b and m are set at each station
    double b1 = 0, m1 = 0, b2 = 0, m2 = 0, L = 1;

    Channel at(double x) const;

    /// dY/dx = (So - Sf + Q² (∂A/∂x at constant Y)/(g A³))/(1 - Fr²)
    double dY_dx(double x, double Y) const;
};

/// A profile in a taper, marched from (x0, Y0) by an adaptive Runge-Kutta method in double precision: in x while
/// the flow is clear of critical, and in Y next to it, where dx/dY is regular and the critical station is found.
class TaperProfile {
public:
    /// Marches no farther than `reach` from x0.
    TaperProfile(const Taper& taper, double x0, double Y0, double step, double reach);

    std::optional<double> critical_station() const { return critical_station_; }

    /// The depth at station x; none beyond the critical station or the reach, or if the march failed.
    std::optional<double> depth_at(double x) const;

    /// Whether the march went as it must: monotone in x next to the critical depth.
    bool sound() const { return sound_; }

private:
    struct Point {
        double x;
        double Y;
        bool in_depth; ///< the step after it is taken in Y
    };
    Taper taper_;
    double direction_;
    std::vector<Point> points_;
    std::optional<double> critical_station_;
    bool sound_ = true;
};

} // namespace thalweg::sweep
