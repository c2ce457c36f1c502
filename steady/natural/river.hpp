// Gradually varied flow through the surveyed stations of a natural channel, computed upstream.
//
// What is integrated is the specific energy, dE/dx = S0 - Sf, which needs no derivative of the section. The depth
// is found from E wherever the friction slope is wanted.
#pragma once

#include "hydraulics/march.hpp"
#include "hydraulics/unit_system.hpp"
#include "steady/natural/station.hpp"

#include <optional>
#include <string>

namespace thalweg {

/// The items of the prompts.
struct RiverData {
    std::string UNIT{}; ///< "SI" or "si" for metres; anything else for feet
    int IOUT = 0;       ///< unit of the profile
    int IOTAB = 0;      ///< where the tables of the stations go
    int NSTAT = 0;      ///< number of stations
    real TOL = 0;       ///< accuracy of the integrator
    real DELX = 0;      ///< output step, negative
    real YB = 0;        ///< depth at XBEG
    real Q = 0;
    real XBEG = 0;
    real XEND = 0;

    UnitSystem units() const { return UNIT.starts_with("SI") || UNIT.starts_with("si") ? SI : ES; }
};

/// One row of a profile.
struct RiverRow {
    real x;
    real Y;
    real E;
    MainChannel channel;
    real V; ///< velocity in the main channel
    real S0;
    Roughness n;
};

/// The channel between two neighbouring stations.
struct Reach {
    Station current;
    Station next; ///< the one upstream

    real bed_slope() const { return (next.table.zmin() - current.table.zmin()) / (current.x - next.x); }
    Roughness roughness(real x) const;

    /// The blend of the two stations' values at the depth Y; `near` is as for a station.
    MainChannel interpolate_section(real x, real Y, real near) const;

    /// How far x lies from the current station towards the next, from 0 to 1. Close to either, it holds alone.
    real fraction(real x) const;

    /// The two places, in increasing order, where that closeness begins: the section values jump there.
    std::array<real, 2> snaps() const;
};

class River {
public:
    /// Reads the record of the station with the given number, and writes its table.
    using StationReader = std::function<Station(int)>;

    /// Checks the data and reads the stations up to the reach in which the profile starts.
    River(const RiverData& data, StationReader read_station);

    /// Marches to XEND, reading the further stations as it meets them.
    void trace(Callback<void(const RiverRow&)> row);

private:
    /// Where a search for the depth gave up.
    struct FailedSearch {
        real correction;
        real E;
    };

    bool has_station_above(real x) const { return count_ < data_.NSTAT && reach_.next.x > x; }
    void check_reach() const;
    void enter_next_reach();

    real specific_energy(real Y, const MainChannel& channel) const;
    bool find_depth(real x, real E);
    void check_share(real x, real Y) const;
    real slope(real x, real E);
    void advance_to(real x);
    void integrate_to(real x);
    void report_failed_search() const;
    RiverRow present_row() const;

    RiverData data_;
    UnitSystem units_;
    Steps steps_;
    real slack_; ///< a station this close to a row lies on it
    StationReader read_station_;
    Reach reach_;
    int count_ = 2; ///< stations read

    real x_;
    real E_ = 0;
    real Y_;                ///< the depth last found, from which the next search starts
    MainChannel channel_{}; ///< the section values that go with it
    bool subcritical_ = true;
    std::optional<FailedSearch> failed_search_{};
};

} // namespace thalweg
