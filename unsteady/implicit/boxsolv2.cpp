// BOXSOLV2: the box scheme of BOXSOLVE, with the specific energy and the Froude number in its tables.
#include "unsteady/implicit/box_scheme.hpp"

namespace thalweg {
namespace {

void write_table(const UnsteadyRecord& record, int K) {
    write(record.IOUT,
          "/' Solution at K=',I4,' Time=',F8.1/1X,63'-'/"
          "1X,' Posit. Depth  Flowrate  Velocity     Area       E          Fr '/1X,63'-'",
          K, record.time(K));
    const NodeChannel& channel = record.channel;
    const real g = channel.units.g;
    for (int i = 0; i <= channel.last(); ++i) {
        const NodeFlow& at = record.flow[i];
        const FlowArea water = channel.water(i, at.Y);
        write(record.IOUT, "I4,6F10.3", whole_part(channel.x(i)), at.Y, at.Q, at.V, at.A,
              water.specific_energy(at.Q, g), std::abs(water.froude(at.Q, g)));
    }
}

} // namespace

void boxsolv2_main() {
    UnsteadyRecord record = read_unsteady_record({.most_nodes = most_box_nodes, .series_before_depths = true});
    boxsteps<real>(record, write_table);
}

} // namespace thalweg
