// The figures are the geometry of the sections.
#include "hydraulics/level_table.hpp"
#include "hydraulics/sections.hpp"

#include <gtest/gtest.h>

namespace thalweg::test {
namespace {

TEST(LevelTable, MatchesATrapezoidBetweenAndAboveItsLevels) {
    // The bottom is 6 wide, from x = 10 to 16, and each bank goes out 10 while it rises 5, which
    // makes it Trapezoid{6, 2}. At Y = 4 both must give T = 6 + 2·2·4 = 22 and A = 56.
    const SurveyPoint points[] = {{0, 105}, {10, 100}, {16, 100}, {26, 105}};
    for (const Banks banks : {Banks::linear, Banks::three_point}) {
        // The outer survey points stand 5 above the bottom, so 5.0 is the rim, and 6.1 is right
        // only if the banks are carried on at their last slope.
        for (const real Y : {1.3F, 4.0F, 5.0F, 6.1F}) {
            const FlowArea water = LevelTable(points, banks).at(Y);
            const FlowArea exact = Trapezoid{6, 2}.at(Y);
            EXPECT_NEAR(water.A / exact.A, 1, 1e-4) << Y;
            EXPECT_NEAR(water.T / exact.T, 1, 1e-4) << Y;
            EXPECT_NEAR(water.P / exact.P, 1, 1e-4) << Y;
            EXPECT_NEAR(water.Mp / exact.Mp, 1, 5e-3) << Y;
        }
    }
}

TEST(LevelTable, FindsTheWidthOfAwkwardSections) {
    struct Width {
        const char* title;
        std::vector<SurveyPoint> points;
        int level;
        real T;
        Banks banks = Banks::linear;
    };
    // Level 25 is the highest point and the levels divide the depth evenly, so level 3 of a depth
    // of 10 is 1.2. A bank still rising at its end goes on at its slope: the one ending at (14, 4)
    // reaches x = 20 at height 10. A bank level or falling there gets a wall at its last point.
    // The parabola is 32 wide at height 4, where straight lines between its points would give 35.
    const Width cases[] = {
        {"three points on the bottom", {{0, 10}, {0, 0}, {5, 0}, {10, 0}, {10, 10}}, 0, 10},
        {"a flat bottom high above the sea", {{0, 4510}, {0, 4500}, {10, 4500}, {10, 4510}}, 0, 10},
        {"two lowest points apart", {{0, 5}, {5, 0}, {7, 1}, {9, 0}, {14, 5}}, 0, 0},
        {"a level crest", {{0, 6.7F}, {4, 6.7F}, {12, 0}, {20, 6.7F}}, 25, 16},
        {"a bank that falls at its end", {{0, 10}, {10, 0}, {20, 0}, {24, 4}, {40, 3.5F}}, 25, 40},
        {"a bank that is level at its end", {{0, 10}, {10, 0}, {20, 0}, {24, 4}, {40, 4}}, 25, 40},
        {"a bank that ends low, rising", {{0, 10}, {10, 0}, {14, 4}}, 25, 20},
        {"the bottom is the first point", {{0, 0}, {10, 5}}, 25, 10},
        {"the bottom is the last point", {{0, 5}, {10, 0}}, 25, 10, Banks::three_point},
        {"a berm exactly on a level", {{0, 110}, {0, 100}, {5, 100}, {5, 101.2F}, {9, 101.2F}, {9, 110}}, 3, 5},
        {"below a berm", {{0, 5}, {5, 0}, {8, 3}, {20, 3}, {22, 5}}, 10, 4, Banks::three_point},
        {"above a berm", {{0, 5}, {5, 0}, {8, 3}, {20, 3}, {22, 5}}, 20, 20, Banks::three_point},
        {"the parabola x = z²", {{-25, 5}, {-4, 2}, {0, 0}, {9, 3}, {25, 5}}, 20, 32, Banks::three_point},
    };
    for (const auto& [title, points, level, T, banks] : cases)
        EXPECT_NEAR(LevelTable(points, banks)[level].T(), T, 1e-4) << title;
}

TEST(LevelTable, TheWaterEndsExactlyAtAPointThatLiesOnALevel) {
    // A little further out, it would count as having left the main channel.
    const SurveyPoint points[] = {{0, 110}, {40.3F, 103.6F}, {46, 100}, {66.7F, 105.2F}, {98, 110}};
    const LevelTable table(points, Banks::linear);
    // The depth of 10 puts level 9 at 103.6 and level 13 at 105.2, the heights of these two
    // points, so x has to be the surveyed number itself and not one interpolated close to it.
    EXPECT_EQ(table[9].xl, 40.3F);
    EXPECT_EQ(table[13].xr, 66.7F);
}

} // namespace
} // namespace thalweg::test
