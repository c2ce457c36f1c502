// LINSOLVE: solution, inverse and determinant of up to five linear equations.
#include "numdemo/linear_system.hpp"
#include "platform/console.hpp"

namespace thalweg {

void linsolve_main() {
    int INPUT{}, IOUT{}, N{}, ITYPE{};
    ask(" Give: INPUT,IOUT,N,ITYPE", INPUT, IOUT, N, ITYPE);

    LinearSystem system(INPUT, N);
    system.solve(ITYPE);
    if (ITYPE != 1 && ITYPE != 3)
        system.write_rows(IOUT, ITYPE > 0 ? "an element of the inverse" : "an element of the factors");
    if (ITYPE > 2 && ITYPE != 4)
        system.write_determinant(IOUT);
    if (ITYPE == 1 || ITYPE == 6)
        system.write_solution(IOUT);
}

} // namespace thalweg
