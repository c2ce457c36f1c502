// The depth at the entrance of a channel that a reservoir feeds, for the programs that always seek Y and Q.
#pragma once

#include "hydraulics/sections.hpp"
#include "numlib/iteration.hpp"
#include "platform/console.hpp"

namespace thalweg {

struct Inlet {
    real g = 0;
    int shape = 0; ///< 0 for a trapezoid, 1 for a circle
    Section section{};
    real H = 0;  ///< the level of the reservoir above the bed
    real Ke = 0; ///< the loss coefficient
    /// Whether the reservoir can fill a pipe. Critical flow cannot: its velocity head grows without bound towards
    /// the crown, so some depth below it always meets any H.
    bool may_fill_pipe = true;

    /// Asks for the section, the channel's own data (whose `names` each end in a comma), H and Ke.
    template <class... Items>
    void ask_channel(std::string_view names, Items&... items) {
        require_positive("g", g);
        require_within("the section code", shape, 0, 1);
        section.circular = shape == 1;
        if (section.circular)
            ask(sentence({" Give: D,", names, "H,Ke"}), section.b, items..., H, Ke);
        else
            ask(sentence({" Give: b,m,", names, "H,Ke"}), section.b, section.m, items..., H, Ke);
        check();
    }

    void check() const;

    /// Solves H = Y + (1 + Ke) V²/(2g) from the start Y, for a channel that carries discharge(water) at each depth.
    /// `after` runs at the end of each pass.
    void find_depth(real& Y, Callback<real(const FlowArea&)> discharge,
                    Callback<void(const Iteration&)> after) const;
};

} // namespace thalweg
