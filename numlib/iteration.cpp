#include "numlib/iteration.hpp"

#include "platform/run.hpp"

#include <algorithm>

namespace thalweg {
namespace {

constexpr double least_increment = 0.001;

// solveq finds a matrix singular only where a whole row is 0: a residual that no unknown moves.
constexpr std::string_view singular_near_guesses =
    "the equations have no solution near the guesses: one of them no longer changes with any unknown, most likely "
    "because a length, slope or other item lies far out of range. Check the data";

template <class Real>
Real sum_of_magnitudes(std::span<const Real> values) {
    Real sum = 0;
    for (const Real value : values)
        sum += std::abs(value);
    return sum;
}

template <class Real>
Real nudge(Real x, const Increment& increment) {
    const Real h = static_cast<Real>(increment.relative) * x + static_cast<Real>(increment.absolute);
    const auto floor = static_cast<Real>(increment.floor);
    const Real moved = x + (std::abs(h) >= floor ? h : h < 0 ? -floor : floor);
    return moved != x ? moved : x + static_cast<Real>(least_increment);
}

// ---- Trial points ----

/// How often a correction that leads to a point where the equations cannot be evaluated is halved.
constexpr int most_halvings = 4;

/// The evaluation of the equations at one trial point, while it lasts. They nest: the innermost keeps a failure.
class TrialPoint {
public:
    TrialPoint() : outer_(innermost) { innermost = this; }
    ~TrialPoint() { innermost = outer_; }
    TrialPoint(const TrialPoint&) = delete;
    TrialPoint& operator=(const TrialPoint&) = delete;

    static TrialPoint* innermost;

    void keep(const FailureReport& report) {
        if (!given_up_)
            report_ = report;
        given_up_ = true;
    }
    bool given_up() const { return given_up_; }
    FailureReport report() const { return report_; }
    void note_integration() { integrates_ = true; }
    bool integrates() const { return integrates_; }

private:
    TrialPoint* outer_;
    bool given_up_ = false;
    bool integrates_ = false;
    FailureReport report_{};
};

TrialPoint* TrialPoint::innermost = nullptr;

/// While one lives, no trial point is being evaluated, so that a failure ends the run as it did at first.
class NoTrialPoint {
public:
    NoTrialPoint() : kept_(TrialPoint::innermost) { TrialPoint::innermost = nullptr; }
    ~NoTrialPoint() { TrialPoint::innermost = kept_; }
    NoTrialPoint(const NoTrialPoint&) = delete;
    NoTrialPoint& operator=(const NoTrialPoint&) = delete;

private:
    TrialPoint* kept_;
};

/// What the evaluation at a trial point came to.
struct Evaluation {
    bool evaluated = true;
    FailureReport failure{}; ///< the first failure inside the equations; none where a value was only not finite
    bool integrates = false; ///< the equations integrate a profile

    /// Whether a point nearer the last good one is to be tried: where a computation inside the equations could not
    /// go on, or where equations that integrate a profile have no finite value in a solve whose result is used
    /// (a profile that leaves its section, as a rule). Elsewhere a value that is not finite keeps the answer that
    /// the role of the iteration gives it.
    bool is_retried(Role role) const { return !evaluated && (failure || (integrates && role == Role::result)); }

    /// Ends the run on the failure, if there was one, as it would have ended at once.
    void end_on_failure() const {
        if (!failure)
            return;
        const NoTrialPoint now_final;
        failure();
        end_run(1); // a report ends the run; this is only in case one does not
    }
};

/// Runs `compute`, which returns whether its values are finite, as the evaluation at a trial point.
template <class Compute>
Evaluation evaluate(const Compute& compute) {
    const TrialPoint point;
    const bool finite = compute();
    return {finite && !point.given_up(), point.report(), point.integrates()};
}

/// The problem is lost, but the run goes on: so what a failure of the search would mean is said now.
void report_run_off(const Loop& loop) {
    warn(loop.what, " has run off: a residual or correction has no finite value", loop.cause.empty() ? "" : ": ",
         loop.cause);
    if (const std::string_view explanation = FailureExplanation::newest(); !explanation.empty())
        write_diagnostic(explanation);
}

template <class Real>
BasicIteration<Real> run_loop(const Loop& loop, Callback<BasicPass<Real>(int)> pass,
                              const std::function<void(const BasicIteration<Real>&)>& after) {
    BasicIteration<Real> state;
    do {
        const BasicPass<Real> last = pass(++state.count);
        if (!std::isfinite(last.correction) || !std::isfinite(last.size)) {
            if (loop.role == Role::result)
                arithmetic_error(sentence({"a residual or correction of ", loop.what}), loop.cause);
            if (loop.role == Role::problem)
                report_run_off(loop);
            else
                state.correction = last.correction;
            state.converged = state.settled = false;
            state.diverged = true;
            return state;
        }
        state.correction = last.correction;
        state.converged = last.converged;
        state.settled = last.converged || is_settled(last.correction, last.size);
        if (after)
            after(state);
    } while (!state.converged && state.count < loop.limit);

    if (!state.settled && loop.role != Role::trial)
        warn(loop.what, " has not settled: its last correction was ", state.correction,
             ". Do not rely on the figures.");
    return state;
}

template <class Real>
class NewtonStep {
public:
    NewtonStep(std::span<Real> X, Residuals<Real> fun, const BasicNewtonOptions<Real>& options)
        : X_(X), n_(static_cast<int>(X.size())), fun_(fun), options_(options), storage_(n_ * (n_ + 4)),
          F_(storage_.data(), n_), nudged_F_(&storage_[n_], n_), last_good_(&storage_[2 * n_], n_),
          trial_(&storage_[3 * n_], n_), J_{std::span(storage_).subspan(4 * n_), n_} {}

