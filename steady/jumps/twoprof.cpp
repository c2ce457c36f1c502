// TWOPROF: tables of the profiles on both sides of a hydraulic jump, and the station where their momentum is equal.
#include "hydraulics/march.hpp"
#include "numlib/interpolation.hpp"
#include "steady/jumps/jump_channel.hpp"

#include <algorithm>

namespace thalweg {
namespace {

struct Entry {
    real x;
    real Y;
    real M;
};
using Table = std::vector<Entry>;

constexpr real first_trial_step = 0.05F;

/// A profile between two neighbouring entries, taken as straight there and beyond.
struct Chord {
    Entry first;
    Entry second;

    /// The chord that ends at entry i of a table, counted from 1.
    Chord(const Table& table, long i) : first(table[i - 2]), second(table[i - 1]) {}

    real Y(real x) const { return along_line(first.x, first.Y, second.x, second.Y, x); }
    real M(real x) const { return along_line(first.x, first.M, second.x, second.M, x); }
    real dMdx() const { return (second.M - first.M) / (second.x - first.x); }
};

/// The steps of a table from one end of the channel. It stops one step short of the other.
Steps table_steps(real from, real step, real L, std::string_view step_name) {
    const long entries = whole_steps(L, step, step_name, 0.5F);
    require(entries >= 2, step_name, " is too coarse: the table would have fewer than 2 entries");
    return {from, step, entries - 1, step_name};
}

/// Writes and returns the profile that starts with the depth Y. It ends early with the first depth above `Ylim`, or
/// with the last one before the flow turns critical; then the trial step `dxs`, which goes on from table to table,
/// starts afresh.
Table tabulate(int IOU, const JumpChannel& channel, const Steps& steps, real Y, real Ylim, real& dxs) {
    const Regime regime(channel.section.at(Y), channel.Q, channel.bed.units.g);
    const auto slope = [&](real /*x*/, real y) {
        return regime.slope(channel.section.at(y), channel.bed, channel.Q);
    };
    Table table;
    const auto enter = [&](real x) {
        table.push_back({x, Y, channel.momentum(Y)});
        write(IOU, "F10.2,F10.3,F10.1", x, Y, table.back().M);
    };

    enter(steps.station(0));
    for (const auto [x1, x2] : steps) {
        if (!rukust(dxs, x1, x2, 1.0E-5F, Y, slope) || !regime.admits(channel.section.at(Y), channel.Q)) {
            dxs = first_trial_step;
            break;
        }
        enter(x2);
        if (Y > Ylim)
            break;
    }
    return table;
}

void require_chord(const Table& table, std::string_view step_name) {
    require(table.size() >= 2, step_name, " is too coarse: the profile from x = ", table.front().x,
            " turns critical within its first step");
}

struct Crossing {
    long k; ///< the entry that ends the chord of the upstream table
    long s; ///< and of the downstream table
    real xj;
};

real where_momentum_is_equal(const Chord& upstream, const Chord& downstream) {
    const real x = upstream.second.x;
    const real closing_rate = downstream.dMdx() - upstream.dMdx();
    require(closing_rate != 0, "the momentum of the two profiles runs parallel, so there is no place for a jump");
    return x + (upstream.second.M - downstream.M(x)) / closing_rate;
}

/// Follows the upstream table until the downstream one has the greater momentum, or to its end.
Crossing find_crossing(const Table& upstream, const Table& downstream) {
    const auto chord_around = [&](real x) {
        const auto lies_downstream = [x](const Entry& entry) { return entry.x > x; };
        return std::partition_point(downstream.begin() + 1, downstream.end() - 1, lies_downstream) -
               downstream.begin() + 1;
    };
    const auto is_overcome = [&](const Entry& entry) {
        return Chord(downstream, chord_around(entry.x)).M(entry.x) > entry.M;
    };
    const long k = std::find_if(upstream.begin() + 1, upstream.end() - 1, is_overcome) - upstream.begin() + 1;

    // One upstream chord may span several downstream ones.
    for (long s = chord_around(upstream[k - 1].x);; ++s) {
        const real xj = where_momentum_is_equal({upstream, k}, {downstream, s});
        if (!(xj < downstream[s - 1].x) || s == std::ssize(downstream))
            return {k, s, xj};
    }
}

} // namespace

void twoprof_main() {
    int IOU{};
    real dX1{}, dX2{};
    JumpChannel channel;
    channel.ask_for("Give:IOU,Q,b,m,So,n,L,WS,Yb,dX1,dX2,g", IOU, dX1, dX2, channel.bed.units.g);
    const Steps from_entrance = table_steps(0, std::abs(dX1), channel.L, "dX1");
    const Steps from_end = table_steps(channel.L, -std::abs(dX2), channel.L, "dX2");
    channel.settle_end_depths(IOU);

    real dxs = first_trial_step;
    const Table downstream = tabulate(IOU, channel, from_end, channel.WS, std::numeric_limits<real>::max(), dxs);
    const Table upstream = tabulate(IOU, channel, from_entrance, channel.Yb, 0.95F * channel.Yc, dxs);
    require_chord(downstream, "dX2");
    require_chord(upstream, "dX1");

    const auto [k, s, xj] = find_crossing(upstream, downstream);
    const real Y1 = Chord(upstream, k).Y(xj);
    const real Y2 = Chord(downstream, s).Y(xj);
    say(k, k - 1, s - 1, s);
    for (const int unit : {screen, IOU})
        write(unit, "' Position x=',F10.2,' Upst Depth Y1 =',F10.3,' Downstr. Depth Y2 =',F10.3", xj, Y1, Y2);

    // A position outside the channel is printed as found, but even there the depths must be those of a jump: where
    // the supercritical flow leaves the channel, its line may cross the other short of any jump.
    channel.confirm_jump(Y1, Y2);
}

} // namespace thalweg
