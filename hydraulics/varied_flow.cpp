/*
 * Turns a failed regime test into a diagnostic that names the station, then ends with the exit
 * code.
 */
#include "hydraulics/varied_flow.hpp"

#include "numlib/iteration.hpp"
#include "platform/run.hpp"

namespace thalweg {

void Regime::confirm(real x, const FlowArea& water, real Q, int exit_code) const {
    // A depth that is NaN fails as well, since its comparison with 0 is false.
    if (trial_given_up() || admits(water, Q))
        return;
    fail_or_defer([x, exit_code] {
        write_diagnostic(sentence({"the profile does not reach x = ", x, ": the flow turns critical or runs dry"}));
        end_run(exit_code);
    });
}

} // namespace thalweg
