// BRANCHNW: channels that branch and join again on the way from one reservoir to one outlet.
#include "numlib/iteration.hpp"
#include "steady/networks/channel.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr int most_junctions = 4;
constexpr int most_unknowns = 25;
// Handed to every channel, but start_depth applies it only where Ty is ends_critical.
// read_channels gives a Ty to the last channel alone, so the others start their profiles at Yd
// itself.
constexpr real lift_at_free_fall = 1.2F;

// The junction lies at the downstream end of its entering channel. The leaving channels have their
// entrance heads tied to the energy there; channels that run into one of these arrive here too,
// and are found through `feeds`.
struct Junction {
    int entering = 0;
    std::vector<int> leaving;
    real R = 0; ///< discharge taken out

    bool supplies(int number) const { return std::ranges::count(leaving, number) > 0; }
};

/// The unknowns X are the Q of all channels but the last, every Yu, the Yd at each junction, and that at the
/// outlet.
struct Network {
    std::vector<Channel> channels;
    std::vector<int> feeds; ///< for each channel, the one into whose entrance it runs; 0 if it has its own Yd
    std::vector<Junction> junctions;
    NetworkSettings settings;

    int NC() const { return static_cast<int>(channels.size()); }
    // NC - 1 discharges, NC depths Yu, one Yd for each junction and one for the outlet. With NC =
    // 4 and one junction that makes 9: X[0] to X[2] are Q, X[3] to X[6] are Yu, X[7] is Yd at the
    // junction and X[8] Yd at the outlet.
    int unknowns() const { return 2 * NC() + static_cast<int>(junctions.size()); }
    const Channel& channel(int number) const { return channels[number - 1]; }

    real discharge(std::span<const real> X, int number) const {
        if (number < NC())
            return X[number - 1];
        // The last channel has no Q among the unknowns. It carries what channel 1 brings less all
        // that is taken out: 10 with R = 1 and R = 2 leaves 7.
        real Qe = X[0];
        for (const Junction& junction : junctions)
            Qe -= junction.R;
        return Qe;
    }

    ChannelFlow flow(std::span<const real> X, int number) const {
        const std::span Yu = X.subspan(NC() - 1, NC());
        const std::span Yd = X.subspan(2 * NC() - 1);
        const int fed = feeds[number - 1];
        // Only channels with feed number 0 own a Yd, stored in channel order, so the zeros before
        // this channel give its index. With feeds 0, 4, 4, 0, channel 4 has one zero before it and
        // takes the second Yd, while channels 2 and 3 use Yu of channel 4.
        const auto earlier_own_depths = std::count(feeds.begin(), feeds.begin() + number - 1, 0);
        return {discharge(X, number), Yu[number - 1], fed > 0 ? Yu[fed - 1] : Yd[earlier_own_depths]};
    }
};

// ---- The data ----

void read_channels(Network& network) {
    ListReader list(data_unit);
    int NJ{}, NC{};
    list.take(NJ, NC);
    require_within("NJ", NJ, 1, most_junctions);
    require_within("NC", NC, 2, most_channels);
    require(2 * NC + NJ <= most_unknowns, "2 NC + NJ must not exceed ", most_unknowns, ", but is ", 2 * NC + NJ);
    network.junctions.resize(NJ);

    for (int number = 1; number <= NC; ++number) {
        Channel& channel = network.channels.emplace_back();
        channel.number = number;
        channel.take_prismatic_part(list);
        int feed{};
        list.take(channel.dz, channel.K, feed);
        // The item is still taken from the list, so the record needs a value here, but that value
        // has no effect.
        if (number == 1 || number == NC) // these end at the first junction and at the outlet
            feed = 0;
        require(feed == 0 || (feed > 1 && feed <= NC && feed != number), channel.item("the feed number"),
                " must be 0 or another of the channels 2 to ", NC, ", but is ", feed);
        network.feeds.push_back(feed);
    }
    Channel& last = network.channels.back();
    // Only the last channel gets a transition and an outlet condition. In the others L2, db and dm
    // stay 0, so their end section equals their prismatic one.
    list.take(last.L2, last.db, last.dm, last.Ydn, last.Ty);
}

