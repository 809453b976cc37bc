/*
 * Checks where a logged line ends up: on the console on screen, in the platform log, or held back
 * for later. That depends on static state, namely the developer flag, the "debug" setting, whether
 * the store is ready and whether a console with a container has started. The fixture therefore
 * resets this state around the tests and starts them as a non-developer build.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "support/StoreFixture.h"

namespace {

using engine::GameObject;

class CustomDebugTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
        CustomDebug::ResetState();
        CustomDebug::SetDevelopmentEnvironment(false);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        CustomDebug::ResetState();
        // The developer flag outlives the fixture, so it is put back to true for the tests that
        // follow.
        CustomDebug::SetDevelopmentEnvironment(true);
        StoreFixture::TearDown();
    }
    // A console on its own screen object; with a container unless told otherwise. Starts on the next frame.
    CustomDebug* Console(bool withContainer) {
        auto* object = GameObject::Create("Console");
        auto* console = object->AddComponent<CustomDebug>();
        // The container must be attached before the step, since the console decides about
        // held-back lines when it starts.
        if (withContainer) console->messagesParent = GameObject::Create("Lines", object);
        engine::World::Instance().Step(0.016f);
        return console;
    }
    std::vector<std::string> Shown(const CustomDebug* console) {
        std::vector<std::string> lines;
        for (const auto& child : console->messagesParent->Children())
            lines.push_back(child->GetComponent<engine::Text>()->GetText());
        return lines;
    }
};

TEST_F(CustomDebugTest, DebugOffKeepsTheConsoleQuietAfterStartUp) {
    auto* console = Console(true);
    // Clears what start-up wrote, so the log checks below see the test's own lines only.
    ClearLog();
    Data::Inited = false;
    CustomDebug::Log("early line");  // before the store is ready a line still reaches the console
    Data::Inited = true;
    CustomDebug::Log("late line");
    CustomDebug::LogError("an error");
    EXPECT_EQ(Shown(console), std::vector<std::string>{"early line"});
    EXPECT_TRUE(LogLines().empty());  // neither developer build nor "debug": nothing on the platform log
}

TEST_F(CustomDebugTest, DebugOnShowsLinesWithErrorsInRed) {
    Data::SetBoolSetting("debug", true);
    auto* console = Console(true);
    ClearLog();
    CustomDebug::Log("plain");
    CustomDebug::LogError(std::runtime_error("broken"));
    // Fatal, because the lines are indexed next.
    ASSERT_EQ(console->Lines().size(), 2u);
    EXPECT_FALSE(console->Lines()[0].error);
    EXPECT_TRUE(console->Lines()[1].error);
    // An exception is logged with its type name in front of its what() text.
    EXPECT_EQ(console->Lines()[1].message, "std::runtime_error: broken");
    const auto* errorLine = console->messagesParent->Child(1)->GetComponent<engine::Text>();
    EXPECT_EQ(errorLine->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(Logged("plain"));
}

TEST_F(CustomDebugTest, LinesHeldBackUntilAConsoleWithAContainerStarts) {
    Data::SetBoolSetting("debug", true);
    Console(false);
    CustomDebug::LogError("first error");
    CustomDebug::Log("first line");
    CustomDebug::Log("second line");
    // A console without a container has nowhere to show lines, so errors and plain lines are both
    // counted as held back.
    EXPECT_EQ(CustomDebug::HeldBackCount(), 3u);

    // With "debug" off when the next console starts, the lines stay held back.
    Data::SetBoolSetting("debug", false);
    Console(true);
    EXPECT_EQ(CustomDebug::HeldBackCount(), 3u);

    Data::SetBoolSetting("debug", true);
    auto* console = Console(true);
    // Plain lines come out before errors, although the error was logged first; within the plain
    // lines the order is kept.
    EXPECT_EQ(Shown(console), (std::vector<std::string>{"first line", "second line", "first error"}));
    EXPECT_EQ(CustomDebug::HeldBackCount(), 0u);
}

TEST_F(CustomDebugTest, DeveloperBuildsAlwaysWriteThePlatformLog) {
    CustomDebug::SetDevelopmentEnvironment(true);
    CustomDebug::LogError("developer sees this");
    EXPECT_TRUE(Logged("developer sees this"));
    // No console was created in this test, so the platform log does not depend on one.
    EXPECT_EQ(CustomDebug::Current(), nullptr);
}

}  // namespace
