// The developer console, typed into as a developer does, on the developer screen.
// Developer builds only.
#ifdef PF_DEVELOPER_BUILD
#include <gtest/gtest.h>

#include "../shell/DesktopFixture.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "shell/SceneController.h"
#include "support/RealInput.h"
#include "support/Sweep.h"
#include "tools/DeveloperScreen.h"
#include "tools/DevellopingUtile.h"

using Utils::DevellopingUtile;

namespace {

// Each test starts on a fresh slot, opens the screen and talks to the console through Reply, which
// returns just the text a line added.
class DeveloperConsole : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
        Data::StartNewSlot(0);
    }
    void TearDown() override {
        // The quit request outlives the screen, and the timed quit test leaves it set; later tests
        // must not find it.
        engine::Device::ClearQuitRequest();
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    // The reference holds for this load of the screen; after another load the console has to be
    // fetched through Instance() again.
    static DevellopingUtile& Open(RealInput& input) {
        engine::Screens::Load("DeveloperScene");
        input.Seconds(0.3f);
        EXPECT_TRUE(DevellopingUtile::Instance());
        return *DevellopingUtile::Instance();
    }
    // Types the line, submits it and returns what it appended to the output.
    static std::string Reply(RealInput& input, std::string_view line) {
        auto& console = *DevellopingUtile::Instance();
        // A copy, since the console's own output changes while the line runs.
        const std::string before = console.Output();
        input.Type(line);
        input.Key(engine::Key::Return);
        const std::string& after = console.Output();
        // Some commands replace the output instead of adding to it. The marker makes that visible:
        // "clear" leaves "> Cleared" as the whole output, so the reply reads "<replaced>>
        // Cleared".
        if (after.compare(0, before.size(), before) != 0) return "<replaced>" + after;
        return after.substr(before.size());
    }
};

// How a refused command's reply begins. The tests compare rfind(kException, 0) with 0, which looks
// at position 0 only and so means "starts with".
const std::string kException = "\n\n> Exception occured: ";

TEST_F(DeveloperConsole, KeysKeepTheirCaseAndOnlyTheCommandIsLowerCased) {
    RealInput input;
    Open(input);
    EXPECT_EQ(Reply(input, "setint.Score.7"), "\n\n> Variable Score set to 7");
    EXPECT_EQ(Reply(input, "GETINT.Score"), "\n\n> Score: 7");
    // "score" is a different key from "Score" and was never set, so it reads as 0.
    EXPECT_EQ(Reply(input, "getint.score"), "\n\n> score: 0");
    EXPECT_EQ(Data::GetInt("Score"), 7);
    // The field is empty again and still takes the keys.
    auto* field = RealInput::Find("Canvas/Console/Input")->GetComponent<engine::InputField>();
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(field->IsFocused());
}

TEST_F(DeveloperConsole, ArraysReplyInTheirOwnForms) {
    RealInput input;
    Open(input);
    EXPECT_EQ(Reply(input, "setintarray.S.3|1|2"), "\n\n> Int array S set to 3|1|2");
    EXPECT_EQ(Reply(input, "getintarray.S"), "\n\n> Array S: [3, 1, 2]");
    EXPECT_EQ(Reply(input, "getstringarray.N"), "\n\n> Array N is empty");
    EXPECT_EQ(Reply(input, "setlongarray.L.5|6"), "\n\n> Long array L set to 5|6");
    // Filled long and string arrays are answered without the "> " that int arrays and empty arrays
    // have, and the texts are compared exactly.
    EXPECT_EQ(Reply(input, "getlongarray.L"), "\n\n Array L: [5, 6]");
    Data::SetStringArray("Names", {"Ann", "Bo"});
    EXPECT_EQ(Reply(input, "getstringarray.Names"), "\n\n Array Names: [\"Ann\", \"Bo\"]");
    EXPECT_EQ(Reply(input, "getlongarray.Empty"), "\n\n> Array Empty is empty");
}

