#include "numlib/integrators.hpp"
#include "numlib/tableau.hpp"
#include "tests/support/expect.hpp"

#include <cmath>

namespace thalweg::test {
namespace {

using Vector = std::span<real>;
using Given = std::span<const real>;

/// y = (sin x², cos x²)
void chirp(real x, Given y, Vector dydx) {
    dydx[0] = 2 * x * y[1];
    dydx[1] = -2 * x * y[0];
}

/// y = sqrt(1 - x), which ends at x = 1 as a profile does at the critical depth.
real dead_end(real /*x*/, real y) { return y > 0 ? -0.5F / y : undefined; }

struct Verner {
    std::array<real, 32> comm{};
    std::array<real, 18> work{};
    int ind = ind_defaults;

    void advance(Slope slope, real& x, Vector y, real xend, real tol) {
        const auto slope_n = [&](int, real xk, Given yk, Vector yprime) { slope(xk, yk, yprime); };
        integrate_verner(static_cast<int>(y.size()), slope_n, x, y, xend, tol, ind, comm, 2, work);
    }
};

TEST(Integrators, FollowAClosedFormInBothDirections) {
    std::array<real, 2> scratch{};
    const std::map<std::string, std::function<void(real, real, Vector)>> integrators{
        {"odesol", [](real a, real b, Vector y) { odesol(y, a, b, {.err = 1e-6F, .h1 = 0.01F}, chirp); }},
        {"verner", [](real a, real b, Vector y) { Verner().advance(chirp, a, y, b, 1e-6F); }},
        {"rukust",
         [&](real a, real b, Vector y) {
             real dxs = 0.1F;
             ASSERT_TRUE(rukust(2, dxs, a, b, 1e-6F, y, scratch, chirp));
         }},
        {"rkf45",
         [&](real a, real b, Vector y) {
             real dxs = 0.1F;
             integrate_rkf45(chirp, 2, dxs, a, b, 1e-6F, y, scratch);
         }},
        {"rkf45 from a first step that points away",
         [&](real a, real b, Vector y) {
             real dxs = b > a ? -0.1F : 0.1F;
             integrate_rkf45(chirp, 2, dxs, a, b, 1e-6F, y, scratch);
         }},
    };
    const std::pair<real, real> intervals[] = {{0, 3}, {3, 1}, {-2, 0}, {1.5F, -2.1F}, {2, 2}};
    for (const auto& [name, integrate] : integrators) {
        for (const auto& [a, b] : intervals) {
            std::array y{std::sin(a * a), std::cos(a * a)};
            integrate(a, b, y);
            EXPECT_NEAR(y[0], std::sin(b * b), 5e-5) << name << " from " << a << " to " << b;
            EXPECT_NEAR(y[1], std::cos(b * b), 5e-5) << name << " from " << a << " to " << b;
        }
    }
}

/// The order of a set of weights, from the errors of one step of two sizes on y' = -2 x y², y = 1/(1 + x²).
template <std::size_t Stages>
double order_of(const Tableau<Stages>& pair, const typename Tableau<Stages>::Weights& weights) {
    const auto error = [&](double h) {
        std::array<double, Stages> W{};
        double y = 0.5;
        for (std::size_t k = 0; k < Stages; ++k) {
            double stage = 0.5;
            for (std::size_t j = 0; j < k; ++j)
                stage += h * pair.a[k][j] * W[j];
            W[k] = -2 * (1 + pair.c[k] * h) * stage * stage;
            y += h * weights[k] * W[k];
        }
        return std::abs(y - 1 / (1 + square(1 + h)));
    };
    return std::log2(error(0.06) / error(0.03)) - 1;
}

TEST(Integrators, HaveTheirOrders) {
    EXPECT_NEAR(order_of(verner_pair, verner_pair.higher), 6, 0.45);
    EXPECT_NEAR(order_of(verner_pair, verner_pair.lower), 5, 0.45);
    EXPECT_NEAR(order_of(fehlberg_pair, fehlberg_pair.higher), 5, 0.45);
    EXPECT_NEAR(order_of(fehlberg_pair, fehlberg_pair.lower), 4, 0.45);

    // One classical step is the Taylor series to h⁴, and Simpson's rule for a slope that depends on x alone.
    real y = 1;
    rk4_step_scalar(0, 1, y, [](real, real value) { return value; });
    EXPECT_FLOAT_EQ(y, 1 + 1 + 1.0F / 2 + 1.0F / 6 + 1.0F / 24);
    y = 0;
    rk4_step_scalar(1, 2, y, [](real x, real) { return 4 * cube(x); });
    EXPECT_FLOAT_EQ(y, 80);
}

TEST(Odesol, CarriesItsStepOverUnlessToldNotTo) {
    const auto steps_taken = [](bool nfirst) {
        const OdeSettings settings{.err = 1e-5F, .h1 = 0.01F, .nfirst = nfirst};
        EXPECT_NEAR(odesol(1, 0, 100, settings, [](real, real) { return 1.0F; }), 101, 1e-4);
        return step_record.ngood + step_record.nbad;
    };
    EXPECT_EQ(steps_taken(true), 7);  // the second estimate is exact, so each step is 24/4 times the last
    EXPECT_EQ(steps_taken(false), 2); // 6 times the clipped last step of 6.69, and the rest
    EXPECT_EQ(steps_taken(true), 7);
}

TEST(Odesol, IsNotStoppedByTheSliverThatEndedTheCallBefore) {
    const auto two_calls = [] {
        const auto rising = [](real, real) { return 1.0F; };
        const real y = odesol(1, 0, 0.0100001F, {.err = 1e-5F, .h1 = 0.01F, .hmin = 1e-4F, .nfirst = true}, rising);
        std::exit(odesol(y, 0, 1, {.err = 1e-5F, .h1 = 0.01F, .hmin = 1e-4F}, rising) > 2 ? 0 : 2);
    };
    EXPECT_EQ(run_routine({}, two_calls).exit_code, 0);
}

TEST(Odesol, StoresPointsWithinItsCapacity) {
    std::array<real, 2> y{0, 1}, dydx{};
    std::array<real, 3> xp{};
    std::array<real, 6> yp{};
    std::array<real, 26> wk1{};
    step_record = {.nbetw = 3, .dxbetw = 0.001F};
    odesol(y, dydx, 2, 0, 3, 1e-6F, 0.01F, 0, 3, xp, yp, wk1, chirp, true);
    EXPECT_EQ(step_record.ibetw, 3);
    EXPECT_EQ(xp, (std::array{0.0F, 0.01F, 3.0F}));
    EXPECT_NEAR(yp[4], std::sin(9.0), 5e-5);
    step_record = {};
}

TEST(Integrators, EndTheRunWithTheirMessagesAndExitCode1) {
    std::array<real, 2> y{1, 1}, ys{};
    real x = 0, zero = 0, step = 1;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"INCR. = 0.",
         [] {
             (void)odesol(1, 0, 2, {.err = 1e-5F, .h1 = 0.1F, .nfirst = true},
                          [](real at, real) { return at < 1 ? 1 : undefined; });
         }},
        {"INCREMENT < MIN.",
         [] { (void)odesol(1, 0, 2, {.err = 1e-5F, .h1 = 0.1F, .hmin = 1e-3F, .nfirst = true}, dead_end); }},
        {"ALLOWABLE INCREMENTS EXCEEDED",
         [] {
             (void)odesol(1, 0, 1e4F, {.err = 1e-5F, .h1 = 1e-3F, .nfirst = true},
                          [](real at, real) { return 100 * std::cos(100 * at); });
         }},
        {"DXS cannot be 0", [&] { integrate_rkf45(chirp, 2, zero, 0, 1, 1e-5F, y, ys); }},
        {"IND = {1} TOL = {0} X = 0.000000000000000D+00", [&] { Verner().advance(chirp, x, y, 1, 0); }},
        {"IND = {3}",
         [&] {
             Verner twice;
             twice.advance(chirp, x, y, 1, 1e-5F);
             twice.advance(chirp, x, y, 1, 1e-5F);
         }},
    };
    for (const auto& [message, routine] : cases)
        expect_outcome(run_routine({}, routine), {.title = message, .exit_code = 1, .shows = {message}});

