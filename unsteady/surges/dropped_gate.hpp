// What GATEDROP, DROPSURG and SURGES2 share: a gate drops into a steady flow, in a channel without slope or
// friction. A surge runs upstream. Downstream, the thinner jet ends in a jump, and a simple wave joins that to the
// old flow.
//
// All velocities of the water are positive downstream. The speed and distance of each front are positive away from
// the gate.
#pragma once

#include "hydraulics/stage_table.hpp"
#include "unsteady/surges/equations.hpp"

#include <optional>

namespace thalweg {

/// The state just after the drop.
struct AfterDrop {
    Flow above;  ///< (Y1, V1), upstream of the gate
    Flow jet;    ///< (Y2, V2), just downstream of it
    Flow beyond; ///< (Y3, V3), beyond the downstream front
    real Wu, Wd;
};

/// The state at one time while the gate goes on closing.
struct WhileClosing {
    real t;
    Flow u2; ///< behind the upstream surge
    Flow ou; ///< just upstream of the gate
    Flow od; ///< just downstream of it
    Flow d2; ///< on the gate's side of the downstream front
    Flow d3; ///< beyond that front
    real wu, wd;
    real Xsu = 0, Xsd = 0;
};

/// The discharge through the gate falls from Qo at the rate dQdt.
struct Closure {
    real Qo = 0;
    real dQdt = 0;
    Clock clock{};

    real discharge(real t) const { return Qo - dQdt * t; }
};

struct DroppedGate {
    Trapezoid section;
    real g = 0;
    std::optional<StageTable> table{}; ///< a rectangle can do without
    Flow upstream{};                   ///< (Yo1, Vo1), undisturbed
    Flow downstream{};                 ///< (Yo2, Vo2)
    real Y2 = 0;                       ///< depth of the jet after the drop

    /// Solves for (Y1, V1, V2, Y3, V3, Wu, Wd) in place.
    AfterDrop solve_drop(Vector<7>& X) const;

    /// Solves for (Y1, V1, Y3, V3, Wu, Wd) in place, with V2 from the discharge.
    AfterDrop solve_drop(Vector<6>& X) const;

    /// Hands the state at t = 0 and after each step to `row`.
    void follow(const AfterDrop& start, const Closure& closure, Callback<void(const WhileClosing&)> row) const;
};

/// Refuses guesses for the depths beside the gate that are no depths.
void require_guessed_depths(real Y1, real Y3);

/// Refuses a depth that no stage table holds.
void require_tabulated(std::string_view name, real Y);

/// Asks for the rate of closing, which the prompt calls `rate_name`, and the time steps.
Closure ask_closure(std::string_view rate_name, const AfterDrop& start);

/// Writes one line for each value. `names` holds two letters for each.
void write_named(int unit, std::string_view names, std::span<const real> values);

/// The same under a title, unless IOUT is the screen, which shows these lines anyway.
void record_drop(int IOUT, std::string_view names, std::span<const real> values);

void write_closing_heading(int unit);
void write_closing_row(int unit, const WhileClosing& now);

} // namespace thalweg
