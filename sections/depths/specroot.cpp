// SPECROOT: the alternative depths of a rectangular channel, as roots of the cubic of specific energy.
#include "hydraulics/sections.hpp"
#include "platform/console.hpp"
#include "sections/depths/energy_cubic.hpp"

namespace thalweg {
namespace {

void write_depths(real q, real E, real g) {
    const real Yc = rectangle_critical_depth(q, g);
    const real Ec = 1.5F * Yc;
    write(screen, "' q=',F8.3,' E=',F8.3,' g=',F8.2", q, E, g);
    if (E < Ec) {
        write(screen, "' Only 1 real root(neg.)',' Yc=',F8.3,' Ec=',F8.3", Yc, Ec);
        return;
    }
    const auto [negative, deep, shallow] = energy_cubic(q, E, g).roots();
    write(screen, "' Yc=',F8.3,' Ec=',F8.3,' Roots are:'/3F9.3", Yc, Ec, negative.real(), deep.real(),
          shallow.real());
}

} // namespace

void specroot_main() {
    real q{}, E{}, g{};
    while (true) {
        ask(" Give: q,E,g", q, E, g);
        if (q < 1.0E-5F)
            stop();
        require_positive("g", g);
        write_depths(q, E, g);
    }
}

} // namespace thalweg