    BasicPass<Real> take(int count) {
        if (!evaluate_residuals(count))
            return breakdown;
        if (options_.on_residuals)
            options_.on_residuals(count - 1, F_);

        form_jacobian();
        if (!all_finite(J_.cells))
            return breakdown;
        const std::span<Real> d = F_;
        solve(d);
        if (options_.adjust)
            options_.adjust(d);
        if (!all_finite(d))
            return breakdown;

        std::ranges::copy(X_, last_good_.begin());
        if (options_.update)
            options_.update(d);
        else
            std::ranges::transform(X_, d, X_.begin(), std::minus());
        const Real sum = sum_of_magnitudes<Real>(d);
        return {sum, sum_of_magnitudes<Real>(X_),
                options_.converged ? options_.converged(d) : sum <= options_.tolerance};
    }

private:
    static constexpr BasicPass<Real> breakdown{std::numeric_limits<Real>::quiet_NaN(), 0, false};

    static bool all_finite(std::span<const Real> values) { return std::isfinite(sum_of_magnitudes(values)); }

    /// A singular Jacobian ends the run; in a solve from the user's guesses it also says what that means.
    void solve(std::span<Real> d) {
        const std::string_view singular =
            options_.on_singular.empty() ? singular_near_guesses : options_.on_singular;
        const FailureExplanation explanation(options_.on_failure.empty() ? std::string_view{} : singular);
        solver()(J_, d);
    }

    LinearSolver<Real> solver() const {
        if (options_.solver != nullptr)
            return options_.solver;
        if constexpr (std::is_same_v<Real, real>)
            return by_solveq;
        else
            return eliminate_with_exchanges;
    }

    Evaluation residuals_at(std::span<Real> F) {
        return evaluate([&] {
            fun_(X_, F);
            return all_finite(F);
        });
    }

    /// F at X, or at a point nearer the last good one where X is a trial that cannot be evaluated. False where
    /// none can be, and the failure of the first trial has not ended the run: X is then that trial.
    bool evaluate_residuals(int count) {
        const auto attempt = [&] {
            if (options_.before)
                options_.before();
            return residuals_at(F_);
        };
        const Evaluation first = attempt();
        if (first.evaluated)
            return true;
        if (count > 1 && first.is_retried(options_.role)) { // X is not the first guess
            std::ranges::copy(X_, trial_.begin());
            for (int halving = 1; halving <= most_halvings; ++halving) {
                std::ranges::transform(X_, last_good_, X_.begin(),
                                       [](Real x, Real good) { return good + (x - good) / 2; });
                if (attempt().evaluated)
                    return true;
            }
            std::ranges::copy(trial_, X_.begin());
        }
        first.end_on_failure();
        return false;
    }

    void form_jacobian() {
        if (options_.jacobian) {
            std::ranges::fill(J_.cells, Real(0));
            options_.jacobian(F_, J_);
            return;
        }
        for (int j = 0; j < n_; ++j) {
            const Real kept = X_[j];
            const Real forward = nudge(kept, options_.increment_of ? options_.increment_of(j) : options_.increment);
            X_[j] = forward;
            const Evaluation tried = residuals_at(nudged_F_);
            bool evaluated = tried.evaluated;
            if (tried.is_retried(options_.role)) { // the other way
                X_[j] = kept - (forward - kept);
                evaluated = residuals_at(nudged_F_).evaluated;
            }
            const Real h = X_[j] - kept;
            X_[j] = kept;
            if (!evaluated) {
                tried.end_on_failure();
                std::ranges::fill(nudged_F_, std::numeric_limits<Real>::quiet_NaN());
            }
            for (int i = 0; i < n_; ++i)
                J_(i, j) = (nudged_F_[i] - F_[i]) / h;
        }
    }