TEST_F(DeveloperConsole, TotalDaysChecksTheMonthAndTheRange) {
    RealInput input;
    Open(input);
    // The order is day, month, year, and 1 January 2012 is day 1. The next line expects 31 + 28 +
    // 1 = 60: February counts 28 days, though 2012 is a leap year in the real calendar.
    EXPECT_EQ(Reply(input, "totaldays.1.1.2012"), "\n\n> Total days: 1");
    EXPECT_EQ(Reply(input, "totaldays.1.3.2012"), "\n\n> Total days: 60");
    // Months above, at and below the limits, a year too large for 32 bits, and a missing year.
    for (const char* bad : {"totaldays.1.14.2012", "totaldays.1.0.2012", "totaldays.1.-3.2012", "totaldays.1.1.9999999999",
                            "totaldays.1.1"}) {
        const auto reply = Reply(input, bad);
        EXPECT_EQ(reply.rfind(kException, 0), 0u) << bad << ": " << reply;
        // The search starts behind the prefix, which has line breaks of its own.
        EXPECT_EQ(reply.find('\n', kException.size()), std::string::npos) << "one line: " << reply;
    }
}

TEST_F(DeveloperConsole, ColoursTintTheConsoleAndAnUnknownOneChangesNothing) {
    RealInput input;
    auto& console = Open(input);
    // With nothing to tint, the loops over tinted below would pass without checking anything.
    ASSERT_FALSE(console.tinted.empty());
    const auto reply = Reply(input, "setcolor.PINK");
    EXPECT_EQ(reply.rfind(kException, 0), 0u);
    // The second argument is what a missing colour reads as, so white here means that PINK stored
    // nothing.
    EXPECT_EQ(Data::GetColor("DevUtileColor", {1, 1, 1, 1}), (Data::Color{1, 1, 1, 1}));
    // A known colour gives no reply; the change shows in the stored value and on the graphics.
    EXPECT_EQ(Reply(input, "setcolor.Orange"), "");
    EXPECT_EQ(Data::GetColor("DevUtileColor", {1, 1, 1, 1}), (Data::Color{1, 0.5f, 0, 1}));
    for (auto& graphic : console.tinted) EXPECT_EQ(graphic->GetColor(), (engine::Color{1, 0.5f, 0, 1}));
    // The colour holds when the screen opens again.
    engine::Screens::Load("DeveloperScene");
    input.Seconds(0.3f);
    // Asks Instance() again, because the load above brought up a new screen.
    for (auto& graphic : DevellopingUtile::Instance()->tinted) EXPECT_EQ(graphic->GetColor(), (engine::Color{1, 0.5f, 0, 1}));
}

