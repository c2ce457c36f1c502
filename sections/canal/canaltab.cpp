// CANALTAB: the lined canal of least cost, in metres, for ten costs of excavation and ten of lining.
#include "platform/console.hpp"
#include "sections/canal/design.hpp"

namespace thalweg {
namespace {

CanalData ask_canal() {
    CanalData canal{.Ce = 20, .p = 1};
    write(screen, "//,2X,A2", "  ");
    ask(" Give: Q,So,n,R,thickness", canal.Q, canal.S0, canal.n, canal.Rv, canal.Eb);
    require_positive("Q", canal.Q);
    require_positive("So", canal.S0);
    require_positive("n", canal.n);
    require_not_negative("R", canal.Rv);
    require_not_negative("thickness", canal.Eb);
    canal.Er = canal.Eb;
    return canal;
}

/// The ten designs for one cost of excavation, each sought from the one before. Returns the last.
CanalDesign write_block(CanalData canal, int Cx, CanalDesign X) {
    canal.Cx = Cx;
    for (int Cb = 200; Cb > 0; Cb -= 20) {
        canal.Cb = canal.Cr = Cb;
        X = canal_newton(canal, X, {.what = sentence({"the design for Cx = ", Cx, " and Cb = ", Cb}), .limit = 35});
        write(results_unit, "F8.1,4F12.4,F12.2", canal.Cb, X.y, X.b, X.m, canal.Q / X.water().A,
              canal_cost(canal, X));
    }
    write(results_unit, "' '");
    return X;
}

} // namespace

void canaltab_main() {
    const CanalData canal = ask_canal();
    CanalDesign start = best_hydraulic_section(canal, 0);
    start.m = best_hydraulic_slope;

    start = write_block(canal, 10, start);
    for (int Cx = 20; Cx <= 100; Cx += 10)
        write_block(canal, Cx, start);
}

} // namespace thalweg