    const Case gives_up{.exit_code = 1, .complaint = "no step from there meets the error bound"};
    expect_outcome(run_routine({}, [&] { integrate_rkf45(as_system(dead_end), 1, step, 0, 2, 1e-5F, y, ys); }),
                   gives_up);
    expect_outcome(run_routine({}, [&] { rkf45_step_scalar(dead_end, step, 0, 0, y[0]); }), gives_up);
}

TEST(Odesol, StepsKeptStableDoNotCountAgainstItsLimit) {
    // y settles to 1 within a unit of x; a stable step of the midpoint estimates is at most 0.2 long there.
    const auto settling = [](real, real y) { return 10 * (1 - y); };
    const OdeSettings settings{.err = 1e-5F, .h1 = 0.01F, .nfirst = true};
    const auto settles = [&] { std::exit(std::abs(odesol(3, 0, 1e4F, settings, settling) - 1) < 1e-5F ? 0 : 2); };
    EXPECT_EQ(run_routine({}, settles).exit_code, 0); // in some 50,000 steps
    const auto too_long = [&] { (void)odesol(3, 0, 1e5F, settings, settling); };
    expect_outcome(
        run_routine({}, too_long),
        {.exit_code = 1,
         .shows = {"ALLOWABLE INCREMENTS EXCEEDED"},
         .complaint = "stops at {2e4~1e3} after {100000~10} steps, the most that one output step may take"});
}

