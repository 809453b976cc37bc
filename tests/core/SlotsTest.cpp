/*
 * Fills save slots through the store, deletes, damages, backs up or reloads them, and checks which
 * game ends up under which number. A slot's number is written into its save as the "slot" int and
 * into its logo file as the last byte, so a value read back tells where the content came from, not
 * just that something is there. Deleting works in two stages: the entries in the preferences shift
 * at once, while the logo files follow when the journal is replayed after a flush, so after a
 * deletion a logo is looked at only once Commit has run.
 */
#include <gtest/gtest.h>

#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "core/SlotFilesJournal.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "support/StoreFixture.h"

namespace {

// The start of a PNG without any picture data. That is enough here, since the store takes such a
// file as a logo picture, while plain text under the same name counts as not loaded.
const std::vector<std::uint8_t> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};

std::vector<std::uint8_t> PngTagged(std::uint8_t tag) {
    auto bytes = kPng;
    bytes.push_back(tag);
    return bytes;
}

}  // namespace

class SlotsTest : public StoreFixture {
protected:
    // Slots 0..n-1, each with a save whose "slot" int names it, a backup and a logo file, as the player left them.
    void MakeSlots(int n, bool backups = true) {
        Boot();
        Data::SetIntSetting("SavesAmount", n);
        for (int k = 0; k < n; ++k) {
            // Loading slot k makes it the current one, so the int and the save after it land in
            // save-k. After the loop the last slot, n-1, is current.
            Data::LoadSave(k);
            Data::SetInt("slot", k);
            Data::Save();
            if (backups) Prefs().SetString(Data::MonthBackupEntry(k), Prefs().GetString(Data::SaveEntry(k)));
            engine::FileSystem::WriteAtomic(Data::LogoFile(k), PngTagged(static_cast<std::uint8_t>(k)));
        }
        Prefs().Save();
    }
    static int SlotOf(const std::string& entry) {
        return *FromJsonText<Data::SaveObject>(Prefs().GetString(entry)).Ints.Find("slot");
    }
    static int LogoTag(int slot) { return engine::FileSystem::ReadBytes(Data::LogoFile(slot))->back(); }
    // What the save that follows a deletion does: the flush, then the logo moves it committed.
    static void Commit() {
        // The flush comes first: files moved before the shifted entries are stored would no longer
        // match them after a restart in between. A failed assertion leaves only this function, and
        // the test goes on.
        ASSERT_TRUE(Prefs().Save());
        ASSERT_TRUE(SlotFilesJournal::Replay());
    }
};

TEST_F(SlotsTest, DeletingTheMiddleOfThreeMovesSaveBackupAndLogoDown) {
    MakeSlots(3);
    Data::DeleteSave(1);
    Commit();
    EXPECT_TRUE(Logged("Deleting save: 1"));
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 2);
    EXPECT_EQ(SlotOf("save-0"), 0);
    EXPECT_EQ(SlotOf("save-1"), 2);
    EXPECT_EQ(SlotOf("month_backup-1"), 2);
    EXPECT_EQ(LogoTag(0), 0);
    EXPECT_EQ(LogoTag(1), 2);
    EXPECT_FALSE(Prefs().HasKey("save-2"));
    EXPECT_FALSE(Prefs().HasKey("month_backup-2"));
    EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(2)));
}

