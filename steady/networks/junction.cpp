// JUNCTION: a channel from a reservoir divides into branches, each with its own control.
#include "numlib/iteration.hpp"
#include "steady/networks/channel.hpp"

namespace thalweg {
namespace {

// Solves the flow where one channel from a reservoir splits into branches: channel 1 is the trunk,
// and the others start at its end. The main routine reads the channels, the settings and the start
// values in that order, and Newton's method then changes all of X, since no value in it is given.
// The residuals and their sizes share one layout of three blocks of N. The table is written before
// the root is judged, so it appears for an unsettled iteration too.
std::vector<Channel> read_channels() {
    ListReader list(data_unit);
    int N{};
    list.take(N);
    require_within("N", N, 2, most_channels);
    return take_channels(list, N);
}

/// X holds every Q, then every Yu, then every Yd.
std::vector<real> read_start_values(std::span<const Channel> channels) {
    const std::size_t N = channels.size();
    std::vector<real> X(3 * N);
    ListReader list(data_unit);
    for (std::size_t i = 0; i < N; ++i) {
        list.take(X[i], X[N + i], X[2 * N + i]);
        channels[i].check_guess(flow_in(X, N, i));
    }
    return X;
}

/// Each channel has an equation for its entrance, one for its profile and one for its end.
void residuals(std::span<const Channel> channels, real H, std::span<const real> X, std::span<real> F) {
    const std::size_t N = channels.size();
    const ChannelFlow trunk = flow_in(X, N, 0);
    const real E = channels[0].end_energy(trunk);
    real surplus = trunk.Q;
    for (std::size_t i = 1; i < N; ++i) {
        const ChannelFlow flow = flow_in(X, N, i);
        F[i] = E - channels[i].entrance_head(flow) - channels[i].dz;
        F[N + i] = channels[i].profile_residual(flow);
        F[2 * N + i] = channels[i].outlet_residual(flow);
        surplus -= flow.Q;
    }
    F[0] = H - channels[0].entrance_head(trunk);
    F[N] = channels[0].profile_residual(trunk);
    // The trunk has no outlet of its own, so continuity at the junction takes its row in the third
    // block.
    F[2 * N] = surplus;
}

/// Each head and depth must hold within 5 % of H, the balance at the junction within 5 % of the trunk's Q.
bool judge_solution(std::span<const Channel> channels, real H, std::span<const real> X, Residuals<real> fun) {
    const std::size_t N = channels.size();
    // H is the size for every row at first; the rows of the branch outlets and of the balance are
    // then replaced.
    std::vector<real> F(X.size()), sizes(X.size(), H);
    fun(X, F);
    std::vector<ChannelFlow> flows;
    for (std::size_t i = 0; i < N; ++i) {
        flows.push_back(flow_in(X, N, i));
        if (i > 0)
            sizes[2 * N + i] = channels[i].outlet_size(flows[i], H);
    }
    sizes[2 * N] = flows[0].Q;
    return judge_network_root(flows, F, sizes);
}

void write_results(std::span<const Channel> channels, std::span<const real> X) {
    write_table_head(channels.size(), "Channel at Junction",
                     "No Ty      b    m     n      So      L    dz    db    dm     Yu    Yd       Q", 79);
    for (const Channel& c : channels) {
        // This relies on the channels being numbered from 1 in the order of their places in X.
        const auto [Q, Yu, Yd] = flow_in(X, channels.size(), c.number - 1);
        write(results_unit, "2I3,F7.2,F5.2,F6.3,F8.6,F7.0,3F6.2,2F7.3,F8.2", c.number, c.Ty, c.section.b,
              c.section.m, c.bed.n, c.bed.So, c.L, c.dz, c.db, c.dm, Yu, Yd, Q);
    }
}

} // namespace

void junction_main() {
    std::vector<Channel> channels = read_channels();
    const NetworkSettings settings = NetworkSettings::read();
    // H is a real reservoir level here, so 0 and negative values are refused.
    require_positive("H", settings.H);
    for (Channel& channel : channels) {
        channel.prepare(settings, 1.0E-5F);
        // The trunk ends at the junction and a critical end sets its own depth, so neither has its
        // Ydn checked.
        if (channel.number > 1 && channel.Ty != ends_critical)
            channel.check_Ydn();
    }
    std::vector<real> X = read_start_values(channels);

    const auto fun = [&](std::span<const real> at, std::span<real> F) { residuals(channels, settings.H, at, F); };
    const auto trace = [](const Iteration& pass) { say(" NCT=", pass.count, pass.correction); };
    const Iteration outcome = newton(X, fun,
                                     {.what = "the flow at the junction",
                                      .tolerance = settings.ERR,
                                      .on_failure = poor_network_guesses,
                                      .after = trace});
    write_results(channels, X);

    const bool sound = outcome.settled && judge_solution(channels, settings.H, X, fun);
    for (std::size_t i = 0; sound && i < channels.size(); ++i)
        channels[i].check_solution(flow_in(X, channels.size(), i));
}

} // namespace thalweg
