// One channel of a network: its data, its profile, and the equations at its two ends.
#pragma once

#include "hydraulics/profile_depth.hpp"
#include "platform/console.hpp"

namespace thalweg {

inline constexpr int most_channels = 12;

/// The codes for the downstream end of a channel that all network programs know.
inline constexpr int ends_at_gate = 1;
inline constexpr int ends_critical = 2;

/// Said if the solve from the guesses ends on a failure.
inline constexpr std::string_view poor_network_guesses =
    "the guesses lead nowhere: a profile from them most likely turns critical in a channel. Try discharges nearer "
    "the answer or deeper Yd";

/// The state of one channel.
struct ChannelFlow {
    real Q = 0;
    real Yu = 0; ///< depth at the upstream end, x = 0
    real Yd = 0; ///< depth at the downstream end, x = L + L2
};

/// The record that follows the channels in a data file.
struct NetworkSettings {
    real TOL = 0; ///< accuracy of the integrator
    real ERR = 0; ///< tolerance of the Newton iteration
    real H = 0;   ///< reservoir level above the bed at the entrance of channel 1
    UnitSystem units{};

    static NetworkSettings read();
};

/// Prismatic over the length L, and then a transition of length L2.
struct Channel {
    int number = 0;
    Section section; ///< of the prismatic part
    Bed bed;
    real L = 0;
    real L2 = 0;
    real dz = 0;  ///< rise of its bed at a junction, above that of the junction's first channel
    real db = 0;  ///< change of width over the transition
    real dm = 0;  ///< change of side slope over it
    real K = 0;   ///< loss coefficient of its entrance, and of its gate
    real Ydn = 0; ///< depth of the jet below its gate, or the given depth at its end
    int Ty = 0;   ///< downstream type
    OdeSettings integrator{};

    /// Takes the section type, b, m, n, So and L, with which every description of a channel begins.
    void take_prismatic_part(ListReader& list);

    /// Takes those, and then L2, dz, db, dm, K, Ydn and Ty.
    void take_all(ListReader& list);

    /// Checks the data and completes them; `hmin` is the smallest step of the integrator.
    void prepare(const NetworkSettings& settings, real hmin);

    /// An item of this channel, as a refusal names it.
    std::string item(std::string_view name) const { return sentence({name, " of channel ", number}); }

    void check_Ydn() const;
    /// Checks the guesses of Q and Yu, and of Yd where the channel has a Yd of its own.
    void check_guess(const ChannelFlow& flow, bool with_Yd = true) const;

    /// Warns if the solution is a root of the equations that no flow can have.
    void check_solution(const ChannelFlow& flow) const;

    real length() const { return L + L2; }
    Section section_at(real x) const;
    Section end_section() const;

    /// The depth at `way.to` of the profile that has the depth Y at `way.from`.
    real carry(real Q, real Y, Step way) const;

    /// The same for the slope dY/dx of a part of the channel, from the trial step h1 of its integrator.
    real integrate(real Q, real Y, Step way, SlopeXY slope) const;

    /// The depth at the downstream end from which a profile starts. None can start at the critical depth itself.
    real start_depth(const ChannelFlow& flow, real lift = 1.1F) const {
        return Ty == ends_critical ? lift * flow.Yd : flow.Yd;
    }

    /// Yu less the depth that the profile from the downstream end brings there.
    real profile_residual(const ChannelFlow& flow, real lift = 1.1F) const {
        return flow.Yu - carry(flow.Q, start_depth(flow, lift), {length(), 0});
    }

    /// The head above its bed that the channel needs at its entrance, the loss included.
    real entrance_head(const ChannelFlow& flow) const {
        return section.at(flow.Yu).reservoir_level(flow.Q, bed.units.g, K);
    }

    /// The specific energy at its downstream end.
    real end_energy(const ChannelFlow& flow) const {
        return end_section().at(flow.Yd).specific_energy(flow.Q, bed.units.g);
    }

    /// The condition at its downstream end: a gate, critical flow, or else the depth Ydn.
    real outlet_residual(const ChannelFlow& flow) const;

    /// The size of the terms of that condition: A³ where the flow turns critical, else `head`.
    real outlet_size(const ChannelFlow& flow, real head) const;
};

/// Judges a settled root of the equations of a network, whose channels have these flows: no flow has it where a
/// discharge is 0 or a depth Yu not above 0, or where an equation misses by 5 % of the size of its terms. A
/// negative discharge is left to `check_solution`, which names it. Then it warns, and the run ends with exit
/// code 1. False then.
bool judge_network_root(std::span<const ChannelFlow> flows, std::span<const real> F, std::span<const real> sizes);

/// Channels 1 to `count`, each with all thirteen items.
std::vector<Channel> take_channels(ListReader& list, int count);

/// The flow in channel i (from 0) of `count`, where X holds all the Q, then all the Yu, then all the Yd.
inline ChannelFlow flow_in(std::span<const real> X, std::size_t count, std::size_t i) {
    return {X[i], X[count + i], X[2 * count + i]};
}

/// The title, and the column heads between two rules of `width` characters.
void write_table_head(std::size_t count, std::string_view subject, std::string_view heads, std::size_t width);

} // namespace thalweg
