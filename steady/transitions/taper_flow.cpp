/*
 * Checks the input that the tapered channels share, and ends the run when a section or the depth
 * in it will not do.
 */
#include "steady/transitions/taper_flow.hpp"

#include "hydraulics/channel_checks.hpp"

namespace thalweg {

void TaperData::check() const {
    require_not_negative("FN", bed.n);
    require_section("B1", "FM1", first);
    require_section("B2", "FM2", second);
}

Regime TaperData::starting_regime(Trapezoid start) const {
    // Tested before YB, so that a closed bottom is named as the cause.
    require_bottom(XBEG, start);
    require_depth("YB", start.at(YB));
    return {start.at(YB), Q, bed.units.g};
}

void require_bottom(real x, Trapezoid section) {
    constexpr real rounding = 1.0E-4F; // of a width that tapers to exactly 0
    require(finite(section.b, "the bottom width") > -rounding, "the change from B1 to B2, carried on to x = ", x,
            ", leaves a bottom width of ", section.b);
}

} // namespace thalweg
