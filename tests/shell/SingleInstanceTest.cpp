/*
 * Runs the game while the test itself holds the instance lock on the data folder, and checks that
 * it leaves with status 3 and one line on stderr. The folder must then hold nothing but the lock
 * file.
 */
#include <gtest/gtest.h>

#include "engine/FileSystem.h"
#include "engine/InstanceLock.h"
#include "game/ShellGame.h"
#include "support/StoreFixture.h"

class SingleInstance : public StoreFixture {};

TEST_F(SingleInstance, ASecondCopySaysSoInOneLineAndExitsWithoutTouchingTheData) {
    const auto folder = DataFolder() / "player";
    engine::FileSystem::SetDataFolder(folder);
    std::unique_ptr<engine::InstanceLock> running;
    ASSERT_EQ(engine::InstanceLock::Acquire(folder, running), engine::InstanceLock::Result::Acquired);

    char name[] = "pocket-foundry";
    char* argv[] = {name, nullptr};
    testing::internal::CaptureStderr();
    const int status = game::ShellGame::RunGame(1, argv);
    const std::string said = testing::internal::GetCapturedStderr();
    // Points the data folder back to the fixture's own before any check runs, so the tear-down
    // does not work on the player folder.
    engine::FileSystem::SetDataFolder(DataFolder());

    EXPECT_EQ(status, 3);
    EXPECT_NE(said.find("already running"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"instance.lock"});
}
