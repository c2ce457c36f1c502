/*
 * Refuses unusable data and guesses before a gated canal is solved. The units must be set before
 * check runs, since it reads g from the bed.
 */
#include "steady/gates/gated_canal.hpp"

#include "hydraulics/channel_checks.hpp"

namespace thalweg {

void GatedCanal::check() const {
    require_positive("g", g());
    require_positive("TOL", TOL);
    require_section("b1", "m1", section);
    require_not_negative("n", bed.n);
    require_not_negative("L", L);
    require_positive("H", H);
    require_positive("b2", gate_section.b);
    require_positive("Cc", Cc);
}

void GatedCanal::check_guess(real Q, real Y1, real Y2, real YG) const {
    require_positive("Q", Q);
    require_depth("Y1", section.at(Y1));
    require_depth("Y2", section.at(Y2));
    require_above_jet("Y2", Y2, YG);
}

void GatedCanal::require_above_jet(std::string_view name, real Y, real YG) const {
    // With Cc = 0.6 and YG = 0.5 the jet is 0.3 deep, and Y must exceed that.
    const real jet_depth = jet(YG).Y;
    require(Y > jet_depth, name, " must be above the depth of the jet below the gate, Cc YG = ", jet_depth,
            ", but is ", Y);
}

} // namespace thalweg
