// Iterations: Newton's method for systems, the secant searches for one unknown, and the loop beneath them all.
//
// An iteration that reaches its limit with a last correction above 1E-3 of the size of its unknowns is unsettled.
// The drivers then warn, and the run ends with exit code 1, so no program can take such figures for a result. One
// that merely cannot meet a tolerance finer than the arithmetic has not failed. A residual or correction that is
// not finite ends the run as the arithmetic error.
//
// A trial point at which the equations cannot be evaluated, because a computation inside them cannot go on (an
// integration that stops, a profile that turns critical), or because equations that integrate a profile have no
// finite value there, is no reason to give up: the drivers take it again nearer the last good point, halving the
// correction a few times, and form a difference column with the increment the other way. Only then does the run
// end, on the failure that the first of these trials met. The first guess itself is taken as it stands. In other
// equations a value that is not finite is dealt with as above.
#pragma once

#include "numlib/callback.hpp"
#include "numlib/linear.hpp"

#include <cmath>
#include <functional>
#include <string_view>

namespace thalweg {

template <class Real>
bool is_settled(Real last_correction, Real size) {
    return std::abs(last_correction) <= Real(1.0E-3) * std::abs(size);
}

/// What a failure of an iteration means.
enum class Role {
    result, ///< its figures are printed or built upon: report the failure
    trial,  ///< the caller will restart it, or reject the trial point it serves: only say so in the outcome
    problem ///< it solves one of the problems that a dialogue poses in turn: report the failure, also that of a
            ///< search that runs off to no finite value (with the explanation that a failure would have), and
            ///< let the run go on to the next problem
};

/// How far an iteration has come.
template <class Real>
struct BasicIteration {
    int count = 0;          ///< NCT, the passes made
    Real correction = 0;    ///< of the last pass: SUM for a system, the signed DIF for one unknown
    bool converged = false; ///< the tolerance was met
    bool settled = false;   ///< converged, or as good as; a program writes its failure message when this is false
    /// A residual or correction had no finite value. In the role `problem` the correction is then that of the last
    /// pass that had one, and the unknowns are those it left.
    bool diverged = false;

    /// `correction` is that of a pass: not so where the first pass had none with a finite value.
    bool has_correction() const { return std::isfinite(correction) && (!diverged || count > 1); }
};
using Iteration = BasicIteration<real>;

// ---- Trial points that cannot be evaluated ----

/// Ends the run as a failure inside the equations would have at once.
using FailureReport = std::function<void()>;

/// Called where a computation inside the equations of a Newton solve or secant search cannot go on. While the
/// driver evaluates them at a trial point, keeps `report` (the first of the point's), with the explanation that
/// `FailureExplanation` gives at the time, marks the point as not
/// evaluated, and returns true: the caller goes on as it can, with values that the driver will not use. Elsewhere
/// returns false, and the caller ends the run itself, as `report` would.
bool defer_failure(const FailureReport& report);

/// Ends the run by `report`, unless `defer_failure` keeps it.
inline void fail_or_defer(const FailureReport& report) {
    if (!defer_failure(report))
        report();
}

/// Called by the integrators: the equations now being evaluated at a trial point integrate a profile, so a residual
/// without a finite value there is taken, like a failure, as a point that cannot be evaluated (in the role
/// `result`).
void note_integration();

/// Whether the trial point now being evaluated has already met a failure, so that what follows need not be
/// computed.
bool trial_given_up();

/// Whether compute() runs through as the equations at a trial point do, with no failure that `defer_failure`
/// keeps: for a caller that chooses the guesses of a solve itself.
bool evaluates(Callback<void()> compute);

// ---- The bare loop, for fixed points, relaxation sweeps and banded Newton steps ----

/// What one pass of a loop reports.
template <class Real>
struct BasicPass {
    Real correction; ///< how far it moved the unknowns
    Real size;       ///< the size of the unknowns, in the same measure
    bool converged;
};
using Pass = BasicPass<real>;

struct Loop {
    std::string_view what = "the iteration"; ///< the subject of the warning
    int limit = 30;
    Role role = Role::result;
    std::string_view cause{}; ///< what has likely gone wrong, added to the message when a pass has no finite value
};

/// Calls pass(count), with count = 1, 2, ..., until one converges or the limit is reached; at least once.
Iteration iterate(const Loop& loop, Callback<Pass(int)> pass);
BasicIteration<double> iterate(const Loop& loop, Callback<BasicPass<double>(int)> pass);

// ---- Difference quotients ----

/// The change of an unknown x for a difference quotient: relative·x + absolute, at least `floor` in magnitude.
/// A negative one looks backward. One that would not change x at all becomes 0.001.
struct Increment {
    double relative = 0;
    double absolute = 0;
    double floor = 0;
};

/// x moved by its increment.
float nudged(float x, const Increment& increment);
double nudged(double x, const Increment& increment);

// ---- Newton's method ----

/// fun(X, F) writes the residuals F of the equations at X.
template <class Real>
using Residuals = Callback<void(std::span<const Real>, std::span<Real>)>;

/// The options stand in the order in which a pass uses them. Every hook may be left out.
template <class Real>
struct BasicNewtonOptions {
    using Vector = std::span<Real>;
    using Given = std::span<const Real>;