TEST_F(SlotsTest, DeletingTheFirstTheLastAndTheOnlySlot) {
    MakeSlots(3);
    // A gap has to move like an entry does. Slot 0 has a backup of its own here, and if it stayed,
    // the game that moves in would get the deleted game's backup.
    Prefs().DeleteKey("month_backup-1");
    Data::DeleteSave(0);  // the former slot 1 had no backup: slot 0 has none now
    Commit();
    EXPECT_EQ(SlotOf("save-0"), 1);
    EXPECT_FALSE(Prefs().HasKey("month_backup-0"));
    EXPECT_EQ(SlotOf("month_backup-1"), 2);

    Data::DeleteSave(1);  // the last slot: nothing moves, its picture goes with it
    Commit();
    EXPECT_EQ(SlotOf("save-0"), 1);
    EXPECT_FALSE(Prefs().HasKey("save-1"));
    EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(1)));

    Data::DeleteSave(0);
    Commit();
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 0);
    EXPECT_FALSE(Prefs().HasKey("save-0"));
    EXPECT_FALSE(Prefs().HasKey("month_backup-0"));
    EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(0)));

    Data::DeleteSave(0);  // nothing left to delete: the count stays 0
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 0);
}

// The slot moving down has no save, so the old save-1 must be removed rather than overwritten with
// an empty text, which is not valid JSON and could be taken for a damaged save.
TEST_F(SlotsTest, DeletingBeforeASlotThatWasNeverSavedLeavesAFreshSlotNotACorruptOne) {
    MakeSlots(2);
    Data::SetIntSetting("SavesAmount", 3);  // slot 2 counted but never saved
    Data::DeleteSave(0);
    EXPECT_EQ(SlotOf("save-0"), 1);
    EXPECT_FALSE(Prefs().HasKey("save-1"));
    Data::LoadSave(1);
    EXPECT_TRUE(Data::PendingNotices().empty());
    EXPECT_FALSE(Prefs().HasKey("save-1.corrupt"));
}

TEST_F(SlotsTest, AMonthBackupRestoresTheGameOfThatMonthEnd) {
    Boot();
    std::string scene;
    Data::Hooks().switchScene = [&](std::string_view name) { scene = name; };
    EXPECT_FALSE(Data::LastMonthBackupAvailable());
    Data::SetLong("Balance", 500);
    NewsComponent product;
    product.name = "Rival One";
    Data::SetNewComponent(0, 3, 0, product);
    // No save came before this call: unlocked, the backup must hold the game as it is in memory,
    // with balance 500 and one product.
    Data::MonthBackup();
    EXPECT_TRUE(Data::LastMonthBackupAvailable());

    Data::SetLong("Balance", -90'000'000);  // the game is lost a month later
    // A second product in the same list, so the count of 1 after the restore shows that the lists
    // are replaced and not merged.
    Data::SetNewComponent(0, 3, 1, product);
    Data::Save();
    Data::LoadMonthBackup();
    EXPECT_EQ(Data::GetLong("Balance"), 500);
    EXPECT_EQ(Data::GetComponentsNumber(0, 3), 1);
    EXPECT_EQ(scene, "MainScene");
    EXPECT_TRUE(Data::LastMonthBackupAvailable());  // the backup itself stays
}

TEST_F(SlotsTest, AMonthBackupWhileLockedCopiesTheLastStoredSave) {
    Boot();
    Data::SetInt("day", 1);
    Data::Save();
    Data::SetInt("day", 2);
    // Day 2 exists only in memory. Under the lock the backup may not write the running game, so it
    // takes the stored text, still at day 1.
    Data::LockSave(true);
    Data::MonthBackup();
    Data::LockSave(false);
    EXPECT_EQ(*FromJsonText<Data::SaveObject>(Prefs().GetString("month_backup-0")).Ints.Find("day"), 1);
}

