/*
 * Tests section geometry, the checks on a computed root, the slope of varied flow and the stepping
 * of a march against results known from integrals, closed formulas or cases worked by hand. The
 * geometry at the crown of a pipe is tested in both precisions, because rounding decides the
 * outcome there. The last test runs whole marches through run_routine, since some of them must
 * fail, and judges them by exit code and message.
 */
#include "hydraulics/march.hpp"
#include "hydraulics/root_checks.hpp"
#include "hydraulics/varied_flow.hpp"
#include "platform/console.hpp"
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

// Uses dA/dY = T and dMp/dY = A, so one check serves any shape. For the trapezoid at Y = 3, A = 30
// + 13.5 = 43.5 and Mp = 45 + 13.5 = 58.5. The depth stays below the crown of the circle, whose
// diameter is 4.
TEST(Sections, AreaIsTheIntegralOfTheWidthAndItsMomentThatOfTheArea) {
    const std::function<FlowArea(real)> sections[] = {[](real Y) {
                                                          return Trapezoid{10, 1.5F}.at(Y);
                                                      },
                                                      [](real Y) { return Circle{4}.at(Y); },
                                                      [](real Y) { return Gutter{8}.at(Y); }};
    for (const auto& at : sections) {
        real A = 0, Mp = 0;
        integrate_simpson([&](real Y) { return at(Y).T; }, 0, 3, A, 1e-6F, 20);
        integrate_simpson([&](real Y) { return at(Y).A; }, 0, 3, Mp, 1e-6F, 20);
        EXPECT_NEAR(at(3).A, A, 1e-5F * A);
        EXPECT_NEAR(at(3).Mp, Mp, 1e-5F * Mp);
    }
}

// The rounded sine of pi is not 0, and in 32 bits it is below 0: the top width at the crown once came out negative.
template <class Real>
void expect_full_at_crown(double D) {
    const BasicFlowArea<Real> full = BasicCircle<Real>{Real(D)}.at(Real(D));
    // Compared exactly, because even a tiny negative T would make Fr² negative.
    EXPECT_EQ(full.T, 0) << D;
    EXPECT_EQ(full.froude_squared(2, Real(9.81)), 0) << D;
    EXPECT_NEAR(full.A, std::numbers::pi * D * D / 4, 1e-6 * D * D);
    EXPECT_NEAR(full.P, std::numbers::pi * D, 1e-6 * D);
    EXPECT_NEAR(full.Mp, std::numbers::pi * D * D * D / 8, 1e-6 * D * D * D);
    // Just below the crown the width must not be cut to 0 as well: T = 2 sqrt(Y (D - Y)), which is
    // still about 6 % of D at 0.999 D.
    const BasicFlowArea<Real> nearly = BasicCircle<Real>{Real(D)}.at(Real(0.999 * D));
    EXPECT_NEAR(nearly.T, 2 * D * std::sqrt(0.999 * 0.001), 1e-4 * D);
}

TEST(Sections, HalvingFindsTheCriticalDepthFromAnyStart) {
    // A rectangle 10 ft wide with 400 ft³/s: Yc = (40²/32.2)^(1/3) = 3.67639 ft. A trapezoid b 10, m 1.5 with
    // 400 ft³/s: Yc = 3.12109 ft, where Q² T = g A³ (worked in double precision).
    for (const real start : {1e-30F, 0.1F, 3.0F, 1e6F}) {
        // The starts span 36 powers of ten, so the result must not depend on a good first guess.
        EXPECT_NEAR(critical_depth_by_halving(Trapezoid{10, 0}, 400, 32.2F, start), 3.676388, 2e-6) << start;
        EXPECT_NEAR(critical_depth_by_halving(Trapezoid{10, 1.5F}, 400, 32.2F, start), 3.12109, 2e-5) << start;
    }
}

TEST(Sections, APipeJustFullHasNoTopWidth) {
    for (const double D : {0.3, 0.9, 2.5, 10.0}) {
        expect_full_at_crown<float>(D);
        expect_full_at_crown<double>(D);
    }
}

// A reservoir at H = 3 + 4²/(2 g) = 3.24845 ft feeds a rectangle 10 ft wide: Q = 120 ft³/s at Y = 3, where a
// profile from downstream arrives with the depth Yp. The residuals are H - E(Q, Y) and Y - Yp, both against H.
TEST(RootChecks, NoFlowHasARootThatLeavesTheWaterOrMissesItsEquations) {
    // The energy head of the reservoir, which also scales both residuals.
    constexpr real H = 3.248447F;
    struct Root {
        std::string title;
        real Q, Y, Yp;
        std::string fault;
    };
    // The two profiles at 4 % and 6 % of H hold far_from_root between these limits. Still water at
    // Y = H meets both equations exactly, so only the test on Q can refuse it. The collapsed
    // discharge is above 0 and meets the energy equation, but Y - Yp is about 3.05, or 94 % of H.
    const Root roots[] = {
        {"the root", 120, 3, 3, ""},
        {"a profile 4 % of H away", 120, 3, 3 - 0.04F * H, ""},
        {"a profile 6 % of H away", 120, 3, 3 - 0.06F * H, "its equations are not met"},
        {"no discharge", 0, H, H, "Q is not above 0"},
        {"a negative depth", 120, -3, -3, "Y is not above 0"},
        {"a discharge collapsed towards 0, where the profile misses by far", 1e-6F, H, 0.2F,
         "its equations are not met"},
    };
    for (const Root& root : roots) {
        const std::array<Balance<real>, 2> equations{
            {{H - Trapezoid{10, 0}.at(root.Y).specific_energy(root.Q, ES.g), H}, {root.Y - root.Yp, H}}};
        const std::array<FlowingUnknown<real>, 2> unknowns{{{"Q", root.Q}, {"Y", root.Y}}};
        // The negative depth misses its equations too, yet the fault must name Y: the unknowns are
        // judged first.
        EXPECT_EQ(fault_of_root<real>(unknowns, equations, {.tolerance = far_from_root}), root.fault) << root.title;
    }
}

