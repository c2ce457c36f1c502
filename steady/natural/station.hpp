// A surveyed station of a natural channel: its record, and what the profile needs of its section.
#pragma once

#include "numlib/callback.hpp"
#include "sections/irregular/survey.hpp"

namespace thalweg {

/// Manning's n of the main channel and the two overbanks.
struct Roughness {
    real main = 0;
    real left = 0;
    real right = 0;
};

/// The head of a station record. It is kept from one record to the next, so that a slash repeats its items.
struct StationHead {
    int ISTA = 0;  ///< number of the station
    int NP = 0;    ///< number of its points
    real XSTA = 0; ///< position along the channel
    Roughness n{};
    real XL = 0; ///< left bank of the main channel
    real XR = 0; ///< right bank
    bool LIN = true;
};

/// Checks the head of a record, which must be that of the station `expected`, and reads the points that follow it.
LevelTable build_section_table(const StationHead& head, int expected);

/// A section at one depth. Where it is not divided, all of it is the main channel.
struct MainChannel {
    real A = 0;
    real P = 0;
    real share = 1; ///< Qm/Qt, its share of the discharge
    real Ae = 0;    ///< the whole area over sqrt(alpha), so that the velocity head is Q²/(2g Ae²)
};

/// The values at the fraction f of the way from `a` to `b`.
MainChannel between(const MainChannel& a, const MainChannel& b, real f);

struct Station {
    real x;
    Roughness n;
    LevelTable table;
    std::array<MainChannel, LevelTable::level_count> main_channel{};

    /// The values at the depth Y, along the straight lines of the table's interval that holds the depth `near`.
    MainChannel at(real Y, real near) const;
};

/// The specific energy Y + alpha h as a station's table shows it, with h the mean velocity head over the area A.
/// It is 0 at the levels that are far too low for the discharge.
real tabulated_energy(real Y, real A, real alpha, real Q, real g);

/// Calls write_to(unit) for each unit that the code IOTAB stands for, and lets the user read the screen.
void show_table(int IOTAB, Callback<void(int)> write_to);

} // namespace thalweg
