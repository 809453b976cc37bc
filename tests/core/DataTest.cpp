/*
 * Drives the static Data store through its public calls and checks what it holds in memory, what
 * it writes to the preferences and what a new run reads back. Values live in two records: the save
 * record of the loaded slot, stored under save- plus the slot number, and the settings record,
 * stored once under settings. Save runs the listeners first and then writes both, so a value that
 * has to outlast Restart goes through Data::Save before it. The DataTest cases start the store
 * with Boot, while the last fixture leaves that to a DataComponent placed in the engine world.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "core/DataComponent.h"
#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/StoreFixture.h"

class DataTest : public StoreFixture {};

TEST_F(DataTest, FirstStartOnAnEmptyStoreGivesEmptySettingsAFreshSlotAndBuiltInNames) {
    Boot();
    EXPECT_TRUE(Data::Inited);
    EXPECT_EQ(Data::SaveId(), 0);
    EXPECT_EQ(Data::Language, 0);
    EXPECT_TRUE(LanguageController::Inited());
    EXPECT_EQ(Data::COMPANY_NAMES[0], "Appel");
    EXPECT_EQ(Data::COMPANY_NAMES[11], "Microcoft");
    EXPECT_TRUE(Data::CurrentSaveRecord().Ints.Empty());
    EXPECT_TRUE(Data::MyEmployees.empty());
    EXPECT_EQ(Data::GetComponentsNumber(9, 11), 0);
    EXPECT_TRUE(Data::TakeNotices().empty());
}

TEST_F(DataTest, StartUpReadsTheStoredSlotLanguageAndRivalNames) {
    Boot();
    Data::SetIntSetting("SavesAmount", 3);
    // Slots count from 0, so slot 2 is the third of the three. It is loaded before the day is set
    // because SetInt writes into the record of the loaded slot.
    Data::LoadSave(2);
    Data::SetInt("day", 9);
    Data::SetLanguage(4);
    Data::SetCompanyName(3, "Pear Inc");
    // This one call has to carry the slot choice, the day, the language and the renamed rival
    // across the restart.
    Data::Save();
    Restart();
    EXPECT_EQ(Data::SaveId(), 2);
    EXPECT_EQ(Data::GetInt("day"), 9);
    EXPECT_EQ(Data::Language, 4);
    EXPECT_EQ(Data::COMPANY_NAMES[3], "Pear Inc");
    // Only index 3 was renamed, so its neighbour must still show the built-in name.
    EXPECT_EQ(Data::COMPANY_NAMES[4], "Xiaomi");
}

TEST_F(DataTest, AccessorSemantics) {
    Boot();
    // A get never writes.
    EXPECT_EQ(Data::GetInt("absent", 7), 7);
    EXPECT_FALSE(Data::HasInt("absent"));
    EXPECT_EQ(Data::GetColor("absent"), (Data::Color{1, 1, 1, 1}));
    EXPECT_EQ(Data::GetIntArray("absent", {4, 5}), (std::vector<int>{4, 5}));
    EXPECT_FALSE(Data::HasBoolSetting("absent"));
    // Looks into the record itself: the array default passed to the get above must not have been
    // stored.
    EXPECT_TRUE(Data::CurrentSaveRecord().IntArrays.Empty());

    // Adds read with the caller's default and wrap like their type.
    struct AddCase { int start; int add; int expected; };
    for (AddCase c : {AddCase{5, 3, 8}, AddCase{INT_MAX, 1, INT_MIN}, AddCase{INT_MIN, -1, INT_MAX}}) {
        // INT_MAX plus 1 must come back as INT_MIN. Signed overflow is undefined in C++, so the
        // add cannot be a plain int addition if this result is to be relied on.
        Data::SetInt("n", c.start);
        EXPECT_EQ(Data::AddInt("n", c.add), c.expected);
        EXPECT_EQ(Data::GetInt("n"), c.expected);
    }
    // A missing key starts from the caller's default: 10 + 2 = 12.
    EXPECT_EQ(Data::AddInt("fresh", 2, 10), 12);
    EXPECT_EQ(Data::AddIntSetting("freshSetting", -1, 0), -1);
    Data::SetLong("money", LLONG_MAX);
    EXPECT_EQ(Data::AddLong("money", 1), LLONG_MIN);

    // Bools: the save reads any non-zero int as true, the settings only 1.
    Data::SetInt("probe", 0);
    Data::SetBool("b", true);
    EXPECT_EQ(*Data::CurrentSaveRecord().Bools.Find("b"), 1);
    struct BoolCase { int stored; bool save; bool setting; };
    for (BoolCase c : {BoolCase{0, false, false}, BoolCase{1, true, true}, BoolCase{2, true, false}, BoolCase{-1, true, false}}) {
        // The number goes in as JSON text because SetBool takes a bool and cannot express 2 or -1.
        auto save = FromJsonText<Data::SaveObject>(R"({"Bools":{"keys":["b"],"values":[)" + std::to_string(c.stored) + "]}}");
        auto settings =
            FromJsonText<Data::SettingsObject>(R"({"BoolSettings":{"keys":["b"],"values":[)" + std::to_string(c.stored) + "]}}");
        Prefs().SetString(Data::SaveEntry(0), ToJsonText(save));
        // LoadSave reads the slot's entry again, so the text just written replaces the record in
        // memory. The settings are swapped in directly.
        Data::LoadSave(0);
        Data::ReplaceSettings(settings);
        EXPECT_EQ(Data::GetBool("b"), c.save) << c.stored;
        EXPECT_EQ(Data::GetBoolSetting("b"), c.setting) << c.stored;
    }

    // Save arrays are copies both ways.
    std::vector<int> mine{1, 2, 3};
    // The source vector is changed after the set and the returned one after the get. Either 99
    // showing up in the last read would mean shared storage.
    Data::SetIntArray("arr", mine);
    mine[0] = 99;
    std::vector<int> got = Data::GetIntArray("arr");
    got[1] = 99;
    EXPECT_EQ(Data::GetIntArray("arr"), (std::vector<int>{1, 2, 3}));

    // Settings int arrays are shared with their callers both ways.
    auto shared = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    // The setting keeps the pointer itself, so the push_back below adds 3 to the stored array
    // without another set call.
    Data::SetIntArraySetting("apps", shared);
    shared->push_back(3);
    EXPECT_EQ(*Data::GetIntArraySetting("apps"), (std::vector<int>{1, 2, 3}));
    (*Data::GetIntArraySetting("apps"))[0] = 7;
    EXPECT_EQ((*shared)[0], 7);
    // A missing key still gives a pointer that can be dereferenced, to an empty array.
    EXPECT_TRUE(Data::GetIntArraySetting("none")->empty());

    // DeleteKey empties every save dictionary of the key; DeleteSetting leaves bool and int-array settings.
    Data::SetInt("k", 1);
    Data::SetString("k", "s");
    Data::SetBool("k", true);
    Data::SetColor("k", {0, 0, 0, 1});
    Data::SetLongArray("k", {1});
    Data::DeleteKey("k");
    EXPECT_FALSE(Data::HasInt("k"));
    EXPECT_EQ(Data::GetString("k", "gone"), "gone");
    EXPECT_FALSE(Data::GetBool("k"));
    // The stored red was 0, so reading 1 shows that the white default is back.
    EXPECT_EQ(Data::GetColor("k").r, 1.0f);
    EXPECT_TRUE(Data::GetLongArray("k").empty());
    Data::SetIntSetting("k", 1);
    Data::SetStringSetting("k", "s");
    Data::SetBoolSetting("k", true);
    // The arguments are count and value: one element holding 5. A size of 1 below therefore means
    // that the array outlived DeleteSetting.
    Data::SetIntArraySetting("k", std::make_shared<std::vector<int>>(1, 5));
    Data::DeleteSetting("k");
    EXPECT_EQ(Data::GetIntSetting("k", -1), -1);
    EXPECT_EQ(Data::GetStringSetting("k", "gone"), "gone");
    EXPECT_TRUE(Data::GetBoolSetting("k"));
    EXPECT_EQ(Data::GetIntArraySetting("k")->size(), 1u);
}

TEST_F(DataTest, ASaveWritesBothRecordsWithTheSummaryAndListenersFirst) {
    Boot();
    std::vector<std::string> order;
    // The token has to be kept in a variable, since the subscription ends with it and a discarded
    // one would hear nothing.
    SaveSubscription first = Data::ON_SAVE_ACTION().Subscribe([&] {
        order.push_back("first");
        // Listeners run before the record is turned into text, so this value must land in the same
        // save and not in the next one.
        Data::SetInt("written-by-listener", 1);
    });
    SaveSubscription second = Data::ON_SAVE_ACTION().Subscribe([&] { order.push_back("second"); });
    Data::SetLong("Balance", 15'000'000);
    Data::SetInt("GameMode", 2);
    Employee hired;
    hired.name = "Ada";
    Data::MyEmployees.push_back(hired);
    Data::Save();
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Logged("On save action invoked"));

    auto settings = FromJsonText<Data::SettingsObject>(Prefs().GetString("settings"));
    EXPECT_EQ(*settings.StringSettings.Find("SaveDate0"), "01.01.2012");  // date keys never written
    // The summary keys end in the slot number, here 0. The balance is stored as finished text,
    // with commas between the thousands.
    EXPECT_EQ(*settings.StringSettings.Find("SaveBalance0"), "15,000,000$");
    EXPECT_EQ(*settings.IntSettings.Find("SaveGameMode0"), 2);
    auto save = FromJsonText<Data::SaveObject>(Prefs().GetString("save-0"));
    EXPECT_EQ(*save.Ints.Find("written-by-listener"), 1);
    EXPECT_EQ(save.MyEmployees.size(), 1u);
    // The products are written as a full table of 10 lines by 12 companies even when nothing has
    // been released.
    ASSERT_EQ(save.NewsComponents.value.size(), 10u);
    for (const auto& line : save.NewsComponents.value) EXPECT_EQ(line.value.size(), 12u);

    Data::SetInt("day", 5);
    Data::SetInt("month", 3);
    Data::SetInt("year", 2014);
    Data::SetLong("Balance", -1234);
    Data::Save();
    auto later = FromJsonText<Data::SettingsObject>(Prefs().GetString("settings"));
    // Day and month are padded to two digits, and in the balance below the minus sign stays in
    // front of the grouped digits.
    EXPECT_EQ(*later.StringSettings.Find("SaveDate0"), "05.03.2014");
    EXPECT_EQ(*later.StringSettings.Find("SaveBalance0"), "-1,234$");

    // Everything reached the disk: a new run sees it.
    Restart();
    EXPECT_EQ(Data::GetInt("month"), 3);
    ASSERT_EQ(Data::MyEmployees.size(), 1u);
    EXPECT_EQ(Data::MyEmployees[0].name, "Ada");
}

TEST_F(DataTest, ListenersEndWithTheirTokenAndMayLeaveDuringTheEvent) {
    Boot();
    int calls = 0;
    {
        // This token ends with its block, before the first Save, so its listener adds nothing to
        // calls.
        SaveSubscription gone = Data::ON_SAVE_ACTION().Subscribe([&] { ++calls; });
    }
    SaveSubscription self;
    // The token is declared first so that the lambda can capture it and end its own subscription
    // while the event is running. The event must cope with the list shrinking under it and still
    // reach the failing listener subscribed after this one.
    self = Data::ON_SAVE_ACTION().Subscribe([&] {
        ++calls;
        self.Reset();
    });
    SaveSubscription failing = Data::ON_SAVE_ACTION().Subscribe([] { throw std::runtime_error("broken listener"); });
    Data::Save();
    Data::Save();
    EXPECT_EQ(calls, 1);
    // Of the three subscriptions one ended with its block and one removed itself during the first
    // Save. The failing one stays subscribed even though it throws each time.
    EXPECT_EQ(Data::ON_SAVE_ACTION().ListenerCount(), 1u);
    EXPECT_TRUE(Logged("Save listener failed: broken listener"));
    EXPECT_TRUE(Prefs().HasKey("save-0"));  // a failing listener does not cost the save
}

TEST_F(DataTest, ASaveWhileLockedWritesNothingAndTheNextOneWritesEverything) {
    Data::Save();  // before start-up: no slot loaded
    EXPECT_TRUE(Logged("Save locked"));
    EXPECT_FALSE(Prefs().HasKey("settings"));
    Boot();
    int listenerCalls = 0;
    SaveSubscription listener = Data::ON_SAVE_ACTION().Subscribe([&] { ++listenerCalls; });
    // Holds are counted: two takes need two gives before a save goes through.
    Data::LockSave(true);
    Data::LockSave(true);
    // Starts the log afresh, so that the exact comparison below covers just the SetInt and the
    // Save that follow.
    ClearLog();
    Data::SetInt("day", 12);
    Data::Save();
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Save locked"});
    EXPECT_EQ(listenerCalls, 0);
    EXPECT_FALSE(Prefs().HasKey("save-0"));
    Data::LockSave(false);  // one of two holds given back: still locked
    // The line is logged for a give even while another hold remains, so it does not prove that
    // saving is possible again.
    EXPECT_TRUE(Logged("Save unlocked"));
    Data::Save();
    EXPECT_EQ(listenerCalls, 0);
    Data::LockSave(false);
    Data::LockSave(false);  // more gives than takes never go below unlocked
    Data::Save();
    EXPECT_EQ(listenerCalls, 1);
    // The day was set while the store was locked. It stayed in memory and reached the entry with
    // the first save that got through.
    EXPECT_EQ(*FromJsonText<Data::SaveObject>(Prefs().GetString("save-0")).Ints.Find("day"), 12);

    // The scoped lock unlocks even when its scope is left by an error.
    try {
        // Unwinding destroys the lock before the catch block is entered, which gives its hold back
        // without a call to LockSave(false).
        Data::ScopedSaveLock lock;
        EXPECT_TRUE(Data::SaveLocked());
        throw std::runtime_error("tick failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(Data::SaveLocked());
}

TEST_F(DataTest, PlayedMinutesCountEverySixtySecondsAndKeepTheRemainder) {
    Boot();
    int questMinutes = 0;
    std::vector<int> questKinds;
    HookToken quests = ProgressionHooks::Instance().SubscribeDailyQuest([&](int kind, int amount, int office) {
        questKinds.push_back(kind);
        questMinutes += amount;
        EXPECT_EQ(office, -1);
    });
    Data::SetIntSetting("LongestSession", 5);
    // Steps of 0.125 s add up exactly in binary floating point, so 479 of them give 59.875 with no
    // rounding that could shift the minute.
    for (int i = 0; i < 479; ++i) Data::UpdatePlayedTime(0.125f);  // 59.875 s
    EXPECT_EQ(Data::GetInt("Minutes"), 0);
    Data::UpdatePlayedTime(0.25f);  // 60.125 s
    EXPECT_EQ(Data::GetInt("Minutes"), 1);
    // A minute counts twice, once in the record of the slot and once in the settings that all
    // slots share.
    EXPECT_EQ(Data::GetIntSetting("Minutes"), 1);
    EXPECT_EQ(questMinutes, 1);
    EXPECT_EQ(questKinds, (std::vector<int>{3}));  // play minutes
    Data::UpdatePlayedTime(59.875f);  // the 0.125 s left over completes the next minute
    EXPECT_EQ(Data::GetInt("Minutes"), 2);
    EXPECT_EQ(Data::GetIntSetting("LongestSession"), 5);  // never lowered
    // The session stands at 2 minutes. Four more make 6, which passes the stored 5 and raises it.
    for (int i = 0; i < 4; ++i) Data::UpdatePlayedTime(60.0f);
    EXPECT_EQ(Data::GetIntSetting("LongestSession"), 6);
    // A NaN added to the running seconds would make every later sum NaN and stop the count for
    // good, and a negative step would take time back. Both must be ignored, so the next 60 s still
    // completes minute 7.
    Data::UpdatePlayedTime(std::numeric_limits<float>::quiet_NaN());
    Data::UpdatePlayedTime(-100.0f);
    EXPECT_EQ(Data::GetInt("Minutes"), 6);
    quests.Reset();  // off the game screen the minute still counts
    Data::UpdatePlayedTime(60.0f);
    EXPECT_EQ(Data::GetInt("Minutes"), 7);
}

TEST_F(DataTest, CloudUploadsFollowTheCloudSavesSetting) {
    Boot();
    int uploads = 0;
    Data::Hooks().saveToCloud = [&] { ++uploads; };
    struct Case { int setting; int afterSave; int afterFocusLoss; int afterQuit; };
    // Settings 0 and 3 upload on none of the events, 1 on focus loss and quit, 2 on a plain save
    // as well. Setting 2 still expects exactly one upload per event, so one made by the save and
    // one made by the event must not add up.
    for (Case c : {Case{0, 0, 0, 0}, Case{1, 0, 1, 1}, Case{2, 1, 1, 1}, Case{3, 0, 0, 0}}) {
        Data::SetIntSetting("cloud_saves", c.setting);
        uploads = 0;
        Data::Save();
        EXPECT_EQ(uploads, c.afterSave) << c.setting;
        uploads = 0;
        Data::OnApplicationFocus(false);
        EXPECT_EQ(uploads, c.afterFocusLoss) << c.setting;
        uploads = 0;
        Data::OnApplicationFocus(true);
        EXPECT_EQ(uploads, 0);
        Data::OnApplicationQuit();
        EXPECT_EQ(uploads, c.afterQuit) << c.setting;
    }
    Data::DeleteIntSetting("cloud_saves");  // default 1
    uploads = 0;
    Data::OnApplicationQuit();
    EXPECT_EQ(uploads, 1);
}

TEST_F(DataTest, ASecondStartLeavesTheFirstStoresUnsavedChanges) {
    Boot();
    Data::SetInt("unsaved", 3);
    // The value was never saved, so a second start that read the slot again would lose it.
    Data::Initialize();
    EXPECT_EQ(Data::GetInt("unsaved"), 3);
}

TEST_F(DataTest, AnUnreadableSettingsEntryIsSetAsideAndTheGameStarts) {
    // The text is valid JSON but lists two keys against one value, so it fails as a dictionary and
    // not in the parser.
    Prefs().SetString("settings", R"({"IntSettings":{"keys":["SaveId","x"],"values":[1]}})");
    // A readable slot beside the broken settings, so the single notice below can only come from
    // the settings.
    Prefs().SetString("save-0", ToJsonText(Data::SaveObject{}));
    Prefs().Save();
    Boot();
    EXPECT_TRUE(Data::Inited);
    EXPECT_EQ(Data::SaveId(), 0);
    EXPECT_EQ(Prefs().GetString("settings.corrupt"), R"({"IntSettings":{"keys":["SaveId","x"],"values":[1]}})");
    auto notices = Data::TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].kind, Data::StoreNotice::Kind::SettingsUnreadable);
    EXPECT_EQ(notices[0].asideKey, "settings.corrupt");
    // This puts a readable settings entry in place of the broken one, so the next start has
    // nothing to report. The copy set aside raises no notice of its own.
    Data::Save();
    Restart();
    EXPECT_TRUE(Data::TakeNotices().empty());
}

// Loads the database by hand and does not call Boot, because the component under test has to start
// the store. The world is one shared instance and is reset on both sides of a test, so that
// objects do not leak into the next one.
class DataComponentTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Data::LoadDatabaseFrom(FixtureDatabase());
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        StoreFixture::TearDown();
    }
};

TEST_F(DataComponentTest, TheFirstStoreObjectStartsTheStoreCountsTimeAndSavesOnFocusLossAndQuit) {
    auto* first = engine::GameObject::Create("Data");
    first->AddComponent<DataComponent>();
    EXPECT_TRUE(Data::Inited);
    // A marker that exists in memory only. A second component that started the store again would
    // wipe it.
    Data::SetInt("unsaved", 1);
    auto* second = engine::GameObject::Create("Data (screen copy)");
    second->AddComponent<DataComponent>();
    engine::World::Instance().Step(0.0f);
    EXPECT_EQ(DataComponent::Instance()->Owner(), first);
    EXPECT_EQ(Data::GetInt("unsaved"), 1);

    // Half-second steps up to 61 s complete one minute, with the component passing the world's
    // time on to the store.
    engine::World::Instance().Advance(61.0f, 0.5f);
    EXPECT_EQ(Data::GetInt("Minutes"), 1);

    EXPECT_FALSE(Prefs().HasKey("save-0"));
    engine::World::Instance().BroadcastFocus(false);
    EXPECT_TRUE(Prefs().HasKey("save-0"));
    // Removes the entry so that the last check can succeed only through a save made on quit.
    Prefs().DeleteKey("save-0");
    engine::World::Instance().BroadcastQuit();
    EXPECT_TRUE(Prefs().HasKey("save-0"));
    // One save for the focus loss and one for the quit. If the second object also answered these
    // events, the count would be higher.
    EXPECT_EQ(LoggedCount("On save action invoked"), 2);
}