TEST_F(SlotsTest, ACorruptSaveIsSetAsideAndTheGameStartsFromItsBackupOrFresh) {
    MakeSlots(2);
    Data::LoadSave(0);
    Data::Save();
    // Valid JSON, but two keys and one value: a table whose sides differ in length counts as
    // corrupt too.
    Prefs().SetString("save-0", R"({"Ints":{"keys":["slot","x"],"values":[0]}})");
    Prefs().SetString("save-1", "{not json");
    Prefs().DeleteKey("month_backup-1");
    Prefs().Save();

    Restart();  // slot 0 is current
    EXPECT_TRUE(Data::Inited);
    EXPECT_EQ(Data::GetInt("slot", -1), 0);  // from its month backup
    EXPECT_EQ(Prefs().GetString("save-0.corrupt"), R"({"Ints":{"keys":["slot","x"],"values":[0]}})");
    Data::LoadSave(1);
    EXPECT_EQ(Data::GetInt("slot", -1), -1);  // no backup: a fresh game
    EXPECT_EQ(Prefs().GetString("save-1.corrupt"), "{not json");
    EXPECT_EQ(Data::GetComponentsNumber(3, 11), 0);
    // Notices come in the order the slots were opened, and taking them empties the list, so the
    // check after the next restart sees only new ones.
    auto notices = Data::TakeNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, Data::StoreNotice::Kind::SaveRestoredFromBackup);
    EXPECT_EQ(notices[0].slot, 0);
    EXPECT_EQ(notices[1].kind, Data::StoreNotice::Kind::SaveStartedFresh);
    EXPECT_EQ(notices[1].asideKey, "save-1.corrupt");

    // Once saved again, the next start is clean.
    Data::Save();
    Data::LoadSave(0);
    Data::Save();
    Restart();
    EXPECT_TRUE(Data::TakeNotices().empty());
}

TEST_F(SlotsTest, ASlotSavedWithTooFewProductListsStillHasTenByTwelve) {
    Boot();
    Data::Save();
    std::string text = Prefs().GetString("save-0");
    const auto table = text.find("\"NewsComponents\"");
    // Everything from the product table on is cut and replaced by one list holding one product.
    // The last brace of the new part closes the whole save.
    text = text.substr(0, table) + R"("NewsComponents":{"value":[{"value":[{"value":[{"name":"Only"}]}]}]}})";
    Prefs().SetString("save-0", text);
    Prefs().Save();
    Restart();
    EXPECT_EQ(Data::GetNewComponent(0, 0, 0).name, "Only");
    EXPECT_EQ(Data::GetComponentsNumber(9, 11), 0);
    EXPECT_EQ(Data::GetComponentsNumber(0, 1), 0);
    EXPECT_TRUE(Data::PendingNotices().empty());
}

TEST_F(SlotsTest, FoundingClearsWhatAnUnfoundedSlotLeftButNeverAGame) {
    MakeSlots(2);  // slot 1 is a game: it has a month backup
    Data::LoadSave(0);
    EXPECT_EQ(Data::StartNewSlot(1), 2);
    EXPECT_EQ(Data::SaveId(), 2);
    EXPECT_EQ(SlotOf("month_backup-1"), 1);
    EXPECT_EQ(LogoTag(1), 1);

    // Slot 2 was only ever the unfounded game of a quit on the menu, with a stale picture under its number.
    EXPECT_EQ(Data::GetInt("slot", -1), -1);
    Data::SetInt("Minutes", 3);
    Data::Save();
    engine::FileSystem::WriteAtomic(Data::LogoFile(2), PngTagged(7));
    // Here the slot has a save but no month backup, so it is founded again in place; its minutes
    // and the stale picture must not reach the new company.
    EXPECT_EQ(Data::StartNewSlot(2), 2);
    EXPECT_EQ(Data::GetInt("Minutes", -1), -1);
    EXPECT_FALSE(Prefs().HasKey("month_backup-2"));
    EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(2)));
    EXPECT_FALSE(Data::LastMonthBackupAvailable());
}