TEST(Integrators, ReturnAtASingularPoint) {
    real x = 500, y = 1, dxs = 0.1F;
    Verner verner;
    verner.advance(as_system(dead_end), x, {&y, 1}, 502, 1e-5F);
    EXPECT_EQ(verner.ind, -3);
    EXPECT_NEAR(x, 501, 1e-3);

    y = 1;
    EXPECT_FALSE(rukust(dxs, 500, 502, 1e-5F, y, dead_end));
    EXPECT_NEAR(y, 0, 0.05);
}

TEST(Rukust, TakesAStepThatRoundsOntoTheEndAsItsLast) {
    real y = 0;
    for (int i = 0; i < 100; ++i) {
        real dxs = 0.1F;
        ASSERT_TRUE(rukust(dxs, 0.1F * static_cast<real>(i), 0.1F * static_cast<real>(i + 1), 1e-5F, y,
                           [](real, real) { return 1.0F; }));
        ASSERT_GT(dxs, 0);
    }
    EXPECT_NEAR(y, 10, 1e-4);
}

TEST(Rukust, ShortensAStepThatMissesTheToleranceByTheLastBit) {
    const auto growth = [](real, real y) { return y; };
    real whole = 1, halves = 1;
    rk4_step_scalar(0, 0.5F, whole, growth);
    rk4_step_scalar(0, 0.25F, halves, growth);
    rk4_step_scalar(0.25F, 0.25F, halves, growth);

    real dxs = 0.5F, y = 1;
    ASSERT_TRUE(rukust(dxs, 0, 1, std::nextafter((halves - whole) / halves, 0.0F), y, growth));
    EXPECT_NEAR(y, std::exp(1.0F), 1e-3);
}