// With neither friction nor bed slope dE/dx is 0, so the depth may change along the taper but E
// may not. This holds only if the dA/dx term in depth_slope is right.
TEST(VariedFlow, KeepsItsEnergyInAFrictionlessTaper) {
    const Taper taper = Taper::between({10, 0}, {15, 0.5F}, 50);
    const auto slope = [&](real x, real Y) {
        return depth_slope(taper.section(x).at(Y), Bed{.units = ES}, 440, {.dAdx = taper.dAdx(Y)});
    };
    const real Y = odesol(5, 0, 50, {.err = 1e-6F, .h1 = 0.01F}, slope);
    EXPECT_NEAR(taper.section(50).at(Y).specific_energy(440, ES.g),
                taper.section(0).at(5).specific_energy(440, ES.g), 1e-4);
}

TEST(March, NeitherAddsNorLosesAStepByRounding) {
    // A plain course may overshoot its end, as 0 to 100 by 30 ends at 120, while a shortened one
    // ends at 100. A step that points away from the end is still taken once: from 50 towards 0 by
    // 10, the march ends at 60, or at 0 if shortened.
    const struct {
        Course course;
        long count;
        real last;
    } cases[] = {
        {{0, 100, 30}, 4, 120},
        {{0, 100, 30, LastStep::shortened}, 4, 100},
        {{4.8F, 4, -0.1F}, 8, 4},
        {{0, 0.15F, 0.03F, LastStep::shortened}, 5, 0.15F},
        {{0, 4000, 0.04F}, 100000, 4000},
        {{50, 0, 10}, 1, 60},
        {{50, 0, 10, LastStep::shortened}, 1, 0},
    };
    for (const auto& [course, count, last] : cases) {
        const Steps steps(course);
        EXPECT_EQ(steps.count(), count) << course.step;
        // Compared exactly: adding up 100000 steps of 0.04 in 32 bits would drift away from 4000.
        EXPECT_EQ(steps.station(steps.count()), last) << course.step;
    }
    // Rounding must not turn the seventh step into a lost one. In the next case the half step of
    // 95/10 = 9.5 is dropped, and the sign of the step does not matter.
    EXPECT_EQ(whole_steps(4.2F, 0.6F, "DX"), 7);
    EXPECT_EQ(whole_steps(95, -10, "DX"), 9);
}

// The breaks at 0 and 9 lie on the start and outside, and give no piece. Backwards the same breaks
// are met in reverse order, and the one at 2, where the step ends, adds no empty piece.
TEST(March, SplitsAStepAtTheBreaksInsideIt) {
    const std::array<real, 4> breaks{0, 2, 3, 9};
    std::vector<real> ends;
    const auto piece = [&](real x1, real x2) { ends.insert(ends.end(), {x1, x2}); };
    split_step({0, 5}, breaks, piece);
    split_step({5, 2}, breaks, piece);
    EXPECT_EQ(ends, (std::vector<real>{0, 2, 2, 3, 3, 5, 5, 3, 3, 2}));
}

TEST(March, ByVernerGoesOnFromStepToStepButNotForEver) {
    // The solution from y = 2 is y = 1 + exp(-rate x): with rate 0.1 it is 1.60653 at x = 5 and
    // 1.36788 at x = 10.
    const auto decay = [](real rate, real step) {
        return run_routine({"DECAY"}, [=] {
            const auto slope = [=](real, real y) { return rate * (1 - y); };
            const Stepper advance = by_verner(slope, 1e-6F, [](int) { fail("gave up"); });
            march(Course{0, 2 * step, step}, 2, advance, [](real x, real y) { say(x, y); });
        });
    };
    expect_outcome(decay(0.1F, 5), {.shows = {"{5} {1.60653}", "{10} {1.36788}"}, .rtol = 1e-6});
    // An undefined slope stops the integrator at its start, so the callback is reached and its
    // message shown.
    expect_outcome(decay(undefined, 5), {.exit_code = 1, .shows = {"gave up"}, .complaint = "cannot get past {0}"});
    // The two long steps must fail differently: one is refused for its length, the other is begun
    // and runs out of steps.
    expect_outcome(decay(0.1F, 1e30F), {.exit_code = 1, .complaint = "is too long"});
    expect_outcome(decay(0.1F, 1.5e6F), {.exit_code = 1, .complaint = "too many steps"});
}

} // namespace
} // namespace thalweg::test