TEST_F(SlotsTest, LogosComeFromTheBuiltInListOrTheSlotsPictureFile) {
    Boot();
    int notLoaded = 0, loaded = 0;
    Data::Hooks().logoNotLoaded = [&] { ++notLoaded; };
    HookToken loadedHook = Data::SubscribeLogoLoaded([&] { ++loaded; });
    Data::SetInt("LogoID", 4);
    Data::Save();
    Data::LoadSave(0);
    EXPECT_EQ(Data::LogoSprite.source, Data::Logo::Source::BuiltIn);
    EXPECT_EQ(Data::LogoSprite.index, 4);

    // From here the gallery flag outranks LogoID 4, and the fallback is logo 0 rather than 4.
    Data::SetInt("LogoFromGallery", 1);
    Data::Save();
    Data::LoadSave(0);  // no picture file: the first built-in logo and the notice
    EXPECT_EQ(Data::LogoSprite.source, Data::Logo::Source::BuiltIn);
    EXPECT_EQ(Data::LogoSprite.index, 0);
    EXPECT_EQ(notLoaded, 1);
    EXPECT_TRUE(Logged("Logo not loaded"));
    EXPECT_EQ(Data::GetInt("LogoFromGallery"), 1);  // tried again next time

    engine::FileSystem::WriteAtomic(Data::LogoFile(0), std::string_view("not a picture"));
    Data::LoadSave(0);
    EXPECT_EQ(notLoaded, 2);

    engine::FileSystem::WriteAtomic(Data::LogoFile(0), PngTagged(9));
    Data::LoadSave(0);
    EXPECT_EQ(Data::LogoSprite.source, Data::Logo::Source::File);
    EXPECT_EQ(Data::LogoSprite.png->back(), 9);
    // Only the picture from the file has called this hook; the built-in logo and both fallbacks
    // did not.
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Data::CompanyLogo(-1).png, Data::LogoSprite.png);
    EXPECT_EQ(Data::CompanyLogo(5).source, Data::Logo::Source::Rival);
    EXPECT_EQ(Data::CompanyLogo(5).index, 5);
}

TEST_F(SlotsTest, TheLogoImageShowsTheSlotsLogo) {
    engine::World::Instance().Reset();
    Boot();
    Data::SetInt("LogoID", 3);
    Data::Save();
    Data::LoadSave(0);
    auto* object = engine::GameObject::Create("Logo");
    auto* image = object->AddComponent<engine::Image>();
    object->AddComponent<CompanyLogoImage>();
    engine::World::Instance().Step(0.0f);
    ASSERT_NE(image->GetSprite(), nullptr);
    // Sprites are compared by pointer, which works because loading a path again gives the same
    // object.
    EXPECT_EQ(image->GetSprite(), engine::Sprite::Load("sprites/logos/logo-3"));
    EXPECT_EQ(CompanyLogoImage::SpriteOf({Data::Logo::Source::BuiltIn, 57, nullptr}), engine::Sprite::Load("sprites/logos/logo-0"));
    EXPECT_EQ(CompanyLogoImage::SpriteOf(Data::CompanyLogo(11)), engine::Sprite::Load("sprites/rivals/rival-11"));
    engine::World::Instance().Reset();
}

// A stored game beyond the slot count (the count absent or too low) is counted again, and the current
// slot on it survives a save and a restart.
TEST_F(SlotsTest, AStoredGameBeyondTheSlotCountIsCountedAndStaysCurrent) {
    // -1 stands for no count at all. Each time slot 2 holds a game, so the count must come back as
    // 3, the highest slot plus one.
    for (int stored : {-1, 0, 2}) {
        SCOPED_TRACE(stored);
        MakeSlots(2);
        Data::LoadSave(2);
        Data::SetString("SaveVersion", "1.0");
        Data::SetString("CompanyName", "Third");
        if (stored < 0) Data::DeleteIntSetting("SavesAmount");
        else Data::SetIntSetting("SavesAmount", stored);
        Data::Save();
        Restart();
        EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 3);
        EXPECT_EQ(Data::SaveId(), 2);
        EXPECT_EQ(Data::GetString("CompanyName"), "Third");
        Data::Save();
        Restart();
        EXPECT_EQ(Data::SaveId(), 2);
        EXPECT_EQ(Data::GetString("CompanyName"), "Third");
        Data::Reset();
        Prefs().DeleteAll();
        ASSERT_TRUE(Prefs().Save());
    }
}
