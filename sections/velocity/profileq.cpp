// PROFILEQ: the discharge of a gauged section.
#include "platform/console.hpp"
#include "sections/velocity/gauging.hpp"

namespace thalweg {

void profileq_main() {
    const Gauging gauging = read_gauging();
    // The discharge keeps the quadrature's own test: the first halving that agrees to its accuracy ends it.
    const real I1 = gauging.profile_integral(1, 1.0E-6F, 1);
    say(" Integral of dimensionless velocity profile=", I1);
    say(" Flowrate, Q =", I1 * gauging.section_integral(1, 1.0E-4F, 1));
}

} // namespace thalweg