void read_junctions(Network& network) {
    ListReader list(data_unit);
    for (Junction& junction : network.junctions) {
        int count{};
        list.take(count);
        require_within("the number of entries of a junction", count, 1, network.NC());
        // The count includes the entering channel, so 3 entries mean two leaving ones, and 1 entry
        // means none.
        junction.leaving.resize(count - 1);
        list.take(junction.entering, junction.leaving, junction.R);
    }
}

/// Refuses lists that do not give one equation for each unknown.
void check_junctions(const Network& network) {
    std::vector<int> ending_at_junction;
    for (int number = 1; number < network.NC(); ++number) {
        if (network.feeds[number - 1] == 0)
            ending_at_junction.push_back(number);
    }
    // The order matters beyond the count: flow() hands out the Yd by counting feed numbers of 0,
    // so the k-th of them belongs to the k-th junction only if the lists follow the channels.
    require(std::ranges::equal(ending_at_junction, network.junctions, {}, {}, &Junction::entering),
            "the junction lists must begin, in this order, with channel 1 and with each further channel but the "
            "last whose feed number is 0");

    std::vector<int> leaving;
    for (const Junction& junction : network.junctions) {
        for (const int number : junction.leaving) {
            require_within("a channel that leaves a junction", number, 2, network.NC());
            require(std::ranges::count(leaving, number) == 0, "channel ", number, " leaves a junction twice");
            leaving.push_back(number);
        }
    }
    // The equations number 1 at the reservoir, NJ balances, one energy equation for each leaving
    // channel, NC profiles and 1 at the outlet. They match the 2 NC + NJ unknowns only if NC - 2
    // channels leave. In the example of 4 channels and one junction, 2 and 3 leave and 4 is not
    // named.
    require(std::ssize(leaving) == network.NC() - 2, "the junction lists must name NC - 2 = ", network.NC() - 2,
            " leaving channels, but name ", leaving.size());
}

Network read_network() {
    Network network;
    read_channels(network);
    network.settings = NetworkSettings::read();
    require_positive("H", network.settings.H);
    for (Channel& channel : network.channels)
        channel.prepare(network.settings, 1.0E-7F);
    // Ydn has no part in the critical outlet condition, so it is checked only for the other types,
    // and after prepare has accepted the section it is measured in.
    if (network.channels.back().Ty != ends_critical)
        network.channels.back().check_Ydn();
    read_junctions(network);
    check_junctions(network);
    return network;
}

// ---- The equations ----

/// What arrives at a junction less what leaves it. A channel that feeds a leaving one arrives there too.
real surplus_at(const Network& network, const Junction& junction, std::span<const real> X) {
    // An entering Q of 10 with R = 1 and leaving channels of 6 and 3 gives 0.
    real surplus = network.discharge(X, junction.entering) - junction.R;
    for (int number = 2; number <= network.NC(); ++number) {
        if (junction.supplies(network.feeds[number - 1]))
            surplus += network.discharge(X, number);
        if (junction.supplies(number))
            surplus -= network.discharge(X, number);
    }
    return surplus;
}

// Writes one residual for each unknown. judge_solution lists its sizes in this same order, so an
// equation added or moved here must be added or moved there too.
void residuals(const Network& network, std::span<const real> X, std::span<real>::iterator F) {
    const auto entrance_head = [&](int number) {
        return network.channel(number).entrance_head(network.flow(X, number));
    };
    *F++ = network.settings.H - entrance_head(1);
    for (const Junction& junction : network.junctions) {
        const real E = network.channel(junction.entering).end_energy(network.flow(X, junction.entering));
        *F++ = surplus_at(network, junction, X);
        // dz raises the bed of the leaving channel above that of the entering one, so the energy
        // must cover the entrance head and the rise: E = 5 with dz = 0.5 leaves 4.5.
        for (const int number : junction.leaving)
            *F++ = E - entrance_head(number) - network.channel(number).dz;
    }
    for (const Channel& channel : network.channels)
        *F++ = channel.profile_residual(network.flow(X, channel.number), lift_at_free_fall);
    *F = network.channels.back().outlet_residual(network.flow(X, network.NC()));
}

