#include "numlib/integrators.hpp"
#include "numlib/leap_test.hpp"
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

/// dy/dx = k (y - yn)/(y - yc) between a level point at yn and a pole at yc < yn, as a drawdown runs from its
/// normal depth to the critical one; x(y) - x(y0) = ((y - y0) + (yn - yc) ln((yn - y)/(yn - y0)))/k in closed form.
struct Drawdown {
    double k, yn, yc;

    real operator()(real /*x*/, real y) const {
        const double at = y;
        return static_cast<real>(k * (at - yn) / (at - yc));
    }
    double distance(double y0, double y1) const {
        return ((y1 - y0) + (yn - yc) * std::log((yn - y1) / (yn - y0))) / k;
    }
};

TEST(LeapTest, RefusesEveryStepThatLandsShortOfItsLength) {
    // Each step starts next to the level point, where dx/dy is steep, and ends next to the pole; the distance that
    // the solution takes to its end is known. A step that claims more, by more than the leeway, is a leap.
    const Drawdown drawdown{1e-3, 8.42, 7.47};
    const auto f = [&](real x, real y) { return drawdown(x, y); };
    for (const double start : {1e-2, 1e-4, 1e-6}) {
        for (const double end : {0.3, 1e-2, 1e-4}) {
            for (const real tolerance : {1e-2F, 1e-4F, 1e-7F}) {
                for (const double direction : {1.0, -1.0}) {
                    const real y0 = static_cast<real>(drawdown.yn - start);
                    const real y1 = static_cast<real>(drawdown.yc + end);
                    const double D = drawdown.distance(y0, y1);
                    const auto g = [&](real x, real y) { return static_cast<real>(direction) * f(x, y); };
                    const auto step = [&](double H) {
                        return OneStep{0, static_cast<real>(direction * H), y0, g(0, y0), y1};
                    };
                    const auto passes = [&](double H) {
                        const OneStep s = step(H);
                        return reaches_as_far_as_inverse(s, adaptive_leeway(s, tolerance, s.y0), g);
                    };
                    const std::string name = "from yn - " + std::to_string(start) + " to yc + " +
                                             std::to_string(end) + " at TOL " + std::to_string(tolerance);
                    if (start > 1e-3) { // nearer the level point, rounding leaves a long step too uncertain
                        EXPECT_TRUE(passes(D)) << name;
                    }
                    EXPECT_FALSE(passes(1.001 * D + 1e-3 * std::abs(D) + 1)) << name;
                    EXPECT_FALSE(passes(10 * D)) << name;
                }
            }
        }
    }
}

TEST(LeapTest, MeasuresTheDistanceToItsErrorBound) {
    // y = yc + sqrt(1 - x) has the pole of dy/dx = -1/(2 (y - yc)) at x = 1; dx/dy = -2 (y - yc) is a polynomial.
    const auto pole = [](real, real y) { return -0.5F / (y - 3); };
    const InverseDistance to_pole = distance_over_y(0, 4, pole(0, 4), 3.0001F, pole(0, 3.0001F), 1e-9, pole);
    EXPECT_TRUE(to_pole.settled);
    EXPECT_NEAR(to_pole.distance, 1 - square(3.0001 - 3), 1e-6);

    const Drawdown drawdown{1e-3, 8.42, 7.47};
    const auto f = [&](real x, real y) { return drawdown(x, y); };
    for (const double wanted : {1e-5, 1e-7}) {
        const real y0 = 8.42F - 1e-3F;
        const InverseDistance measured = distance_over_y(0, y0, f(0, y0), 7.48F, f(0, 7.48F), wanted, f);
        EXPECT_TRUE(measured.settled);
        const double truth = drawdown.distance(y0, 7.48F);
        EXPECT_LE(std::abs(measured.distance - truth), std::max(measured.error, 2e-6 * std::abs(truth))) << wanted;
        EXPECT_LE(measured.error, 1e-3 * std::abs(truth)) << wanted;
    }
}