TEST(Verner, HonoursItsOptionsAndInterrupts) {
    const auto start = [](std::initializer_list<std::pair<int, real>> options, Verner& verner, real& x, Vector y) {
        verner = {.ind = ind_options};
        for (const auto& [element, value] : options)
            verner.comm[element - 1] = value;
        x = y[0] = 0;
        y[1] = 1;
        verner.advance(chirp, x, y, 2, 1e-6F);
        return verner.ind;
    };
    Verner verner;
    real x = 0;
    std::array<real, 2> y{};
    EXPECT_EQ(start({{7, 20}}, verner, x, y), -1);
    EXPECT_EQ(start({{3, 1}, {6, 0.5F}}, verner, x, y), -2);
    EXPECT_EQ(start({{3, 1}}, verner, x, y), -3);
    EXPECT_EQ(start({{1, 5}, {31, 1}, {32, 1}, {6, 0.01F}}, verner, x, y), ind_continue);
    EXPECT_GE(verner.comm[21], 200);

    EXPECT_EQ(start({{8, 1}, {9, 1}}, verner, x, y), 4);
    while (verner.ind > ind_continue)
        verner.advance(chirp, x, y, 2, 1e-6F);
    EXPECT_EQ(x, 2);
    EXPECT_NEAR(y[0], std::sin(4.0), 2e-5);
}

TEST(Fehlberg, ErrorsOfOppositeSignDoNotCancel) {
    std::array<real, 2> y{1, -1}, ys{};
    real dxs = 1;
    integrate_rkf45([](real, Given v, Vector dydx) { std::ranges::copy(v, dydx.begin()); }, 2, dxs, 0, 5, 1e-5F, y,
                    ys);
    EXPECT_NEAR(y[0], std::exp(5.0), 2e-3);
}

TEST(Fehlberg, SubstepsAdvanceX) {
    real h = 2, y = 1;
    rkf45_step_scalar([](real x, real value) { return x + value; }, h, 1e-5F, 0, y);
    EXPECT_NEAR(y, 2 * std::exp(2.0) - 3, 1e-4);
    EXPECT_LT(h, 1);
}

TEST(Simpson, IntegratesAndEndsOnAZeroIntegral) {
    int evaluations = 0;
    real s = 0;
    const auto cubic = [&](real x) { return ++evaluations, cube(x); };
    integrate_simpson(cubic, 2, 0, s, 1e-6F, 50);
    EXPECT_EQ(s, -4);
    EXPECT_EQ(evaluations, 9);
    integrate_simpson(cubic, 3, 3, s, 1e-6F, 50);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(evaluations, 18); // at level 3, as a cubic does
    integrate_simpson([](real x) { return 1 / std::sqrt(x + 1e-5F); }, 0, 1, s, 1e-7F, 21); // some 20 levels
    EXPECT_NEAR(s, 2 * (std::sqrt(1.00001) - std::sqrt(1e-5)), 2e-6);
}

TEST(Simpson, CanWaitForTwoHalvingsInARowToAgree) {
    // A saw-tooth that vanishes at every point up to the third level, so that their estimates agree on 0. The
    // integral is 1/4, which Simpson's rule gives once the points fall on its peaks too.
    const auto wave = [](real x) { return std::abs(8 * x - std::round(8 * x)); };
    real s = 1;
    integrate_simpson(wave, 0, 1, s, 1e-6F, 20);
    EXPECT_NEAR(s, 0, 1e-6);
    integrate_simpson(wave, 0, 1, s, 1e-6F, 20, 2);
    EXPECT_NEAR(s, 0.25, 1e-6);
}

TEST(Simpson, ReportsAMissedAccuracyWithTheLastChange) {
    const auto levels = [](int jmax) {
        return run_routine({}, [jmax] {
            real s = 0;
            integrate_simpson([](real x) { return square(square(x)); }, 0, 1, s, 1e-6F, jmax);
        });
    };
    // Simpson's rule with n strips gives 1/5 + 2/(15 n⁴); the starting trapezoid is 1/2.
    expect_outcome(
        levels(1),
        {.exit_code = 1, .shows = {"Failed to satisfy error req. {-0.29167}"}, .complaint = "not settled"});
    expect_outcome(levels(4), {.shows = {"Failed to satisfy error req. {-3.05e-5}"}});
}

} // namespace
} // namespace thalweg::test
