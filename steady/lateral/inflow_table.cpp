/*
 * Reads a tapering channel with lateral inflow from the keyboard, then marches its depth profile
 * with the stepper that the caller passes, writing a row at each station.
 */
#include "steady/lateral/inflow_table.hpp"

#include "hydraulics/channel_checks.hpp"
#include "platform/console.hpp"

namespace thalweg {

InflowTable InflowTable::from_keyboard() {
    int IOUT{};
    real QO{}, QS{}, UQ{}, So{}, n{}, Xbeg{}, Xend{}, DX{}, Ybeg{}, g{};
    Taper taper;
    ask("Give:IOUT,QO,QS,UQ,b,db,m,dm,So,n,Xbeg,Xend,DX,Ybeg,g", //
        IOUT, QO, QS, UQ, taper.origin.b, taper.dbdx, taper.origin.m, taper.dmdx, So, n, Xbeg, Xend, DX, Ybeg, g);
    require_positive("g", g);
    require_not_negative("n", n);
    require_depth("Ybeg", taper.section(Xbeg).at(Ybeg));

    // QO is the discharge at x = 0, not at Xbeg: with QO = 10, QS = 0.5 and Xbeg = 20 the march
    // starts with Q = 20.
    const InflowReach reach{
        .channel = {taper, {n, So, units_from_gravity(g)}}, .discharge = {QO, QS}, .lateral = {.q = QS, .U = UQ}};
    return {IOUT, g, Steps(Xbeg, DX, whole_steps(Xend - Xbeg, DX, "DX"), "DX"), InflowProfile(reach, Xbeg, Ybeg)};
}

void InflowTable::write_by(const Stepper& advance) const {
    profile.trace(steps, advance, [&](const FlowStation& at) {
        write(IOUT, "F10.1,F10.3,F10.2,F10.3", at.x, at.water.Y, at.Q, std::abs(at.water.froude(at.Q, g)));
    });
}

} // namespace thalweg
