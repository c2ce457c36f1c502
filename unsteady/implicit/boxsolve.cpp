// BOXSOLVE: unsteady flow from a reservoir to a given depth or discharge, by the box scheme.
#include "unsteady/implicit/box_scheme.hpp"

namespace thalweg {
namespace {

void write_table(const UnsteadyRecord& record, int K) {
    write(record.IOUT,
          "/' Solution at K=',I4,' Time=',F8.1/1X,' Posit. Depth  Flowrate      Area  Velocity'/1X,46'-'", K,
          record.time(K));
    int node = 0;
    for (const NodeFlow& at : record.flow)
        write(record.IOUT, "I4,4F10.3", ++node, at.Y, at.Q, at.A, at.V);
}

} // namespace

void boxsolve_main() {
    UnsteadyRecord record = read_unsteady_record(
        {.most_nodes = most_box_nodes, .discharge_word = " Flowr.", .blocks_may_be_missing = false});
    boxsteps<double>(record, write_table);
}

} // namespace thalweg
