// CHANNET: steady flow in a network of channels with junctions, gates, free falls and one hydraulic jump.
#include "hydraulics/channel_checks.hpp"
#include "numlib/iteration.hpp"
#include "steady/networks/channel.hpp"

#include <algorithm>
#include <array>

namespace thalweg {
namespace {

// Finds the steady flow in a channel network by solving its energy, continuity, profile and outlet
// equations together with Newton's method. The state X keeps given and unknown values side by
// side: active_unknowns picks the places that Newton may move, and complete_state refills the
// dependent ones before the residuals are formed. The cases in active_unknowns, count_equations,
// residuals and residual_sizes must match, and the last two must also keep the same order, because
// their entries are paired by index. Results are written before the root is judged, so they appear
// even when the iteration has not settled.
constexpr int most_junctions = 5;
constexpr int most_entries = 39;
constexpr real negligible = 1.0E-5F; // a length, or HC, below this is 0

// The further downstream types. Those below 0 end at a junction.
constexpr int lowest_type = -2;
constexpr int uniform = 0;
constexpr int ends_at_depth = 3;
// Indexed by Ty - lowest_type, so type -2 takes entry 0 and type 3 takes entry 5. A new type needs
// a label here and a wider range in check_downstream_type.
constexpr std::array type_labels{"Branch 1", "  Branch", " Uniform", "    Gate", "Critical", "Reservo."};

struct Junction {
    std::vector<int> entries; ///< the first enters; of the others, +k leaves and -k enters too
    real R = 0;               ///< discharge taken out
};

struct Jump {
    real Y1j; ///< depth before it
    real Y2j; ///< depth after it
    real xj;  ///< its position in channel 1
};

/// The state X of a network is every Q, every Yu, every Yd, and last the jump, if there is one.
struct Network {
    std::vector<Channel> channels;
    std::vector<Junction> junctions;
    NetworkSettings settings; ///< its H is HC: a reservoir level, 0, or minus the depth above a jump

    // The sign of H selects the kind of problem. Between the two limits there is neither a
    // reservoir nor a jump, and the discharge of channel 1 is simply given.
    bool has_reservoir() const { return settings.H >= negligible; }
    bool has_jump() const { return settings.H <= -negligible; }

