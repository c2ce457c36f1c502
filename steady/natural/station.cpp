/*
 * Reads a station's survey into a level table and interpolates section values from it, by depth
 * within one station and by fraction between two.
 */
#include "steady/natural/station.hpp"

#include "platform/console.hpp"

namespace thalweg {

LevelTable build_section_table(const StationHead& head, int expected) {
    check_point_count("NP", head.NP);
    if (head.ISTA != expected) {
        write(screen, "' Next station with data is',I4,/,' Expecting data for station',I5", head.ISTA, expected);
        stop_after_failure();
    }
    return {read_survey(head.NP), head.LIN ? Banks::linear : Banks::three_point, sentence({"station ", expected})};
}

MainChannel between(const MainChannel& a, const MainChannel& b, real f) {
    const auto mix = [&](real MainChannel::*value) { return a.*value + f * (b.*value - a.*value); };
    return {mix(&MainChannel::A), mix(&MainChannel::P), mix(&MainChannel::share), mix(&MainChannel::Ae)};
}

MainChannel Station::at(real Y, real near) const {
    // `near` alone picks the interval. Y may lie outside it, and the same straight line is then
    // extended.
    const int k = table.interval_of(near);
    return between(main_channel[k], main_channel[k + 1], (Y - table[k].Y) / table.step());
}

real tabulated_energy(real Y, real A, real alpha, real Q, real g) {
    if (A < 1.0E-5F)
        return 0;
    const real h = FlowArea{.A = A}.velocity_head(Q, g);
    // At Y = 1 a velocity head of 6 exceeds 5 Y and gives 0; with h = 4 and alpha = 1 the result
    // is 5.
    return h <= 5 * Y ? Y + alpha * h : 0;
}

void show_table(int IOTAB, Callback<void(int)> write_to) {
    constexpr int also_on_screen = 20;
    if (IOTAB > also_on_screen) {
        // 23 writes to unit 3 and then to the screen, while 20 itself is a plain unit.
        write_to(IOTAB - also_on_screen);
        write_to(screen);
    } else {
        write_to(IOTAB);
    }
    if (IOTAB == screen || IOTAB > also_on_screen)
        wait_for_enter();
}

} // namespace thalweg
