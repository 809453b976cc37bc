/*
 * Checks the shared random source in both modes: repeatable draws from a seed, and values queued
 * through ScriptedDraws that are handed out before the seeded ones. The tests share one
 * Random::Instance(), so a test that compares seeded values seeds it first. A queued value must
 * still fit the range that asks for it, or the draw throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/Random.h"

namespace {

TEST(Random, SeededDrawsRepeatAndStayInTheirRanges) {
    auto& random = engine::Random::Instance();
    random.Seed(7);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(random.RangeInclusive(1, 6));
    // Seeding with 7 again must rewind the sequence, so draw i equals first[i].
    random.Seed(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(random.RangeInclusive(1, 6), first[static_cast<size_t>(i)]);
    for (int i = 0; i < 200; ++i) {
        const int exclusive = random.RangeExclusive(0, 3);
        EXPECT_TRUE(exclusive >= 0 && exclusive <= 2);
        const float f = random.RangeFloat(0.75f, 1.1f);
        EXPECT_TRUE(f >= 0.75f && f <= 1.1f);
    }
    EXPECT_EQ(random.RangeInclusive(5, 5), 5);
    EXPECT_EQ(random.RangeExclusive(5, 6), 5);
}

TEST(Random, ScriptedDrawsComeFirstInOrderThenTheSeededSourceResumes) {
    auto& random = engine::Random::Instance();
    random.Seed(3);
    const int seededFirst = random.RangeInclusive(0, 1000);
    // Rewinds the source after the reference draw. If a scripted draw below advanced it, the last
    // comparison with seededFirst would fail.
    random.Seed(3);
    {
        engine::ScriptedDraws draws{124, 0, 0.8, 0.25, 0.5, 9'000'000'000.0};
        EXPECT_EQ(random.RangeInclusive(80, 124), 124);     // the upper bound, included
        EXPECT_EQ(random.RangeInclusive(7, 7), 7);          // one possible value: takes no scripted draw
        EXPECT_EQ(random.RangeExclusive(0, 3), 0);
        EXPECT_FLOAT_EQ(random.RangeFloat(0.8f, 1.2f), 0.8f);  // a float bound named as written
        EXPECT_FLOAT_EQ(random.Value(), 0.25f);
        EXPECT_FALSE(random.Chance(0.5));                   // 0.5 is not below 0.5
        EXPECT_EQ(random.RangeInclusive64(0, 10'000'000'000LL), 9'000'000'000LL);
        EXPECT_EQ(draws.Left(), 0u);
        EXPECT_EQ(random.RangeInclusive(0, 1000), seededFirst);  // an empty queue falls back, unmoved
    }
    engine::ScriptedDraws more{1};
    EXPECT_EQ(more.Left(), 1u);
}

TEST(Random, AScriptedValueTheRangeCannotGiveFailsLoudly) {
    auto& random = engine::Random::Instance();
    struct Case {
        double draw;
        int kind;  // 0 inclusive 1..6, 1 exclusive 0..3, 2 float 0.75..1.1, 3 chance
    };
    // Each draw breaks its range: 7 is above 6, 2.5 is not whole, 3 is the excluded bound, 1.2 is
    // above 1.1, and 1.5 is too large for a chance.
    for (const Case c : {Case{7, 0}, Case{2.5, 0}, Case{3, 1}, Case{1.2, 2}, Case{1.5, 3}}) {
        engine::ScriptedDraws draws{c.draw};
        EXPECT_THROW(
            {
                if (c.kind == 0) random.RangeInclusive(1, 6);
                if (c.kind == 1) random.RangeExclusive(0, 3);
                if (c.kind == 2) random.RangeFloat(0.75f, 1.1f);
                if (c.kind == 3) random.Chance(0.5);
            },
            std::logic_error)
            << c.draw;
    }
}

}  // namespace