TEST_F(DeveloperConsole, FailuresStoreNothing) {
    RealInput input;
    Open(input);
    // No value at all; the lines below try trailing letters and a number beyond 32 bits.
    EXPECT_EQ(Reply(input, "setint.Gems").rfind(kException, 0), 0u);
    EXPECT_FALSE(Data::HasInt("Gems"));
    EXPECT_EQ(Reply(input, "setint.Gems.12x").rfind(kException, 0), 0u);
    EXPECT_EQ(Reply(input, "setint.Gems.99999999999").rfind(kException, 0), 0u);
    // One bad item refuses the whole array, so the good 1 and 3 are not stored either.
    EXPECT_EQ(Reply(input, "setintarray.S.1|x|3").rfind(kException, 0), 0u);
    EXPECT_TRUE(Data::GetIntArray("S").empty());
    EXPECT_FALSE(Data::HasInt("Gems"));
    // A point always splits: 1.5 stores 1; the comma is the decimal mark.
    EXPECT_EQ(Reply(input, "setfloat.K.1.5"), "\n\n> Variable K set to 1");
    EXPECT_EQ(Data::GetFloat("K"), 1.0f);
    EXPECT_EQ(Reply(input, "setfloat.K.1,5"), "\n\n> Variable K set to 1,5");
    EXPECT_EQ(Data::GetFloat("K"), 1.5f);
    // The comma is for typing only; the stored number is printed with a point.
    EXPECT_EQ(Reply(input, "getfloat.K"), "\n\n> K: 1.5");
    // Starts from a known false, so a "maybe" taken as true would show.
    Data::SetBoolSetting("debug", false);
    EXPECT_EQ(Reply(input, "debug.maybe").rfind(kException, 0), 0u);
    EXPECT_FALSE(Data::GetBoolSetting("debug", false));
    // The reply repeats the word as typed, while the setting takes it in any case.
    EXPECT_EQ(Reply(input, "debug.TRUE"), "\n\n> Debug: TRUE");
    EXPECT_TRUE(Data::GetBoolSetting("debug", false));
    EXPECT_TRUE(CustomDebug::DebugOn());
    EXPECT_EQ(Reply(input, "debug.false"), "\n\n> Debug: false");
    EXPECT_EQ(Reply(input, "debug"), "\n\n> Debug: true");
    EXPECT_EQ(Reply(input, ""), "\n\n> This command doesn't exists! Type \"commands\" to see commands list");
    EXPECT_EQ(Reply(input, "nosuch.x"), "\n\n> This command doesn't exists! Type \"commands\" to see commands list");
}

TEST_F(DeveloperConsole, ReadsSetsAndUtilities) {
    RealInput input;
    auto& console = Open(input);
    // The rows run in order on one console, and later ones read what earlier ones stored: Name is
    // first "not initialized", then set, then read back. Moving a row can change the replies after
    // it.
    const struct {
        const char* line;
        std::string reply;
    } cases[] = {
        {"getstring.Name", "\n\n> Name: not initialized"},
        {"setstring.Name.Nimbus Labs", "\n\n> Variable Name set to Nimbus Labs"},
        {"getstring.Name", "\n\n> Name: Nimbus Labs"},
        {"getbool.Flag", "\n\n> Flag: False"},
        {"setbool.Flag.True", "\n\n> Variable Flag set to True"},
        {"getbool.Flag", "\n\n> Flag: True"},
        {"setlong.Balance.5000000000", "\n\n> Variable Balance set to 5000000000"},
        {"getlong.Balance", "\n\n> Balance: 5000000000"},
        {"hasint.Score", "\n\n> Int Score exists: [False]"},
        {"setintsetting.Opened.3", "\n\n> Variable Opened set to 3"},
        {"getintsetting.Opened", "\n\n> Opened: 3"},
        {"setlongsetting.Big.-7", "\n\n> Variable Big set to -7"},
        {"getlongsetting.Big", "\n\n> Big: -7"},
        {"setboolsetting.On.true", "\n\n> Variable On set to true"},
        {"getboolsetting.On", "\n\n> On: True"},
        {"getstringsetting.Nope", "\n\n> Nope: not initialized"},
        {"setstringsetting.Tag.<color=\"#FF0000FF\">red</color>", "\n\n> Variable Tag set to <color=\"#FF0000FF\">red</color>"},
        {"fps.30", "\n\n> Target frame rate: 30"},
        {"start", "\n\n> Success"},
        {"steamachievement", ""},
        {"persistentdatapath", "\n\n> " + DataFolder().string()},
    };
    for (const auto& c : cases) EXPECT_EQ(Reply(input, c.line), c.reply) << c.line;
    EXPECT_EQ(input.App().TargetFrameRate(), 30);
    for (int slot = 5; slot <= 8; ++slot) EXPECT_TRUE(Data::GetBool("AppUnlocked" + std::to_string(slot)));
    // A typed key is text, never markup.
    EXPECT_FALSE(console.output->RichText());
    EXPECT_EQ(Reply(input, "clear"), "<replaced>> Cleared");
    EXPECT_EQ(Reply(input, "commands"), "<replaced>" + Utils::DeveloperScreen::CommandsList());
    Reply(input, "log");
    EXPECT_TRUE(console.logPanel->ActiveSelf());
    // A long log keeps every reply; the view shows the newest lines.
    for (int i = 0; i < 400; ++i) console.Execute("getint.Score" + std::to_string(i));
    const std::string shown = console.output->GetText();
    EXPECT_LT(shown.size(), console.Output().size());
    // The label must end exactly as the full output does. Both need at least 200 characters, or
    // the subtraction would wrap round and substr would throw.
    EXPECT_EQ(console.Output().substr(console.Output().size() - 200), shown.substr(shown.size() - 200));
    // The first of the 400 replies must still be in the full output.
    EXPECT_NE(console.Output().find("Score0: 0"), std::string::npos);
}

