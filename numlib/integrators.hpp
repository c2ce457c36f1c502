// Integrators of ordinary differential equations dy/dx = f(x, y), and quadrature.
//
// All of them work in either direction. The adaptive ones reject a trial step whose result is not finite, so a
// derivative routine may return `undefined` where its equation has no meaning.
#pragma once

#include "numlib/callback.hpp"

#include <string_view>

namespace thalweg {

// ---- Bulirsch-Stoer ----

/// What `odesol` shares with its caller.
struct StepRecord {
    int ngood = 0;   ///< steps taken with the full trial step
    int nbad = 0;    ///< steps taken with a reduced one
    int nbetw = 0;   ///< how many intermediate points may be stored
    int ibetw = 0;   ///< how many were
    real dxbetw = 0; ///< their smallest spacing
};
extern StepRecord step_record;

/// Carries the `nv` (at most 10) values `ybeg` from x1 to x2 with the relative accuracy `err` per step.
///
/// The first call of a run, and a call with `nfirst` set, starts with the step h1; any other goes on with the step
/// that the call before proposed. Intermediate points go to `xp` and the columns of `yp` (`nstor` of each) as
/// `step_record` asks. `wk1` holds 13·nv reals. When the step collapses, the run ends with the routine's message.
void odesol(std::span<real> ybeg, std::span<real> dydx, int nv, real x1, real x2, real err, real h1, real hmin,
            int nstor, std::span<real> xp, std::span<real> yp, std::span<real> wk1, Slope slope,
            bool nfirst = false);

struct OdeSettings {
    real err = 0;
    real h1 = 0;
    real hmin = 0;
    bool nfirst = false;    ///< start from h1, whatever the call before proposed
    real hfloor = 0;        ///< give up when a rejected step shrinks below this; 0: when it no longer changes x
    int most_steps = 10000; ///< besides the steps that the stability cap shortens, up to 100,000
    /// The slope of one equation has no pole in y, so that no step can leap past one: no step is tested against
    /// dx/dy.
    bool pole_free = false;
};

/// The short forms of `odesol` bring their own work space and store no points.
void odesol(std::span<real> ybeg, real x1, real x2, const OdeSettings& settings, Slope slope);
[[nodiscard]] real odesol(real ybeg, real x1, real x2, const OdeSettings& settings, SlopeXY slope);

struct OdeOutcome {
    enum class Status { arrived, step_vanished, step_below_minimum, too_many_steps };
    Status status;
    real x;         ///< how far the integration came
    long steps = 0; ///< how many steps it took

    bool arrived() const { return status == Status::arrived; }
};

/// `odesol` for a caller that has something to say before the run ends. A failure leaves `ybeg` unchanged.
[[nodiscard]] OdeOutcome try_odesol(std::span<real> ybeg, real x1, real x2, const OdeSettings& settings,
                                    Slope slope);

/// Ends the run as `odesol` does, unless the integration arrived; true if it did. Inside the equations at a trial
/// point of an iteration the failure is left to the iteration (`defer_failure`), and `ybeg` stays as it was.
/// `cause` is as for `explain_dead_end`.
bool stop_unless_arrived(const OdeOutcome& outcome, std::string_view cause = {});

/// Tells the user, on the standard error stream, where an integrator has given up, and what `cause`, if given, says
/// of the place: "where ..." as a rule.
void explain_dead_end(real x, std::string_view cause = {});

/// The same for `odesol`, which may also have taken all the steps that one call allows.
void explain_dead_end(const OdeOutcome& outcome, std::string_view cause = {});

// ---- Runge-Kutta-Verner 5(6) ----

inline constexpr int ind_defaults = 1; ///< start with the default options
inline constexpr int ind_options = 2;  ///< start with the options in comm(1) to comm(9)
inline constexpr int ind_continue = 3; ///< go on to a new `xend`; also the normal return

/// Advances x and the `n` values y to `xend`, holding the error per unit step below `tol`.
///
/// All state lies in `comm` (24 reals; 30 + n with floors for each component) and `work` (9 columns of `nw`).
/// `ind` returns as 3 at `xend`, as 4, 5 or 6 at an interrupt, and below 0 after a failure: -1 too many
/// evaluations, -2 the smallest step exceeds the largest, -3 no step is small enough. docs/library.md lists the
/// options.
void integrate_verner(int n, SlopeN slope_n, real& x, std::span<real> y, real xend, real tol, int& ind,
                      std::span<real> comm, int nw, std::span<real> work);

// ---- Classical Runge-Kutta ----

/// One fourth-order step of size dx for `nm` (at most 5) equations.
void ruku4s(int nm, real x, real dx, std::span<real> y, Slope slope);

/// The same for one equation.
void rk4_step_scalar(real x, real h, real& y, SlopeXY slope_xy);

/// Carries y from `xbeg` to `xend` by step doubling, with the relative accuracy `error` per step. `dxs` is the
/// first trial step and returns as the one for the next call; the step that lands on `xend` is tested too. A step
/// of one equation is also tested against dx/dy, as `odesol`'s are, unless `pole_free` says that its slope has no
/// pole in y; without that test, the last slope evaluated is that of the second half of the last step. `ytt` is
/// work space for `neq` values. False if no step is small enough: y is then that of the last accepted step.
[[nodiscard]] bool rukust(int neq, real& dxs, real xbeg, real xend, real error, std::span<real> y,
                          std::span<real> ytt, Slope slope, bool pole_free = false);
[[nodiscard]] bool rukust(real& dxs, real xbeg, real xend, real error, real& y, SlopeXY slope,
                          bool pole_free = false);

// ---- Runge-Kutta-Fehlberg 4(5) ----

/// Carries `n` (at most 4) values y from x to `xend`, with the summed error of a step below `tolerance`. `dxs` is
/// the first trial step and takes on each doubled step. `ys` is work space for n values.
void integrate_rkf45(Slope slope, int n, real& dxs, real x, real xend, real tolerance, std::span<real> y,
                     std::span<real> ys);

/// Carries y from x over the step h, in as many equal substeps (a power of 2) as `tolerance` needs.
/// h returns as the substep used.
void rkf45_step_scalar(SlopeXY slope_xy, real& h, real tolerance, real x, real& y);

// ---- Quadrature ----

/// s := the integral from a to b by Simpson's rule, halving the spacing until two estimates agree to the relative
/// accuracy `eps`, or with `agreeing_halvings` = n until n halvings in a row do so. After `jmax` levels (21 at
/// most) it writes its message and keeps the last estimate.
void integrate_simpson(Integrand integrand, real a, real b, real& s, real eps, int jmax, int agreeing_halvings = 1);

} // namespace thalweg
