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
        : X_(X), n_(static_cast<int>(X.size())), fun_(fun), options_(options), storage_(n_ * (n_ + 2)),
          F_(storage_.data(), n_), nudged_F_(&storage_[n_], n_), J_{std::span(storage_).subspan(2 * n_), n_} {}

    BasicPass<Real> take(int count) {
        if (options_.before)
            options_.before();
        fun_(X_, F_);
        if (!all_finite(F_))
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

    void form_jacobian() {
        if (options_.jacobian) {
            std::ranges::fill(J_.cells, Real(0));
            options_.jacobian(F_, J_);
            return;
        }
        for (int j = 0; j < n_; ++j) {
            const Real kept = X_[j];
            X_[j] = nudge(kept, options_.increment_of ? options_.increment_of(j) : options_.increment);
            const Real h = X_[j] - kept;
            fun_(X_, nudged_F_);
            X_[j] = kept;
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
    const auto pass = [&](int /*count*/) -> BasicPass<Real> {
        const Real x1 = admitted(x);
        const Real x2 = admitted(nudge(x1, options.increment));
        const Real F1 = F(x1);
        const Real F2 = F(x2);
        if (!std::isfinite(F1 - F2))
            return {F1 - F2, x, false};

        Real d = F1 == 0 ? 0 : (x2 - x1) * (F1 / (F2 - F1));
        if (options.adjust)
            d = options.adjust(x1, d);
        if (std::isfinite(d))
            x = options.update ? options.update(x1, d) : x1 - d;
        return {d, x, options.converged ? options.converged(x, d) : std::abs(d) <= options.tolerance};
    };
    return run_loop<Real>({options.what, options.limit, options.role}, pass, options.after);
}

} // namespace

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