TEST_F(DeveloperConsole, TheTimedQuitCountsDownAndQuits) {
    RealInput input;
    auto& console = Open(input);
    input.Click(RealInput::Find("Canvas/Console/Quit"));
    // The extra 0.05 puts each look just behind a full second: the text says 3 at 1.05, 2 at 2.05
    // and 1 at 3.05, and the quit has come by 4.05. The text is compared whole, so each count
    // replaces the one before.
    input.Seconds(1.05f);
    EXPECT_EQ(console.Output(), "App will be closed in 3 seconds");
    input.Seconds(1.0f);
    EXPECT_EQ(console.Output(), "App will be closed in 2 seconds");
    input.Seconds(1.0f);
    EXPECT_EQ(console.Output(), "App will be closed in 1 second");
    EXPECT_FALSE(engine::Device::QuitRequested());
    input.Seconds(1.0f);
    EXPECT_TRUE(engine::Device::QuitRequested());
}

TEST_F(DeveloperConsole, F12OpensItFromTheMenuAndABalanceSetThereIsPlayed) {
    RealInput input;
    Data::SetIntSetting("SavesAmount", 1);
    Data::SetString("CompanyName", "Nimbus Labs");
    Data::Save();
    engine::Screens::Load("SampleScene");
    // The screen was loaded directly, so the scene number is set by hand to match. The checks
    // below expect 3 on the developer screen and 1 back in the menu.
    shell::SceneController::CurrentScene = 1;
    input.Seconds(1.5f);
    input.Key(engine::Key::F12);
    // Long enough for the switch of screens to end before the console is looked up.
    input.Seconds(2.5f);
    ASSERT_TRUE(DevellopingUtile::Instance());
    EXPECT_EQ(shell::SceneController::CurrentScene, 3);
    EXPECT_EQ(Reply(input, "setlong.Balance.5000000"), "\n\n> Variable Balance set to 5000000");
    EXPECT_EQ(Reply(input, "home"), "\n\n> Success");
    input.Seconds(2.5f);
    EXPECT_EQ(shell::SceneController::CurrentScene, 1);
    // The switch saved it: a new run plays the slot with that balance.
    Restart();
    EXPECT_EQ(Data::GetLong("Balance"), 5'000'000);
}

// A static object: it registers the window before main runs. Returning the canvas puts every
// control of the screen under the sweep.
const sweep::Add developerScreen{"developer", "developer screen", [](RealInput& input) {
    engine::Screens::Load("DeveloperScene");
    input.Seconds(0.5f);
    return RealInput::Find("Canvas");
}};

class DeveloperSweep : public DeveloperConsole, public ::testing::WithParamInterface<std::string> {};
TEST_P(DeveloperSweep, Controls) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
// googletest calls the generator when main initialises it, after the static Add objects were
// built, so the names are complete by then. Names, unlike NamesInLanguages, adds no German or
// Hindi runs.
INSTANTIATE_TEST_SUITE_P(Windows, DeveloperSweep, ::testing::ValuesIn(sweep::Names("developer")), sweep::TestName);

}  // namespace
#endif
