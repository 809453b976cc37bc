/*
 * Tests the engine's view of its host: product names read from build settings, link filtering,
 * platform facts, and the delivery of focus and quit events to components. Device, Log and World
 * hold state shared by the whole process, so the fixture installs its own hooks before each test
 * and takes them out afterwards. Links that pass the filter end up in a list instead of being
 * opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        // Swallows log output during the test.
        Log::SetSink([](Log::Level, std::string_view) {});
        // Stands in for the system's opener: it records the URL and reports success. It captures
        // this, so TearDown has to remove it before the fixture is destroyed.
        Device::SetLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Device::SetLinkOpener({});
        Device::SetBuildSettingsFile("");
        // Quit leaves a request behind that the next test would otherwise see.
        Device::ClearQuitRequest();
        World::Instance().Reset();
        Log::SetSink({});
    }
    std::vector<std::string> opened;
};

// Everything that names the product comes from the build settings; the engine itself names none.
TEST_F(DeviceTest, NamesVersionDataFolderAndVariablesComeFromTheBuildSettings) {
    // These first checks run before the test names a settings file of its own.
    EXPECT_EQ(Device::ApplicationIdentifier(), "com.pocketfoundry.game");
    EXPECT_EQ(Device::ApplicationName(), "Pocket Foundry");
    EXPECT_EQ(Device::DataFolderNames(), (std::pair<std::string, std::string>{"PocketFoundry", "PocketFoundry"}));
    // The prefix and the given name are joined by an underscore; the same rule turns TEST_WORKS
    // and NETWORK into the variable set further down.
    EXPECT_EQ(Device::EnvironmentVariableName("DATA"), "POCKET_FOUNDRY_DATA");
    EXPECT_FALSE(Device::ApplicationVersion().empty());

    TempFolder folder;
    const auto file = folder.path() / "build-settings.json";
    ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string(R"({"application_id": "org.example.test", "version": "2.3.4",
        "application_name": "Test Works", "data_folder": {"organisation": "Example", "application": "TestWorks"},
        "environment_prefix": "TEST_WORKS"})")));
    // The file is written before Device is pointed at it, and the loop below repeats both steps
    // for each text.
    Device::SetBuildSettingsFile(file.string());
    EXPECT_EQ(Device::ApplicationIdentifier(), "org.example.test");
    EXPECT_EQ(Device::ApplicationVersion(), "2.3.4");
    EXPECT_EQ(Device::ApplicationName(), "Test Works");
    EXPECT_EQ(Device::DataFolderNames(), (std::pair<std::string, std::string>{"Example", "TestWorks"}));
    ::setenv("TEST_WORKS_NETWORK", "none", 1);
    EXPECT_EQ(Device::InternetReachability(), Device::Reachability::NotReachable) << "the variable carries the build's prefix";
    ::unsetenv("TEST_WORKS_NETWORK");

    // Broken or partial files fall back to neutral values, never throw and never name a product.
    for (const char* text : {"{ not json", R"({"application_name": "", "data_folder": "flat"})"}) {
        // The first text is not JSON at all; the second parses but has no application_id and gives
        // a string where data_folder should be an object. Each missing or unusable value gets its
        // own default.
        ASSERT_TRUE(FileSystem::WriteAtomic(file, std::string(text)));
        Device::SetBuildSettingsFile(file.string());
        EXPECT_EQ(Device::ApplicationIdentifier(), "game") << text;
        EXPECT_EQ(Device::ApplicationName(), "Game") << text;
        EXPECT_EQ(Device::DataFolderNames().second, "Game") << text;
    }
}

TEST_F(DeviceTest, OnlyWebAndMailLinksAreHandedToTheOpener) {
    struct Case {
        const char* url;
        bool opens;
    };
    // The accepted rows show that the scheme is matched without regard to case. The refused ones
    // cover other schemes, whitespace within the link, leading text before the scheme and a scheme
    // with nothing after it.
    const Case cases[] = {
        {"https://example.org/page?a=1&b=2", true},
        {"HTTP://example.org", true},
        {"mailto:support@example.org", true},
        {"https://x.org/?q=$(reboot);`id`", true},  // harmless: no shell ever sees it
        {"file:///etc/passwd", false},
        {"-a https://example.org", false},    // would read as an option
        {"https://example.org/a b", false},
        {"https://example.org/\nrm", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::OpenURL(c.url), c.opens) << c.url;
    // Four rows of the table are accepted, so this also shows that a refused link never reaches
    // the opener.
    EXPECT_EQ(opened.size(), 4u);
}

TEST_F(DeviceTest, FactsAndSettingsOfTheStandIn) {
    EXPECT_EQ(Device::PlatformName(), "Linux");
    EXPECT_FALSE(Device::IsMobilePlatform());
    // The amount differs between machines, so only its sign is checked.
    EXPECT_GT(Device::SystemMemoryMB(), 0);
    Device::SetInternetReachability(Device::Reachability::NotReachable);
    EXPECT_EQ(Device::InternetReachability(), Device::Reachability::NotReachable);
    // TearDown does not touch reachability, so the test leaves a connected state behind for the
    // ones after it.
    Device::SetInternetReachability(Device::Reachability::ViaLocalAreaNetwork);
    EXPECT_FALSE(Device::QuitRequested());
    // Quit only records a request; the process carries on and the next line can read the flag.
    Device::Quit();
    EXPECT_TRUE(Device::QuitRequested());
}

// Writes the events it receives to a list owned by the test. The log pointer starts null and is
// used without a check, so it must be set before any broadcast.
struct FocusWatcher : Component {
    std::vector<std::string>* log = nullptr;
    void OnApplicationFocus(bool focused) override { log->push_back(focused ? "gained" : "lost"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST_F(DeviceTest, FocusAndQuitReachEveryAwakeComponent) {
    std::vector<std::string> log;
    auto* watcher = GameObject::Create("Watcher")->AddComponent<FocusWatcher>();
    watcher->log = &log;
    auto* asleep = GameObject::Create("Asleep");
    // Switched off before the component is added, so the watcher is never on an active object.
    asleep->SetActive(false);
    asleep->AddComponent<FocusWatcher>()->log = &log;  // never woke: hears nothing
    World::Instance().BroadcastFocus(false);
    World::Instance().BroadcastFocus(true);
    World::Instance().BroadcastQuit();
    // Three entries rather than six: the sleeping watcher shares this list and would have doubled
    // them.
    EXPECT_EQ(log, (std::vector<std::string>{"lost", "gained", "quit"}));
}

}  // namespace
