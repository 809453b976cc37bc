/*
 * Checks the window size chosen for a given usable area, including an empty one.
 */
#include <gtest/gtest.h>

#include "engine/Device.h"

namespace {

TEST(WindowSize, TheLargestSixteenByNineThatFitsTheUsableArea) {
    struct Case {
        int w, h, width, height;
    };
    // Sizes are whole multiples of 16 x 9: for 1280 x 680, 680 / 9 gives 75, hence 1200 x 675.
    // Zero still yields one unit.
    for (const Case c : {Case{1280, 720, 1280, 720}, Case{1280, 680, 1200, 675}, Case{1920, 1050, 1856, 1044}, Case{2560, 1400, 2480, 1395},
                         Case{1080, 1900, 1072, 603}, Case{0, 0, 16, 9}}) {
        const auto [width, height] = engine::Device::LargestSixteenByNine(c.w, c.h);
        EXPECT_EQ(width, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(height, c.height) << c.w << "x" << c.h;
        EXPECT_LE(width, std::max(c.w, 16));
        EXPECT_LE(height, std::max(c.h, 9));
    }
}

}  // namespace