/// Each head and depth must hold within 5 % of H, the balance at a junction within 5 % of the discharge of
/// channel 1. The sizes stand in the order of the residuals.
bool judge_solution(const Network& network, std::span<const real> X, Residuals<real> fun) {
    std::vector<real> F(X.size()), sizes;
    // The residuals are evaluated afresh at the final X, and `sizes` must end up as long as F.
    fun(X, F);
    const real H = network.settings.H;
    sizes.push_back(H);
    for (const Junction& junction : network.junctions) {
        sizes.push_back(network.discharge(X, 1));
        sizes.insert(sizes.end(), junction.leaving.size(), H);
    }
    sizes.insert(sizes.end(), network.channels.size(), H);
    // The critical condition is measured by the cube of an area and not by a head, so H would be
    // the wrong scale for it.
    sizes.push_back(network.channels.back().outlet_size(network.flow(X, network.NC()), H));
    std::vector<ChannelFlow> flows;
    for (const Channel& channel : network.channels)
        flows.push_back(network.flow(X, channel.number));
    return judge_network_root(flows, F, sizes);
}

void write_results(const Network& network, std::span<const real> X) {
    write_table_head(network.channels.size(), "Channel at Junction",
                     "No      b    m     n      So      L    dz     Yu     Yd       Q", 65);
    for (const Channel& c : network.channels) {
        const auto [Q, Yu, Yd] = network.flow(X, c.number);
        write(results_unit, "I3,F7.2,F5.2,F6.3,F8.6,F7.0,F6.2,2F7.3,F8.2", c.number, c.section.b, c.section.m,
              c.bed.n, c.bed.So, c.L, c.dz, Yu, Yd, Q);
    }
}

} // namespace

void branchnw_main() {
    const Network network = read_network();
    std::vector<real> X(network.unknowns());
    read(data_unit, X);
    // The guess cancels out here, which leaves the sum of all R. Requiring X[0] to exceed it gives
    // the last channel a positive discharge to start from.
    const real taken_out = X[0] - network.discharge(X, network.NC());
    require(X[0] > taken_out, "Q of channel 1 must be above the discharge taken out at the junctions, ", taken_out,
            ", but is ", X[0]);
    // For a channel that feeds another, the Yd checked here is the other's Yu, measured in this
    // channel's own end section.
    for (const Channel& channel : network.channels)
        channel.check_guess(network.flow(X, channel.number));

    const auto fun = [&](std::span<const real> at, std::span<real> F) { residuals(network, at, F.begin()); };
    const auto trace = [&](const Iteration& pass) {
        write(screen, "' NCT =',I3,' SUM =',E12.5/(8F10.3)", pass.count, pass.correction, X);
    };
    const Iteration outcome = newton(X, fun,
                                     {.what = "the flow in the branches",
                                      .tolerance = network.settings.ERR,
                                      .on_failure = poor_network_guesses,
                                      .increment = {.relative = 0.015},
                                      .after = trace});
    // X now holds the outcome in place of the guesses. It is written before it is judged, so the
    // table appears even when the iteration has not settled.
    write_results(network, X);

    // An unsettled X is not judged, and the warnings about single channels follow only for a root
    // that passed.
    const bool sound = outcome.settled && judge_solution(network, X, fun);
    for (int number = 1; sound && number <= network.NC(); ++number)
        network.channel(number).check_solution(network.flow(X, number));
}

} // namespace thalweg
