// PROFILEQ: the discharge of a gauged section.
#include "platform/console.hpp"
#include "sections/velocity/gauging.hpp"

namespace thalweg {

void profileq_main() {
    const Gauging gauging = read_gauging();
    const real I1 = gauging.profile_integral(1, 1.0E-6F);
    say(" Integral of dimensionless velocity profile=", I1);
    say(" Flowrate, Q =", I1 * gauging.section_integral(1, 1.0E-4F));
}

} // namespace thalweg
