// Random profile problems for the sweep: a channel, a regime, a start and a way of stepping, typed as a user
// would type them. Each problem follows from its seed alone.
#pragma once

#include "bench/profile_programs.hpp"
#include "bench/profile_truth.hpp"

#include <cstdint>

namespace thalweg::sweep {

enum class Kind {
    near_critical, ///< the last row just beyond or just short of the station where the profile turns critical
    sound,         ///< a profile that ends well short of it, or never reaches it
};

struct Case {
    const ProgramSpec* program = nullptr;
    Kind kind = Kind::sound;
    std::string regime;   ///< M1 ... S3, A2, H2
    bool forward = false; ///< the march goes the way x grows (for DEPTHSTP, the way the depth grows)
    bool english = true;
    double CM = 0;
    Items items;

    /// The channel as the program holds it, in double precision; for TAPERPRO, its section at x = 0.
    Channel channel() const;

    /// TAPERPRO's channel.
    Taper taper() const;

    /// A first problem of the same run, for the programs that solve several: sound, and solved before this one.
    std::string first_problem{};
    std::size_t first_rows = 0;

    std::string input() const;
};

/// A problem of this kind for the program; none if the seed gives nothing that the program's fields can show.
std::optional<Case> make_case(const ProgramSpec& program, Kind kind, std::uint64_t seed);

} // namespace thalweg::sweep