    std::string_view what = "the Newton iteration";
    Real tolerance = 0; ///< for SUM, the sum of the absolute corrections
    int limit = 30;
    Role role = Role::result;
    /// Said on the standard error stream if the run ends on a failure while the iteration runs: an integration
    /// inside the residuals that cannot go on, "Singular matrix.", a value with no finite value. An iteration
    /// started from the user's guesses says there that they lead nowhere, and what to try.
    std::string_view on_failure{};
    /// Said in its place where the Jacobian of such an iteration is singular; if left out, that the equations have
    /// no solution near the guesses, as a rule because an item of the data lies far out of range.
    std::string_view on_singular{};
    std::string_view cause{}; ///< what has likely gone wrong, added to the message when a pass has no finite value
    Increment increment{.relative = 0.005};
    LinearSolver<Real> solver = nullptr; ///< if left out, `solveq`; in double precision, elimination with exchanges

    /// Runs first in each pass: refreshes what is held fixed while the Jacobian is formed.
    std::function<void()> before{};
    /// Sees the residuals at X, with the number of passes made so far.
    std::function<void(int, Given)> on_residuals{};
    /// The increment of unknown j, where it is not the same for all.
    std::function<Increment(int)> increment_of{};
    /// Fills the Jacobian, at first all 0, in place of the difference quotients; it is given the residuals at X.
    std::function<void(Given, BasicMatrix<Real>)> jacobian{};
    /// Changes the corrections d before SUM is formed from them.
    std::function<void(Vector)> adjust{};
    /// Applies d in place of X := X - d, to relax it or keep X within bounds. SUM stays that of the whole d.
    std::function<void(Given)> update{};
    /// Tests d, with X updated, in place of SUM <= tolerance.
    std::function<bool(Given)> converged{};
    /// Runs last in each pass: the trace.
    std::function<void(const BasicIteration<Real>&)> after{};
};
using NewtonOptions = BasicNewtonOptions<real>;

/// Solves fun(X) = 0 in place. The last call of `fun` was for the Jacobian, so call it again for what it leaves
/// behind. `fun` is handed X itself, also while an unknown is nudged, so it may know the unknowns by reference.
Iteration newton(std::span<real> X, Residuals<real> fun, const NewtonOptions& options);
BasicIteration<double> newton(std::span<double> X, Residuals<double> fun,
                              const BasicNewtonOptions<double>& options);

// ---- Secant searches ----

template <class Real>
struct BasicSecantOptions {
    std::string_view what = "the secant search";
    Real tolerance = Real(1.0E-5); ///< for the magnitude of the correction
    int limit = 20;
    Role role = Role::result;
    std::string_view on_failure{};          ///< as for Newton's method
    Increment increment{.relative = 0.005}; ///< an absolute one gives the secant with a fixed increment

    /// Returns the value to use in place of each of the two at which F is about to be evaluated.
    std::function<Real(Real)> admit{};
    /// Returns the correction to use in place of d, given (x, d). d is not finite where F is level.
    std::function<Real(Real, Real)> adjust{};
    /// Returns the new x in place of x - d, given (x, d). The test stays that of the whole d.
    std::function<Real(Real, Real)> update{};
    /// Tests (the new x, d) in place of |d| <= tolerance.
    std::function<bool(Real, Real)> converged{};
    /// Runs last in each pass: the trace.
    std::function<void(const BasicIteration<Real>&)> after{};
};
using SecantOptions = BasicSecantOptions<real>;

/// Solves F(x) = 0 in place. Each pass evaluates F at x and one increment further, and moves x to the root of the
/// line through these two points.
Iteration secant(real& x, Callback<real(real)> F, const SecantOptions& options);
BasicIteration<double> secant(double& x, Callback<double(double)> F, const BasicSecantOptions<double>& options);

/// The same search counted in evaluations, two to a correction: so are its limit and the count it returns.
Iteration alternating_secant(real& x, Callback<real(real)> F, SecantOptions options);

} // namespace thalweg
