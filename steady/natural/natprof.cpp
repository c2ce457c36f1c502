// NATPROF: water-surface profile in a natural channel with a main channel and two overbanks, each with its own
// roughness. The three share the discharge in the ratio of their conveyances.
#include "platform/console.hpp"
#include "steady/natural/river.hpp"

namespace thalweg {
namespace {

/// One level of a section that is divided at the banks XL and XR.
struct DividedLevel {
    FlowArea main{};
    FlowArea left{};
    FlowArea right{};
    real A = 0;
    real P = 0;
    real alpha = 1; ///< the energy coefficient
    real share = 1; ///< Qm/Qt
};
using DividedTable = std::array<DividedLevel, LevelTable::level_count>;

/// Adds one side of the strip between two levels, dY apart. The edges of the water at its foot and its top, and the
/// bank, are measured outward from the middle of the bottom.
void add_half_strip(real foot, real top, real bank, real dY, FlowArea& main, FlowArea& overbank) {
    const real width = (foot + top) / 2;
    const real side = std::hypot(top - foot, dY);
    if (top > bank) {
        main.A += bank * dY;
        overbank.A += (width - bank) * dY;
        overbank.P += side;
    } else {
        main.A += width * dY;
        main.P += side;
    }
}

/// Qi/Q = Ki/ΣK and alpha = Σ (Qi/Q)³ (A/Ai)², over the parts i that are wet.
void share_discharge(DividedLevel& level, const StationHead& head) {
    const auto conveyance = [&](const FlowArea& part, real n) {
        if (part.P <= 0.001F)
            return real{0};
        require(n > 0, "station ", head.ISTA, " has overbanks, so its n must be above 0");
        return part.conveyance(n, 1);
    };
    const real Kmain = conveyance(level.main, head.n.main);
    const real Kleft = conveyance(level.left, head.n.left);
    const real Kright = conveyance(level.right, head.n.right);
    const real K = Kmain + Kleft + Kright;

    const auto term = [&](const FlowArea& part, real Ki) { return cube(Ki / K) * square(level.A / part.A); };
    level.alpha = term(level.main, Kmain) + term(level.left, Kleft) + term(level.right, Kright);
    level.share = Kmain / K;
}

DividedTable divide(const LevelTable& table, const StationHead& head) {
    constexpr FlowArea dry_overbank{.A = 0.001F}; // not 0, since alpha divides by it
    const real xmid = (table[0].xl + table[0].xr) / 2;
    DividedTable levels{{{.main = {.P = table[0].P}, .left = dry_overbank, .right = dry_overbank}}};
    for (int i = 1; i < LevelTable::level_count; ++i) {
        const Level &foot = table[i - 1], &top = table[i];
        DividedLevel& level = levels[i] = {levels[i - 1].main, levels[i - 1].left, levels[i - 1].right};
        add_half_strip(xmid - foot.xl, xmid - top.xl, xmid - head.XL, table.step(), level.main, level.left);
        add_half_strip(foot.xr - xmid, top.xr - xmid, head.XR - xmid, table.step(), level.main, level.right);
        require(level.main.A > 0, "the banks XL and XR of station ", head.ISTA, " must enclose its lowest point");

        level.A = level.main.A;
        level.P = level.main.P;
        if (top.xl < head.XL || top.xr > head.XR) {
            level.A += level.left.A + level.right.A;
            level.P += level.left.P + level.right.P;
            // The strip in which the water first passes a bank can leave that overbank a little below 0.
            level.left.A = std::abs(level.left.A);
            level.right.A = std::abs(level.right.A);
            share_discharge(level, head);
        }
    }
    return levels;
}

void write_table(int unit, int ISTA, const Station& station, const DividedTable& levels, const RiverData& data) {
    write(unit, "/,' Station no.=',I4,' x =',F10.1,' Elev. Bot=',F8.2,' n''s=',3F7.4", //
          ISTA, station.x, station.table.zmin(), station.n.main, station.n.left, station.n.right);
    write(unit, "' No.  Depth  Amain   Aleft  Aright      A   Pmain  Pleft Pright     P    Top   S-En.  alpha',/,"
                "1X,92('-')");
    for (int i = 1; i < LevelTable::level_count; ++i) {
        const auto& [main, left, right, A, P, alpha, share] = levels[i];
        const real Y = station.table[i].Y;
        write(unit, "I3,F7.3,4F8.2,4F7.2,3F7.3", i + 1, Y, main.A, left.A, right.A, A, main.P, left.P, right.P, P,
              station.table[i].T(), tabulated_energy(Y, A, alpha, data.Q, data.units().g), alpha);
    }
}

Station read_station(StationHead& head, int number, const RiverData& data) {
    Roughness& n = head.n;
    read(survey_unit, head.ISTA, head.NP, head.XSTA, n.main, n.left, n.right, head.XL, head.XR, head.LIN);
    Station station{head.XSTA, n, build_section_table(head, number)};
    require(n.main >= 0 && n.left >= 0 && n.right >= 0, "the n of station ", number, " must not be negative");

    const DividedTable levels = divide(station.table, head);
    for (int i = 0; i < LevelTable::level_count; ++i) {
        const DividedLevel& level = levels[i];
        station.main_channel[i] = {level.main.A, level.main.P, level.share, level.A / std::sqrt(level.alpha)};
    }
    show_table(std::max(data.IOTAB, 0), [&](int unit) { write_table(unit, number, station, levels, data); });
    return station;
}

} // namespace

void natprof_main() {
    RiverData data;
    ask(" GIVE: UNIT,IOUT,IOTAB,NSTAT,TOL,DELX,YB,Q,XBEG,XEND", //
        data.UNIT, data.IOUT, data.IOTAB, data.NSTAT, data.TOL, data.DELX, data.YB, data.Q, data.XBEG, data.XEND);

    StationHead head;
    River river(data, [&](int number) { return read_station(head, number, data); });

    write(data.IOUT,
          "' Solution to Gradually Varied Flow in natural channel with',/,' Q =',F10.2,/,1X,87('-'),/,"
          "4X,'X',9X,'Y',7X,'E','     Per.     Area Velocity  Bot. S.  n-main n-left n-right Qm/Qt',/,1X,87('-')",
          data.Q);
    river.trace([&](const RiverRow& at) {
        write(data.IOUT, "1X,F8.0,5F8.2,F10.7,4F7.4", at.x, at.Y, at.E, at.channel.P, at.channel.A, at.V, at.S0,
              at.n.main, at.n.left, at.n.right, at.channel.share);
    });
    stop();
}

} // namespace thalweg