    ChannelFlow flow(std::span<const real> X, const Channel& channel) const {
        return flow_in(X, channels.size(), channel.number - 1);
    }
    // Channel numbers count from 1 and must match the positions in channels. With three channels,
    // channel 2 has its Q at place 1, its Yu at 4 and its Yd at 7.
    std::size_t place_of_Q(const Channel& channel) const { return channel.number - 1; }
    std::size_t place_of_Yu(const Channel& channel) const { return channels.size() + place_of_Q(channel); }
    std::size_t place_of_Yd(const Channel& channel) const { return channels.size() + place_of_Yu(channel); }
    // The sign of a junction entry gives a direction and is dropped here. An entry of 0 would
    // index before the first channel, which is why read_junctions rejects it.
    const Channel& named(int entry) const { return channels[std::abs(entry) - 1]; }
    bool holds_jump(const Channel& channel) const { return has_jump() && channel.number == 1; }
};

// Valid only if the network has a jump; otherwise the last three values of X are ordinary
// discharges or depths.
Jump jump_in(std::span<const real> X) { return {X.last(3)[0], X.last(3)[1], X.last(3)[2]}; }

// For the two excluded types Yd is no unknown: uniform flow repeats Yu, and a given end depth is
// Ydn. Channels that end at a junction do have their own Yd.
bool has_own_Yd(const Channel& channel) { return channel.Ty != uniform && channel.Ty != ends_at_depth; }

// A channel that ends at a junction gets its downstream condition from the junction equations
// instead, and the remaining types have no unknown Yd to fix.
bool has_outlet_equation(const Channel& channel) {
    return channel.Ty == ends_at_gate || channel.Ty == ends_critical;
}

// ---- The data ----

void read_junctions(Network& network) {
    ListReader list(data_unit);
    int J = 0;
    int entries_in_all = 0;
    for (Junction& junction : network.junctions) {
        ++J;
        int count{};
        list.take(count);
        require_at_least(sentence({"the number of entries of junction ", J}), count, 1);
        // The running total grows inside the call, so the limit is tested before the entries of
        // this junction are stored.
        require_within("the number of entries of all junctions", entries_in_all += count, 1, most_entries);
        junction.entries.resize(count);
        list.take(junction.entries, junction.R);

        for (const int entry : junction.entries) {
            require_nonzero(sentence({"a channel number of junction ", J}), entry);
            if (std::abs(entry) > std::ssize(network.channels)) {
                write(screen, "' Error in junction data.  No cannot exceed No. of C.; @J.',2I5", entry, J);
                stop_after_failure();
            }
        }
    }
}

void check_downstream_type(const Network& network, const Channel& channel) {
    require_within(channel.item("the downstream type"), channel.Ty, lowest_type, ends_at_depth);
    // A circular section has its diameter in b, so this is a pipe that is just full at its end.
    // That depth is exempt from check_Ydn, but only for a given end depth, not at a gate.
    const bool ends_at_crown = channel.section.circular && channel.Ydn == channel.section.b;
    if (channel.Ty == ends_at_gate || (channel.Ty == ends_at_depth && !ends_at_crown))
        channel.check_Ydn();
    if (channel.Ty == uniform) {
        // A jump needs two varied profiles that meet inside channel 1, while uniform flow has one
        // constant depth.
        require(!network.holds_jump(channel), "HC below 0 asks for a jump in channel 1, but its flow is uniform");
        // Without a positive slope and roughness, Manning's formula gives no normal depth.
        require_positive(channel.item("So"), channel.bed.So);
        require_positive(channel.item("n"), channel.bed.n);
    }
}

Network read_network() {
    Network network;
    {
        // The block ends this reader before the settings are read; read_junctions later starts one
        // of its own.
        ListReader list(data_unit);
        int NJ{}, NC{};
        list.take(NJ, NC);
        require_within("NJ", NJ, 0, most_junctions);
        require_within("NC", NC, 1, most_channels);
        network.channels = take_channels(list, NC);
        network.junctions.resize(NJ);
    }
    // The settings must come before the channel loop, since prepare takes them and holds_jump
    // looks at the sign of H. The junctions come last in the data, and are checked against the
    // number of channels.
    network.settings = NetworkSettings::read();
    for (Channel& channel : network.channels) {
        channel.prepare(network.settings, 1.0E-5F);
        check_downstream_type(network, channel);
    }
    if (!network.junctions.empty())
        read_junctions(network);
    return network;
}

/// Fills in the depths that are given, or follow from another.
void complete_state(const Network& network, std::span<real> X) {
    for (const Channel& channel : network.channels) {
        // HC = -0.8, for example, fixes the depth at the start of channel 1 at 0.8, whatever start
        // value was read for it.
        if (network.holds_jump(channel))
            X[network.place_of_Yu(channel)] = -network.settings.H;
        // A uniform Yd must follow Yu each time Yu changes, so this has to run again after every
        // step of the iteration.
        if (!has_own_Yd(channel))
            X[network.place_of_Yd(channel)] = channel.Ty == uniform ? X[network.place_of_Yu(channel)] : channel.Ydn;
    }
}

std::vector<real> read_start_values(const Network& network) {
    std::vector<real> X(3 * network.channels.size());
    {
        ListReader list(data_unit);
        for (const Channel& channel : network.channels) {
            // The data hold Q and Yu for every channel, even where one of them is not an unknown.
            // A third number, Yd, is expected only if the channel has its own.
            list.take(X[network.place_of_Q(channel)], X[network.place_of_Yu(channel)]);
            if (has_own_Yd(channel))
                list.take(X[network.place_of_Yd(channel)]);
        }
    }
    // The dependent depths must be filled in before the guesses are checked, as they are still 0
    // or a replaced guess here.
    complete_state(network, X);
    for (const Channel& channel : network.channels)
        channel.check_guess(network.flow(X, channel), has_own_Yd(channel));

    if (network.has_jump()) {
        Jump jump{};
        read(data_unit, jump.Y1j, jump.Y2j, jump.xj);
        const Channel& first = network.named(1);
        require_depth("Y1j", first.section.at(jump.Y1j));
        require_depth("Y2j", first.section.at(jump.Y2j));
        require(jump.xj >= 0 && jump.xj <= first.length(),
                "xj must lie in channel 1, from 0 to L + L2 = ", first.length(), ", but is ", jump.xj);
        // The jump goes behind the three blocks of channel values, so the places of Q, Yu and Yd
        // stay as they were.
        X.insert(X.end(), {jump.Y1j, jump.Y2j, jump.xj});
    }
    return X;
}

// ---- The equations ----

/// The places in X of the values that are not given.
std::vector<std::size_t> active_unknowns(const Network& network) {
    std::vector<std::size_t> places;
    for (const Channel& channel : network.channels) {
        // Without a reservoir nothing determines the inflow, so Q of channel 1 keeps the value
        // that was read.
        if (network.has_reservoir() || channel.number > 1)
            places.push_back(network.place_of_Q(channel));
        if (!network.holds_jump(channel))
            places.push_back(network.place_of_Yu(channel));
        if (has_own_Yd(channel))
            places.push_back(network.place_of_Yd(channel));
    }
    for (std::size_t k = 0; network.has_jump() && k < 3; ++k)
        places.push_back(3 * network.channels.size() + k);
    return places;
}

// A junction gives as many equations as it has entries: one energy equation for each entry but the
// first, and continuity. Take a reservoir, channel 1 to a junction, and channels 2 and 3 with
// critical ends: 1 + 3 + 3 + 2 = 9 equations, for three Q, three Yu and three Yd.
std::size_t count_equations(const Network& network) {
    std::size_t count = network.has_reservoir() ? 1 : 0;
    for (const Junction& junction : network.junctions)
        count += junction.entries.size();
    for (const Channel& channel : network.channels)
        count += (network.holds_jump(channel) ? 3 : 1) + (has_outlet_equation(channel) ? 1 : 0);
    return count;
}

/// Where the next residual goes.
using Row = std::span<real>::iterator;

/// The energy of each further channel against that of the first, and continuity.
void junction_residuals(const Network& network, const Junction& junction, std::span<const real> X, Row& F) {
    // The first entry is treated as entering whatever its sign, because its end energy is the
    // reference for the others.
    const Channel& first = network.named(junction.entries.front());
    const real E = first.end_energy(network.flow(X, first));
    real surplus = network.flow(X, first).Q - junction.R;
    for (const int entry : std::span(junction.entries).subspan(1)) {
        const Channel& channel = network.named(entry);
        const ChannelFlow flow = network.flow(X, channel);
        const bool leaves = entry > 0;
        // With entries 1, -2, 3 and R = 2, discharges of 10, 4 and 12 balance: 10 - 2 + 4 - 12 =
        // 0.
        surplus += leaves ? -flow.Q : flow.Q;
        *F++ = E - (leaves ? channel.entrance_head(flow) : channel.end_energy(flow)) - channel.dz;
    }
    *F++ = surplus;
}

/// The profiles from both ends meet at the jump with equal momentum.
void jump_residuals(const Channel& channel, const ChannelFlow& flow, const Jump& jump, Row& F) {
    const Section section = channel.section_at(jump.xj);
    const real g = channel.bed.units.g;
    {
        // The block limits this explanation to the supercritical profile, which runs downstream
        // from Yu; a failure in the later profile, which runs upstream from the channel's end,
        // does not get it.
        const FailureExplanation on_xj(
            "the guesses lead nowhere: the supercritical profile in channel 1 most likely "
            "turns critical before it reaches the jump. Try an xj nearer the start of "
            "channel 1");
        *F++ = jump.Y1j - channel.carry(flow.Q, flow.Yu, {0, jump.xj});
    }
    *F++ = section.at(jump.Y1j).momentum(flow.Q, g) - section.at(jump.Y2j).momentum(flow.Q, g);
    *F++ = jump.Y2j - channel.carry(flow.Q, channel.start_depth(flow), {channel.length(), jump.xj});
}

real channel_residual(const Channel& channel, const ChannelFlow& flow) {
    const Bed& bed = channel.bed;
    if (channel.Ty == uniform)
        return channel.section.at(flow.Yu).uniform_residual(flow.Q, bed.n, bed.So, bed.units.CM);
    // A channel of practically no length has no profile to compute, so its two depths are just set
    // equal.
    return channel.length() < negligible ? flow.Yu - flow.Yd : channel.profile_residual(flow);
}

// The order is reservoir, junctions, channels. Nothing checks the bounds of F, which must have
// room for count_equations values.
void residuals(const Network& network, std::span<const real> X, Row F) {
    if (network.has_reservoir())
        *F++ = network.settings.H - network.named(1).entrance_head(network.flow(X, network.named(1)));
    for (const Junction& junction : network.junctions)
        junction_residuals(network, junction, X, F);
    for (const Channel& channel : network.channels) {
        const ChannelFlow flow = network.flow(X, channel);
        if (network.holds_jump(channel))
            jump_residuals(channel, flow, jump_in(X), F);
        else
            *F++ = channel_residual(channel, flow);
        if (has_outlet_equation(channel))
            *F++ = channel.outlet_residual(flow);
    }
}

Iteration solve(const Network& network, std::span<real> X) {
    const std::vector<std::size_t> places = active_unknowns(network);
    // Newton's method needs a square system, so a mismatch in the data is stopped before the first
    // iteration.
    require(count_equations(network) == places.size(), "the data give ", count_equations(network),
            " equations for ", places.size(), " unknowns: check the junction lists and the downstream types");

    std::vector<real> unknowns;
    for (const std::size_t place : places)
        unknowns.push_back(X[place]);
    // X is the caller's array, so the solution reaches the caller through these writes. The values
    // given in the data are left alone.
    const auto adopt = [&](std::span<const real> values) {
        for (std::size_t k = 0; k < places.size(); ++k)
            X[places[k]] = values[k];
        complete_state(network, X);
    };
    const auto fun = [&](std::span<const real> values, std::span<real> F) {
        adopt(values);
        residuals(network, X, F.begin());
    };
    const auto trace = [&](const Iteration& pass) {
        // Each evaluation of fun overwrites X with the values being tried, so the current unknowns
        // are put back before X is printed.
        adopt(unknowns);
        write(screen, "' NCT=',I3,' SUM=',E12.4/(10F8.2)", pass.count, pass.correction, X);
    };
    return newton(unknowns, fun,
                  {.what = "the flow in the network",
                   .tolerance = network.settings.ERR,
                   .on_failure = poor_network_guesses,
                   .after = trace});
}

/// The sizes of the terms of the residuals, in their order: for a head or a depth the deepest water in the
/// network, for continuity the largest discharge, for uniform flow n Q P^(2/3).
std::vector<real> residual_sizes(const Network& network, std::span<const real> X) {
    real depth = 0, discharge = 0;
    for (const Channel& channel : network.channels) {
        const ChannelFlow flow = network.flow(X, channel);
        depth = std::max({depth, flow.Yu, flow.Yd});
        discharge = std::max(discharge, flow.Q);
    }
    std::vector<real> sizes;
    if (network.has_reservoir())
        sizes.push_back(network.settings.H);
    for (const Junction& junction : network.junctions) {
        // One depth for each energy equation, that is one fewer than the entries, and then the
        // discharge for continuity, as in junction_residuals.
        sizes.insert(sizes.end(), junction.entries.size() - 1, depth);
        sizes.push_back(discharge);
    }
    for (const Channel& channel : network.channels) {
        const ChannelFlow flow = network.flow(X, channel);
        if (network.holds_jump(channel)) {
            const Jump jump = jump_in(X);
            const real momentum = channel.section_at(jump.xj).at(jump.Y1j).momentum(flow.Q, channel.bed.units.g);
            // The same order as in jump_residuals: upstream depth, momentum, downstream depth.
            sizes.insert(sizes.end(), {depth, momentum, depth});
        } else {
            const real uniform_size = channel.bed.n * flow.Q * two_thirds_power(channel.section.at(flow.Yu).P);
            sizes.push_back(channel.Ty == uniform ? uniform_size : depth);
        }
        if (has_outlet_equation(channel))
            sizes.push_back(channel.outlet_size(flow, depth));
    }
    return sizes;
}

/// Each equation must hold within 5 % of the size of its terms.
bool judge_solution(const Network& network, std::span<const real> X) {
    const std::vector<real> sizes = residual_sizes(network, X);
    // F takes its length from the sizes, so a case added to residuals but not to residual_sizes
    // would write past its end.
    std::vector<real> F(sizes.size());
    residuals(network, X, std::span(F).begin());
    std::vector<ChannelFlow> flows;
    for (const Channel& channel : network.channels)
        flows.push_back(network.flow(X, channel));
    return judge_network_root(flows, F, sizes);
}

// ---- The results ----

void write_results(const Network& network, std::span<const real> X) {
    write_table_head(network.channels.size(), "Channel Problem",
                     "No Ty      b    m     n      So      L    dz    db    dm     Yu    Yd       Q Downstream",
                     90);
    for (const Channel& c : network.channels) {
        const auto [Q, Yu, Yd] = network.flow(X, c);
        write(results_unit, "2I3,F7.2,F5.2,F6.3,F8.6,F7.0,3F6.2,2F7.3,F8.2,1X,A8", c.number, c.Ty, c.section.b,
              c.section.m, c.bed.n, c.bed.So, c.L, c.dz, c.db, c.dm, Yu, Yd, Q, type_labels[c.Ty - lowest_type]);
    }
    if (network.has_jump()) {
        write(results_unit,
              "' Hydraulic jump in Channel 1 with conjugate depths:',2F10.3/"
              "' At position, x =',F10.1",
              X.last(3));
    }
}

} // namespace

void channet_main() {
    const Network network = read_network();
    std::vector<real> X = read_start_values(network);
    const Iteration outcome = solve(network, X);
    write_results(network, X);

    // An unsettled iteration is not judged, and the channels are checked one by one only if the
    // whole root passed. Uniform channels and the one with the jump are left out of that check.
    const bool sound = outcome.settled && judge_solution(network, X);
    for (const Channel& channel : network.channels) {
        if (sound && channel.Ty != uniform && !network.holds_jump(channel))
            channel.check_solution(network.flow(X, channel));
    }
}

} // namespace thalweg
