// PROFMOM: prismatic profile with the momentum function, in a plain dialogue on the console.
#include "steady/prismatic/profile.hpp"

namespace thalweg {
namespace {

/// This program has its own words for the failures of the integrator.
void end_unless_arrived(const OdeOutcome& outcome) {
    if (outcome.arrived())
        return;
    explain_dead_end(outcome);
    switch (outcome.status) {
    case OdeOutcome::Status::step_vanished: print(screen, "incr.=0"); break;
    case OdeOutcome::Status::step_below_minimum: print(screen, "increment<min."); break;
    default: print(screen, "allowable increments exceeded");
    }
    end_run(1);
}

} // namespace

void profmom_main() {
    report_errors_with(plain_program_errors);
    ProfileData data;
    print(screen, "Give: TOL,DELX,YB,Q,FN,SO,B,FM,XBEG,XEND,g\n");
    scan(data.TOL, data.DELX, data.YB, data.Q, data.FN, data.SO, data.B, data.FM, data.XBEG, data.XEND,
         data.units.g);
    data.units = units_from_gravity(data.units.g);
    data.check();

    const PrismaticProfile profile(data);
    profile.warn_of_critical_start();
    const OdeSettings settings{
        .err = data.TOL, .h1 = 0.1F, .hmin = 0.001F, .nfirst = true, .hfloor = 1.0E-8F, .most_steps = 9999};
    const auto advance = [&](real x1, real x2, real Y) {
        end_unless_arrived(try_odesol({&Y, 1}, x1, x2, settings, as_system(profile)));
        return Y;
    };
    const auto row = [](const Station& at) { print(screen, "%10.3f %10.3f %10.3f\n", at.x, at.Y, at.M); };
    profile.trace(data.course(), advance, row);
}

} // namespace thalweg
