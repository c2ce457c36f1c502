/*
 * Computes the depth profile along one channel of a network and checks the channel's data, guesses
 * and solution. `prepare` must come first, since it sets the units and the integrator settings
 * that the profile uses. `carry` splits a run where the prismatic part meets the transition,
 * chooses the slope for each piece and passes both to `integrate`. The end depth then enters the
 * residuals that a network program solves, and `judge_network_root` measures what is left of them
 * against the size of their terms.
 */
#include "steady/networks/channel.hpp"

#include "hydraulics/channel_checks.hpp"
#include "hydraulics/root_checks.hpp"
#include "hydraulics/sluice_gate.hpp"
#include "numlib/iteration.hpp"

namespace thalweg {
namespace {

/// A circle keeps its diameter, whatever db and dm are.
bool has_transition(const Channel& channel) { return channel.L2 > 0 && !channel.section.circular; }

/// The transition, with its own x = 0 at the channel's x = L.
Taper transition_of(const Channel& channel) {
    // Divides by L2, so callers must first know from has_transition that it is above 0.
    return {{channel.section.b, channel.section.m}, channel.db / channel.L2, channel.dm / channel.L2};
}

real carry_in_transition(const Channel& channel, real Q, real Y, Step way) {
    const Taper taper = transition_of(channel);
    // The regime is built once, from the depth and section at the start of the run, and serves
    // every slope on the way.
    const Regime regime(taper.section(way.from - channel.L).at(Y), Q, channel.bed.units.g);
    const auto slope = [&](real x, real y) {
        // The integrator works in the channel's x, while the taper counts from L. dAdx brings in
        // the change of area that comes from the changing shape at a fixed depth.
        return regime.slope(taper.section(x - channel.L).at(y), channel.bed, Q, {.dAdx = taper.dAdx(y)});
    };
    return channel.integrate(Q, Y, way, slope);
}

/// Ends the run where the profile of a channel has taken all the steps that the integrator allows. In a pipe that
/// is given more than it carries full, by Manning's formula on its slope, the profile from its end rises to the
/// crown and cannot leave it.
void give_up_creeping_profile(const Channel& channel, real Q, const OdeOutcome& outcome) {
    const bool pipe = channel.section.circular && channel.bed.So > 0;
    // Only a pipe that falls downstream has a full discharge by this formula. The 0 for other
    // channels is never compared, because `overfull` asks for `pipe` first.
    const real carried_full = pipe ? Circle{channel.section.b}.full().uniform_discharge(
                                         channel.bed.n, channel.bed.So, channel.bed.units.CM)
                                   : 0;
    const bool overfull = pipe && Q > carried_full;
    std::string message = sentence({"the profile of channel ", channel.number, " stops at x = ", outcome.x,
                                    " after ", outcome.steps, " steps, the most that the integrator may take"});
    if (overfull)
        message += sentence({": Q = ", Q, " is more than the pipe carries full, ", carried_full,
                             ", so the profile from its end cannot leave the crown"});
    const std::string advice =
        overfull ? sentence({"the guesses lead nowhere: try a Q of channel ", channel.number, " nearer the answer"})
                 : std::string(poor_network_guesses);
    // The texts are captured by value, so the action can still use them if it runs after this
    // function has returned.
    fail_or_defer([message, advice] {
        write_diagnostic(message);
        const FailureExplanation explanation(advice);
        fail("ALLOWABLE INCREMENTS EXCEEDED");
    });
}

} // namespace

NetworkSettings NetworkSettings::read() {
    NetworkSettings settings;
    real g{};
    // The qualifier is needed: inside this member the name `read` would find the member itself and
    // not the free function.
    thalweg::read(data_unit, settings.TOL, settings.ERR, settings.H, g);
    require_positive("TOL", settings.TOL);
    require_positive("g", g);
    settings.units = units_from_gravity(g);
    return settings;
}

void Channel::take_prismatic_part(ListReader& list) {
    int section_type{};
    list.take(section_type, section.b, section.m, bed.n, bed.So, L);
    // Code 1 is a trapezoid, and any other code a circle with b as its diameter.
    section.circular = section_type != 1;
}

void Channel::take_all(ListReader& list) {
    take_prismatic_part(list);
    list.take(L2, dz, db, dm, K, Ydn, Ty);
}

void Channel::prepare(const NetworkSettings& settings, real hmin) {
    if (section.circular) {
        require_positive(item("the diameter b"), section.b);
    } else {
        require_section(item("b"), item("m"), Trapezoid{section.b, section.m});
        // The far end of the transition must be a valid section too: b = 10 with db = -4 is
        // checked as 6. A circle skips this, since db and dm do not act on it.
        require_section(item("b + db"), item("m + dm"), Trapezoid{section.b + db, section.m + dm});
    }
    require_not_negative(item("n"), bed.n);
    require_not_negative(item("L"), L);
    require_not_negative(item("the length of the transition"), L2);
    bed.units = settings.units;
    // The trial step is negative because profile_residual runs from the downstream end up to x =
    // 0.
    integrator = {.err = settings.TOL, .h1 = -0.05F, .hmin = hmin};
}

void Channel::check_Ydn() const { require_depth(item("Ydn"), end_section().at(Ydn)); }

void Channel::check_guess(const ChannelFlow& flow, bool with_Yd) const {
    require_positive(item("Q"), flow.Q); // the friction slope holds for flow downstream only
    require_depth(item("Yu"), section.at(flow.Yu));
    if (with_Yd)
        require_depth(item("Yd"), end_section().at(flow.Yd));
}

void Channel::check_solution(const ChannelFlow& flow) const {
    warn_of_false_root(sentence({"channel ", number}), section.at(flow.Yu), flow.Q, bed.units.g);
}

Section Channel::section_at(real x) const {
    if (x <= L || !has_transition(*this))
        return section;
    // With L = 100, L2 = 20, b = 10 and db = -4, the width at x = 110 is 8. At x = 100 itself the
    // prismatic section holds.
    const auto [b, m] = transition_of(*this).section(x - L);
    return {.b = b, .m = m};
}

Section Channel::end_section() const {
    return section.circular ? section : Section{.b = section.b + db, .m = section.m + dm};
}

real Channel::integrate(real Q, real Y, Step way, SlopeXY slope) const {
    if (trial_given_up())
        return Y; // the solve will not use what follows a failure
    OdeSettings settings = integrator;
    settings.nfirst = true; // as `integrate_afresh`
    // Y is this function's own copy. The integrator advances it in place through the span, and it
    // is the value returned.
    const OdeOutcome outcome = try_odesol({&Y, 1}, way.from, way.to, settings, as_system(slope));
    // Running out of steps has its own explanation, because an overfull pipe can cause it; every
    // other outcome goes to the common check.
    if (outcome.status == OdeOutcome::Status::too_many_steps)
        give_up_creeping_profile(*this, Q, outcome);
    else
        stop_unless_arrived(outcome);
    return Y;
}

real Channel::carry(real Q, real Y, Step way) const {
    const auto prismatic = [&](real Y_from, Step part) {
        return integrate(Q, Y_from, part, slope_of_profile(section, bed, Q, Y_from));
    };
    if (!has_transition(*this))
        return prismatic(Y, way);

    // With L = 100 and L2 = 20, a run from 120 to 0 becomes 120 to 100 and 100 to 0. The first
    // reaches beyond L and takes the transition; the second does not and is prismatic. Y is
    // overwritten by each part, so the next starts from the depth where the last one ended.
    split_step(way, {&L, 1}, [&](real x1, real x2) {
        Y = std::max(x1, x2) > L ? carry_in_transition(*this, Q, Y, {x1, x2}) : prismatic(Y, {x1, x2});
    });
    return Y;
}

real Channel::outlet_residual(const ChannelFlow& flow) const {
    const real g = bed.units.g;
    switch (Ty) {
    // Ydn is here the depth of the jet, and K the loss at the gate. In the default case Ydn is the
    // depth that the end itself must have.
    case ends_at_gate: return end_energy(flow) - energy_above_gate(end_section().at(Ydn), flow.Q, g, K);
    case ends_critical: return end_section().at(flow.Yd).critical_residual(flow.Q, g);
    default: return flow.Yd - Ydn;
    }
}

real Channel::outlet_size(const ChannelFlow& flow, real head) const {
    return Ty == ends_critical ? cube(end_section().at(flow.Yd).A) : head;
}

bool judge_network_root(std::span<const ChannelFlow> flows, std::span<const real> F, std::span<const real> sizes) {
    std::vector<std::string> names;
    std::vector<FlowingUnknown<real>> unknowns;
    for (std::size_t i = 0; i < flows.size(); ++i) {
        names.push_back(sentence({"Q of channel ", i + 1}));
        names.push_back(sentence({"Yu of channel ", i + 1}));
    }
    for (std::size_t i = 0; i < flows.size(); ++i) {
        // The names stand in pairs, Q at 2i and Yu at 2i + 1, so leaving out a negative Q does not
        // shift those of later channels.
        if (flows[i].Q >= 0) // a negative one has its own warning
            unknowns.push_back({names[2 * i], flows[i].Q});
        unknowns.push_back({names[2 * i + 1], flows[i].Yu});
    }
    std::vector<Balance<real>> equations;
    // Residuals and sizes are paired by position, so `sizes` must be at least as long as F and in
    // its order.
    for (std::size_t i = 0; i < F.size(); ++i)
        equations.push_back({F[i], sizes[i]});
    return judge_root<real>(unknowns, equations, {.tolerance = far_from_root});
}

std::vector<Channel> take_channels(ListReader& list, int count) {
    std::vector<Channel> channels(count);
    for (int i = 0; i < count; ++i) {
        // Numbers start at 1, as the data and the messages count them, while the vector starts at
        // 0.
        channels[i].number = i + 1;
        channels[i].take_all(list);
    }
    return channels;
}

void write_table_head(std::size_t count, std::string_view subject, std::string_view heads, std::size_t width) {
    const std::string rule(width, '-');
    write(results_unit, "' Solution to',I3,1X,A/1X,A/1X,A/1X,A", count, subject, rule, heads, rule);
}

} // namespace thalweg