    std::span<Real> X_;
    int n_;
    Residuals<Real> fun_;
    const BasicNewtonOptions<Real>& options_;
    std::vector<Real> storage_;
    std::span<Real> F_, nudged_F_;
    std::span<Real> last_good_; ///< X before the last correction
    std::span<Real> trial_;     ///< X after it, while nearer points are tried
    BasicMatrix<Real> J_;
};

template <class Real>
BasicIteration<Real> run_newton(std::span<Real> X, Residuals<Real> fun, const BasicNewtonOptions<Real>& options) {
    const FailureExplanation explanation(options.on_failure);
    NewtonStep<Real> step(X, fun, options);
    const auto pass = [&](int count) { return step.take(count); };
    return run_loop<Real>({options.what, options.limit, options.role, options.cause}, pass, options.after);
}

template <class Real>
BasicIteration<Real> run_secant(Real& x, Callback<Real(Real)> F, const BasicSecantOptions<Real>& options) {
    const FailureExplanation explanation(options.on_failure);
    const auto admitted = [&](Real value) { return options.admit ? options.admit(value) : value; };
    const auto value_at = [&](Real at, Real& value) {
        return evaluate([&] {
            value = F(at);
            return std::isfinite(value);
        });
    };
    const Real nan = std::numeric_limits<Real>::quiet_NaN();
    Real last_good = x;
    const auto pass = [&](int count) -> BasicPass<Real> {
        Real x1 = admitted(x);
        Real F1 = 0;
        const Evaluation first = value_at(x1, F1);
        bool evaluated = first.evaluated;
        if (count > 1 && first.is_retried(options.role)) { // x is not the first guess: try nearer the last good one
            const Real trial = x;
            for (int halving = 1; halving <= most_halvings && !evaluated; ++halving) {
                x = last_good + (x - last_good) / 2;
                x1 = admitted(x);
                evaluated = value_at(x1, F1).evaluated;
            }
            if (!evaluated)
                x = trial;
        }
        if (!evaluated) {
            first.end_on_failure();
            return {nan, x, false};
        }

        const Real forward = admitted(nudge(x1, options.increment));
        Real x2 = forward;
        Real F2 = 0;
        const Evaluation tried = value_at(x2, F2);
        if (tried.is_retried(options.role)) { // the other way
            x2 = admitted(x1 - (forward - x1));
            if (!value_at(x2, F2).evaluated) {
                tried.end_on_failure();
                return {nan, x, false};
            }
        }
        if (!std::isfinite(F1 - F2))
            return {F1 - F2, x, false};

        Real d = F1 == 0 ? 0 : (x2 - x1) * (F1 / (F2 - F1));
        if (options.adjust)
            d = options.adjust(x1, d);
        last_good = x;
        if (std::isfinite(d))
            x = options.update ? options.update(x1, d) : x1 - d;
        return {d, x, options.converged ? options.converged(x, d) : std::abs(d) <= options.tolerance};
    };
    return run_loop<Real>({options.what, options.limit, options.role}, pass, options.after);
}

} // namespace

bool defer_failure(const FailureReport& report) {
    if (TrialPoint::innermost == nullptr)
        return false;
    // What the equations said of such a failure, where they said something, is said when it is reported.
    TrialPoint::innermost->keep([report, explanation = std::string(FailureExplanation::newest())] {
        const FailureExplanation as_then(explanation);
        report();
    });
    return true;
}

bool evaluates(Callback<void()> compute) {
    return evaluate([&] {
               compute();
               return true;
           })
        .evaluated;
}

void note_integration() {
    if (TrialPoint::innermost != nullptr)
        TrialPoint::innermost->note_integration();
}

bool trial_given_up() { return TrialPoint::innermost != nullptr && TrialPoint::innermost->given_up(); }

Iteration iterate(const Loop& loop, Callback<Pass(int)> pass) { return run_loop<real>(loop, pass, {}); }

BasicIteration<double> iterate(const Loop& loop, Callback<BasicPass<double>(int)> pass) {
    return run_loop<double>(loop, pass, {});
}

float nudged(float x, const Increment& increment) { return nudge(x, increment); }

double nudged(double x, const Increment& increment) { return nudge(x, increment); }

Iteration newton(std::span<real> X, Residuals<real> fun, const NewtonOptions& options) {
    return run_newton(X, fun, options);
}

BasicIteration<double> newton(std::span<double> X, Residuals<double> fun,
                              const BasicNewtonOptions<double>& options) {
    return run_newton(X, fun, options);
}

Iteration secant(real& x, Callback<real(real)> F, const SecantOptions& options) {
    return run_secant(x, F, options);
}

BasicIteration<double> secant(double& x, Callback<double(double)> F, const BasicSecantOptions<double>& options) {
    return run_secant(x, F, options);
}

Iteration alternating_secant(real& x, Callback<real(real)> F, SecantOptions options) {
    options.limit = (options.limit + 1) / 2;
    Iteration outcome = secant(x, F, options);
    outcome.count *= 2;
    return outcome;
}

} // namespace thalweg
