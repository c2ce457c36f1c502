// NATGVF: water-surface profile in a natural channel with one roughness.
#include "platform/console.hpp"
#include "steady/natural/river.hpp"

namespace thalweg {
namespace {

void write_table(int unit, int ISTA, const Station& station, const RiverData& data) {
    write(unit, "/,' Station no.=',I4,' Position, x =',F10.1,' Elev. Bot=',F8.2", //
          ISTA, station.x, station.table.zmin());
    write(unit, "' No.     Depth      Area Perimeter Top Width S. Energy',/,1X,55('-')");
    for (int i = 0; i < LevelTable::level_count; ++i) {
        const Level& level = station.table[i];
        // The energy coefficient is 1 and the whole of Q passes through the section, as there are
        // no overbanks.
        const real E = tabulated_energy(level.Y, level.A, 1, data.Q, data.units().g);
        write(unit, "I4,5F10.3", i + 1, level.Y, level.A, level.P, level.T(), E);
    }
}

// The survey is read forward, one station a call, so calls must come in station order. The
// caller's head is reused: n.main, set once from FN, carries over to each station.
Station read_station(StationHead& head, int number, const RiverData& data) {
    read(survey_unit, head.ISTA, head.NP, head.XSTA, head.LIN);
    Station station{head.XSTA, head.n, build_section_table(head, number)};
    // The whole section counts as main channel. Ae equals A because it stands for A/sqrt(alpha),
    // and alpha is 1 here.
    for (int i = 0; i < LevelTable::level_count; ++i)
        station.main_channel[i] = {.A = station.table[i].A, .P = station.table[i].P, .Ae = station.table[i].A};
    if (data.IOTAB > 0)
        show_table(data.IOTAB, [&](int unit) { write_table(unit, number, station, data); });
    return station;
}

} // namespace

void natgvf_main() {
    RiverData data;
    real FN{};
    ask(" GIVE:UNIT,IOUT,IOTAB,NSTAT,TOL,DELX,YB,Q,FN,XBEG,XEND", //
        data.UNIT, data.IOUT, data.IOTAB, data.NSTAT, data.TOL, data.DELX, data.YB, data.Q, FN, data.XBEG,
        data.XEND);
    require_not_negative("FN", FN);

    // River keeps the reader and calls it again during trace, whenever the march enters a new
    // reach, so head and data must outlive it. Its constructor checks NSTAT, TOL, DELX and YB and
    // already reads the first two stations.
    StationHead head{.n = {.main = FN}};
    River river(data, [&](int number) { return read_station(head, number, data); });

    write(data.IOUT,
          "' Solution to Gradually Varied Flow in natural channel with',/,' Q =',F10.2,' n =',F7.4,/,1X,71('-'),/,"
          "6X,'X',11X,'Y',9X,'E','   Perimeter      Area  Velocity  Bot. Slope',/,1X,71('-')",
          data.Q, FN);
    // After the first row, one that falls on a station still shows the bed slope of the reach just
    // marched, since River enters the next reach only after handing over the row.
    river.trace([&](const RiverRow& at) {
        write(data.IOUT, "1X,6F10.2,F10.7", at.x, at.Y, at.E, at.channel.P, at.channel.A, at.V, at.S0);
    });
    stop();
}

} // namespace thalweg
