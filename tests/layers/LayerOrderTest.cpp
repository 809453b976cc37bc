#include <gtest/gtest.h>

#include "layers/LayerCheck.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

}  // namespace

TEST(LayerOrder, EveryIncludeOfTheGameKeepsTheOrder) {
    const auto order = layers::ReadOrder(PF_SOURCE_DIR "/cmake/layers.txt");
    ASSERT_GE(order.folders.size(), 5u);
    EXPECT_EQ(order.folders.front(), "engine");
    EXPECT_EQ(order.folders.back(), "game");
    const auto breaches = layers::Breaches(PF_SOURCE_DIR, order);
    EXPECT_TRUE(breaches.empty()) << Joined(breaches);
}

// A small tree with one include against its order, one include down, one within a folder and a folder
// the order leaves out: only the breach and the unplaced folder are named, with file and line.
TEST(LayerOrder, AFixtureTreeThatBreaksTheOrderOnceIsCaught) {
    const std::string root = PF_FIXTURES_DIR "/layers";
    const auto order = layers::ReadOrder(root + "/layers.txt");
    ASSERT_EQ(order.folders, (std::vector<std::string>{"low", "high"}));
    const auto breaches = layers::Breaches(root, order);
    EXPECT_EQ(breaches, (std::vector<std::string>{
                            "src/low/Low.cpp:3: low includes high/High.h, which lies above it",
                            "src/stray/Stray.h: the folder stray has no place in cmake/layers.txt",
                        }))
        << Joined(breaches);
}