TEST(LeapTest, PassesSoundStepsAndTheCheapOnesUntested) {
    int calls = 0;
    const auto counted = [&](auto slope) {
        return [&calls, slope](real x, real y) {
            ++calls;
            return slope(x, y);
        };
    };
    const Leeway leeway{0, 1e-5F};

    // A step towards the level point, over which |f| shrinks, costs the slope at its end alone.
    const auto settling = counted([](real, real y) { return 2 * (1 - y); });
    calls = 0;
    EXPECT_TRUE(
        reaches_as_far_as_inverse({0, 1, 3, -4, static_cast<real>(1 + 2 * std::exp(-2.0))}, leeway, settling));
    EXPECT_EQ(calls, 1);

    // A step that heads for the pole of dy/dx = 1/(2 (3 - y)) but goes a tenth of the way, where |f| grows 1.1-fold
    // and y1 is known to 1e-6: no step that its integrator knows so well reaches the pole. One known to no better
    // than its change, as a fixed step is, is integrated.
    const auto towards_pole = counted([](real, real y) { return 1 / (2 * (3 - y)); });
    const OneStep gentle{0, 0.19F, 2, 0.5F, 2.1F};
    calls = 0;
    EXPECT_TRUE(reaches_as_far_as_inverse(gentle, {1e-5F, 1e-5F, 1e-6F}, towards_pole));
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_TRUE(reaches_as_far_as_inverse(gentle, {1e-5F, 1e-5F}, towards_pole));
    EXPECT_GT(calls, 1);

    // The start at the pole of dx/dy: dx/dY = Y - 1 from Y = 1, where x = 0, as a depth step from the critical
    // depth.
    const auto from_critical = [](real Y, real) { return Y - 1; };
    EXPECT_TRUE(reaches_as_far_as_inverse({1, 0.1F, 0, 0, 0.005F}, leeway, from_critical));
    EXPECT_TRUE(reaches_as_far_as_inverse(
        {1.0001F, 0.1F, 5e-9F, 1e-4F, 0.005010005F},
        adaptive_leeway({1.0001F, 0.1F, 5e-9F, 1e-4F, 0.005010005F}, 1e-6F, 5e-9F), from_critical));

    // Through a level point f changes sign smoothly, through a pole 1/f does: y' = x - 0.3 and y' = 1/(2 (x - y)).
    const auto level = [](real x, real) { return x - 0.3F; };
    EXPECT_TRUE(reaches_as_far_as_inverse({-1, 2, 0.8F, -1.3F, 0.2F}, leeway, level));
    const auto pole = [](real, real y) { return 1 / (2 * (1 - y)); };
    EXPECT_FALSE(reaches_as_far_as_inverse({0, 1, 0.5F, 1, 1.5F}, leeway, pole));
}

TEST(LeapTest, EveryIntegratorStopsAtThePoleAndTheCallerWithoutOneGoesUntested) {
    // y = 1 + sqrt(1 - x), marched in one call towards x = 2 with long first steps.
    const auto pole = [](real, real y) { return y > 1 ? -0.5F / (y - 1) : undefined; };
    real y = 2;
    const OdeOutcome outcome =
        try_odesol({&y, 1}, 0, 2, {.err = 1e-3F, .h1 = 1.9F, .nfirst = true}, as_system(pole));
    EXPECT_FALSE(outcome.arrived());
    EXPECT_LT(outcome.x, 1.001F);
    real dxs = 1.9F;
    y = 2;
    EXPECT_FALSE(rukust(dxs, 0, 2, 1e-3F, y, pole));
    EXPECT_GT(y, 1);
    Verner verner;
    real x = 0;
    y = 2;
    verner.advance(as_system(pole), x, {&y, 1}, 2, 1e-3F);
    EXPECT_LT(verner.ind, 0);
    EXPECT_LT(x, 1.001F); // the error of the march, at this tolerance

    // A drawdown from next to its level point is sound: no step of it is refused. (Where it starts, a relative
    // error of yn - y moves the whole profile, so that the depth at a given x is known to few digits.)
    const Drawdown drawdown{1e-3, 8.42, 7.47};
    for (const real tolerance : {1e-2F, 1e-5F, 1e-7F}) {
        for (const double start : {1e-2, 1e-4, 1e-6}) {
            real depth = static_cast<real>(drawdown.yn - start);
            const real x1 = static_cast<real>(drawdown.distance(depth, 7.48));
            const auto f = [&](real at, real Y) { return drawdown(at, Y); };
            const OdeSettings settings{.err = tolerance, .h1 = 0.01F, .nfirst = true};
            EXPECT_TRUE(try_odesol({&depth, 1}, 0, x1, settings, as_system(f)).arrived())
                << tolerance << " " << start;
            EXPECT_GT(depth, 7.47F);
        }
    }

    int calls = 0;
    const auto linear = [&](real x1, real y1) {
        ++calls;
        return x1 + y1 / 2;
    };
    const int tested =
        (static_cast<void>(odesol(1, 0, 3, {.err = 1e-6F, .h1 = 0.01F, .nfirst = true}, linear)), calls);
    calls = 0;
    const real free = odesol(1, 0, 3, {.err = 1e-6F, .h1 = 0.01F, .nfirst = true, .pole_free = true}, linear);
    EXPECT_LT(calls, tested);
    EXPECT_NEAR(free, 5 * std::exp(1.5) - 10, 1e-4); // y = 5 e^(x/2) - 2 x - 4
}

} // namespace
} // namespace thalweg::test
