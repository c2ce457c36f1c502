// A prismatic channel that is entered by supercritical flow and left by subcritical flow, so that it holds a jump.
#pragma once

#include "hydraulics/varied_flow.hpp"
#include "platform/console.hpp"

namespace thalweg {

/// The items that both prompts have.
struct JumpChannel {
    real Q = 0;
    Trapezoid section{}; ///< b, m
    Bed bed{};           ///< So, n and g
    real L = 0;          ///< length
    real WS = 0;         ///< depth at x = L
    real Yb = 0;         ///< depth at x = 0
    real Yc = 0;         ///< critical depth, once `settle_end_depths` has found it

    /// Asks for the output unit, Q, b, m, So, n, L, WS, Yb and `more`, among which is bed.units.g, and checks them.
    template <class... More>
    void ask_for(std::string_view prompt, int& unit, More&&... more) {
        ask(prompt, unit, Q, section.b, section.m, bed.So, bed.n, L, WS, Yb, more...);
        bed.units = units_from_gravity(bed.units.g);
        check();
    }

    /// Finds and writes the critical depth. A WS below it is a free overfall, and is raised to just above it.
    void settle_end_depths(int unit);

    /// Warns unless a jump from Y1 to Y2 rises through the critical depth.
    void confirm_jump(real Y1, real Y2) const;

    real momentum(real Y) const { return section.at(Y).momentum(Q, bed.units.g); }

private:
    void check() const;
    real critical_depth() const;
};

} // namespace thalweg
