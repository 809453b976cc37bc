/*
 * Copies, deletes, selects and renames saved games, then checks that the slot count, the
 * summaries, the month backups and the logo files still agree. The slots are filled through Data,
 * changed through SaveSlots and read back through settings, preference keys and files. Restart
 * then shows what reached the disk. Slot numbers have no gaps, so a deletion moves the later slots
 * down by one.
 */
#include "shell/SaveSlots.h"

#include "core/Data.h"
#include "engine/FileSystem.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

using shell::SaveSlots;

namespace {

class Slots : public StoreFixture {
protected:
    // Slots named A, B, C ... each saved with its own balance and mode; slot 1 has a backup and a logo.
    void MakeSlots(int count) {
        Boot();
        for (int s = 0; s < count; ++s) {
            Data::StartNewSlot(s);
            Data::SetIntSetting("SavesAmount", s + 1);
            Data::SetString("CompanyName", std::string(1, char('A' + s)));
            Data::SetLong("Balance", 1000 * (s + 1));
            Data::SetInt("GameMode", s % 3);
            Data::Save();
            if (s == 1) {
                // MonthBackup takes no slot number, so it has to run while slot 1 is still the
                // current one.
                Data::MonthBackup();
                engine::FileSystem::WriteAtomic(Data::LogoFile(1), std::string("logo of B"));
            }
        }
        Data::LoadSave(0);
    }
    // Reading a name means loading its slot, so the current slot is loaded again afterwards and
    // the SaveId checks still hold.
    std::string NameIn(int slot) {
        int current = Data::SaveId();
        Data::LoadSave(slot);
        auto name = Data::GetString("CompanyName");
        Data::LoadSave(current);
        return name;
    }
    std::string Balance(int slot) { return Data::GetStringSetting("SaveBalance" + std::to_string(slot)); }
};

}  // namespace

TEST_F(Slots, CopyThenDeleteKeepsSummariesBackupsAndLogosInStep) {
    MakeSlots(3);
    ASSERT_EQ(SaveSlots::Copy(1), 3);
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 4);
    EXPECT_EQ(Data::SaveId(), 0);  // the current slot stays
    EXPECT_EQ(NameIn(3), "B");
    EXPECT_EQ(Balance(3), "2,000$");
    EXPECT_EQ(Data::GetIntSetting("SaveGameMode3"), 1);
    EXPECT_EQ(Prefs().GetString("month_backup-3"), Prefs().GetString("month_backup-1"));
    EXPECT_EQ(engine::FileSystem::ReadText(Data::LogoFile(3)), "logo of B");

    // The slots A, B, C, B become A, C, B: slot 2 moves to 1 and the copy in 3 moves to 2, each
    // with its summary.
    ASSERT_TRUE(SaveSlots::Delete(1));
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 3);
    EXPECT_EQ(Data::SaveId(), 0);
    EXPECT_EQ(NameIn(1), "C");
    EXPECT_EQ(NameIn(2), "B");
    EXPECT_EQ(Balance(1), "3,000$");
    EXPECT_EQ(Balance(2), "2,000$");
    EXPECT_EQ(Data::GetIntSetting("SaveGameMode1"), 2);
    EXPECT_FALSE(Prefs().HasKey("month_backup-1"));  // C had none
    EXPECT_TRUE(Prefs().HasKey("month_backup-2"));
    // C had no logo, so B's old file must go or C would show it.
    EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(1)));
    EXPECT_EQ(engine::FileSystem::ReadText(Data::LogoFile(2)), "logo of B");
    EXPECT_FALSE(Data::SaveLocked());

    Restart();  // both reached the disk
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 3);
    EXPECT_EQ(NameIn(2), "B");
    EXPECT_EQ(Balance(2), "2,000$");
}

TEST_F(Slots, TheLastSlotIsNeverDeletedAndCopiesNeverInheritAStaleLogo) {
    MakeSlots(1);
    EXPECT_FALSE(SaveSlots::Delete(0));
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 1);
    // With one slot saved, the next copy gets number 1, the number this leftover file already
    // carries.
    engine::FileSystem::WriteAtomic(Data::LogoFile(1), std::string("left by a crash"));
    ASSERT_EQ(SaveSlots::Copy(0), 1);
    EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(1)));
    EXPECT_EQ(SaveSlots::Copy(7), -1);
}

TEST_F(Slots, SelectSavesTheCurrentSlotAndBlankNamesAreRefused) {
    MakeSlots(2);
    Data::SetString("CompanyName", "A renamed");
    SaveSlots::Select(1);
    EXPECT_EQ(Data::SaveId(), 1);
    // The new name was never saved by hand, so slot 0 has it only because Select stored it before
    // switching.
    EXPECT_EQ(NameIn(0), "A renamed");
    for (std::string blank : {"", "   ", "\t"}) EXPECT_FALSE(SaveSlots::Rename(blank));
    EXPECT_EQ(Data::GetString("CompanyName"), "B");
    EXPECT_TRUE(SaveSlots::Rename(" Bee "));
    Restart();
    EXPECT_EQ(Data::GetString("CompanyName"), " Bee ");
}
