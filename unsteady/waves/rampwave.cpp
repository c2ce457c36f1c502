// RAMPWAVE: the simple wave in a trapezoidal channel whose inflow falls at a constant rate, at x = 0 and at
// stations.
#include "hydraulics/channel_checks.hpp"
#include "hydraulics/march.hpp"
#include "hydraulics/stage_table.hpp"
#include "hydraulics/surge.hpp"
#include "numlib/interpolation.hpp"
#include "unsteady/waves/ramp.hpp"

namespace thalweg {
namespace {

constexpr int most_stations = 20;
constexpr real least_depth = StageDepths{}.first;

/// The items of the prompts.
struct Data {
    real Yo = 0, Qo = 0; ///< the undisturbed flow
    Trapezoid section;
    real dQdt = 0;
    real Tstart = 0, Tend = 0, Dt = 0;
    real g = 0;
    int IOUT = 0;
    std::vector<real> stations;
};

Data ask_data() {
    Data data;
    int count{};
    ask(" Give:Yo,Qo,b,m,dQ/dt,Tstart,Tend,Dt,g,IOUT,Stations", data.Yo, data.Qo, data.section.b, data.section.m,
        data.dQdt, data.Tstart, data.Tend, data.Dt, data.g, data.IOUT, count);
    require_positive("g", data.g);
    require_section("b", "m", data.section);
    const FlowArea water = data.section.at(data.Yo);
    require_depth("Yo", water);
    require(data.Yo > least_depth, "Yo must be above ", least_depth, ", where the stage table starts");
    require_advancing_front("Qo", data.Qo / water.A, water.celerity(data.g));
    require(data.dQdt <= 0, "dQ/dt must not be positive: the stage table holds no depth above Yo");
    require_not_negative("Tstart", data.Tstart);
    require(data.Tend >= data.Tstart, "Tend must not lie before Tstart");
    require_positive("Dt", data.Dt);
    require(count <= most_stations, "Stations must be at most ", most_stations, ", but is ", count);

    if (count >= 1) {
        require_nonzero("dQ/dt", data.dQdt);
        data.stations.resize(count);
        say(" Give x distances for", count);
        read(keyboard, data.stations);
    }
    for (const real x : data.stations)
        require_not_negative("x", x);
    return data;
}

/// The states of the wave, from the least depth up to Yo. All have the invariant J = V - w of the undisturbed flow.
class Drawdown {
public:
    explicit Drawdown(const Data& data)
        : section_(data.section), w_(section_, data.g, {.dY = (data.Yo - least_depth) / 199}),
          J_(data.Qo / section_.at(data.Yo).A - w_.stage(w_.last())) {}

    /// The entry at which the first search starts.
    int top() const { return w_.last() - 1; }

    /// Goes down the table from entry k to the first with F <= 0, leaves k there, and interpolates the root of F.
    Flow search(int& k, real t, Callback<real(const Flow&)> F) const {
        while (F(entry(k)) > 0)
            require(--k >= 0, "at t = ", t,
                    " the channel cannot supply the flow: no depth of the table carries it");
        const real Y = along_line(F(entry(k)), w_.depth(k), F(entry(k + 1)), w_.depth(k + 1), 0);
        return {section_.at(Y), J_ + w_(Y)};
    }

private:
    Flow entry(int k) const { return {section_.at(w_.depth(k)), J_ + w_.stage(k)}; }

    Trapezoid section_;
    StageTable w_;
    real J_;
};

void write_row(const Data& data, real t, real Q, const Flow& flow) {
    write(data.IOUT, "I8,F8.1,2F8.3", whole_part(t + 0.99F), Q, flow.water.Y, flow.V);
}

void write_upstream_end(const Data& data, const Drawdown& wave, const Steps& times) {
    write(data.IOUT, "' Time(s)',5X,'Q',7X,'Y',7X,'V',/,1X,32('-')");
    int k = wave.top();
    for (long K = 0; K <= times.count(); ++K) {
        const real t = times.station(K);
        const real Q = data.Qo + data.dQdt * t;
        write_row(data, t, Q, wave.search(k, t, [&](const Flow& flow) { return flow.discharge() - Q; }));
    }
}

void write_station(const Data& data, const Drawdown& wave, const Steps& times, real x) {
    write_free(data.IOUT, " For Station at x =", x);
    const auto speed = [&](const Flow& flow) { return flow.V + flow.water.celerity(data.g); };
    const Flow undisturbed = Flow::of_discharge(data.section.at(data.Yo), data.Qo);
    int k = wave.top();
    for (long K = 0; K <= times.count(); ++K) {
        const real t = times.station(K);
        // How long ago a state has passed the station.
        const auto passed = [&](const Flow& flow) {
            return t - x / speed(flow) - (flow.discharge() - data.Qo) / data.dQdt;
        };
        const Flow flow = x >= t * speed(undisturbed) ? undisturbed : wave.search(k, t, passed);
        write_row(data, t, flow.discharge(), flow);
    }
}

} // namespace

void rampwave_main() {
    const Data data = ask_data();
    const Drawdown wave(data);
    const Steps times(data.Tstart, data.Dt, whole_steps(data.Tend - data.Tstart, data.Dt, "Dt", 0.99F), "Dt");

    write_upstream_end(data, wave, times);
    for (const real x : data.stations)
        write_station(data, wave, times, x);
    stop();
}

} // namespace thalweg
