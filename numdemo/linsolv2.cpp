// LINSOLV2: the solution of up to five linear equations.
#include "numdemo/linear_system.hpp"
#include "platform/console.hpp"

namespace thalweg {

void linsolv2_main() {
    int INPUT{}, IOUT{}, N{};
    ask(" Give: INPUT,IOUT,N", INPUT, IOUT, N);

    LinearSystem system(INPUT, N);
    system.solve(1);
    system.write_solution(IOUT);
}

} // namespace thalweg
