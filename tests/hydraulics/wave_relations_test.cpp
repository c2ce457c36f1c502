/*
 * Holds the wave relations against closed forms: a front's celerity is put back into its balances
 * of water and momentum, the stage table is compared with multiples of the celerity, and a simple
 * wave is followed to its greatest discharge. The tests share g and no other state.
 */
#include "hydraulics/simple_wave.hpp"
#include "hydraulics/stage_table.hpp"
#include "hydraulics/surge.hpp"
#include "tests/support/expect.hpp"

namespace thalweg::test {
namespace {

constexpr real g = 32.2F;

TEST(Surge, AtItsCelerityAFrontThatConservesWaterConservesMomentum) {
    const Trapezoid section{10, 1.5F};
    const Flow ahead{section.at(4), 3};
    for (const real Y : {3.0F, 4.5F, 7.0F}) {
        const real w = ahead.V + surge_celerity(section, 4, Y, g);
        // The discharge relative to the moving front is the same on both sides, which fixes the
        // velocity behind it, so the momentum balance is what tests the celerity.
        const Flow behind{section.at(Y), w + ahead.discharge_through(w) / section.at(Y).A};
        EXPECT_NEAR(front_continuity(ahead, behind, w), 0, 1e-3);
        EXPECT_NEAR(front_momentum(ahead, behind, w, g), 0, 1e-3);
    }
    EXPECT_FLOAT_EQ(surge_celerity(section, 4, 4, g), ahead.water.celerity(g));
}

TEST(StageTable, GivesTwiceTheCelerityInARectangleAndFourTimesInATriangle) {
    // The integral of g/c over the depth is 2c in a rectangle and 4c in a triangle, whose mean
    // depth is Y/2. Differences from Y = 2 are compared, so the table's own zero does not matter.
    for (const auto& [section, factor] : {std::pair{Trapezoid{8, 0}, 2.0F}, {Trapezoid{0, 2}, 4.0F}}) {
        const StageTable w(section, g, {.dY = 0.03F});
        for (const real Y : {0.8F, 5.98F, 6.1F}) // the last lies above the table
            EXPECT_NEAR(w(Y) - w(2), factor * (section.at(Y).celerity(g) - section.at(2).celerity(g)), 3e-3);
        EXPECT_FALSE(std::isfinite(w(undefined)));
    }
}

TEST(SimpleWave, DrawsFourNinthsOfTheDepthFromStillWaterAtMost) {
    // When depth 9 has fallen to 4, V = 2√(9g) − 2√(4g) = 2√g in size, which equals c there. So
    // the wave stands still and each unit of width carries 4c.
    const SimpleWave wave(9, 0, g);
    const real c = std::sqrt(g * 4);
    EXPECT_NEAR(wave.speed(c), 0, 1e-5);
    EXPECT_NEAR(wave.least_discharge(), -4 * c, 1e-4);
    EXPECT_NEAR(wave.discharge_residual(c, -4 * c), 0, 1e-3);
}

} // namespace
} // namespace thalweg::test
