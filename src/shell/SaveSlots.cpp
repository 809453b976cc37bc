/*
 * Carries out the save list's operations on the slots and keeps the date, balance and game mode
 * stored per slot number in line with them. Slots are numbered from 0 without gaps, so Delete
 * shifts the later summaries down and Copy appends at the end. Both work on stored settings and
 * end with a save.
 */
#include "shell/SaveSlots.h"

#include "core/Data.h"
#include "core/SlotFilesJournal.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

#include <algorithm>

namespace shell {

namespace {
engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }
std::string Key(const char* name, int slot) { return name + std::to_string(slot); }
}  // namespace

bool SaveSlots::Blank(const std::string& text) {
    // Empty text is blank too, since all_of is true for an empty range. The unsigned char matters:
    // isspace is undefined for negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void SaveSlots::Select(int id) {
    // Saving comes before loading, or the unsaved progress of the slot being left would be lost.
    Data::Save();
    Data::LoadSave(id);
}

bool SaveSlots::Rename(const std::string& name) {
    if (Blank(name)) return false;
    Data::SetString("CompanyName", name);
    Data::Save();
    return true;
}

bool SaveSlots::Delete(int id) {
    const int count = Data::GetIntSetting("SavesAmount", 0);
    if (count < 2 || id < 0 || id >= count) return false;
    // The current state is written before the lock, because saves are skipped while it is held.
    Data::Save();
    {
        Data::ScopedSaveLock lock;  // nothing half-moved is written
        Data::DeleteSave(id);
        const int n = Data::GetIntSetting("SavesAmount", 0);
        // With 4 slots and id 1, n is 3 once the slot is gone: summary 2 moves to 1 and 3 to 2,
        // then the leftover keys of 3 are removed.
        for (int k = id; k < n; ++k) {
            Data::SetStringSetting(Key("SaveDate", k), Data::GetStringSetting(Key("SaveDate", k + 1), "01.01.2012"));
            Data::SetStringSetting(Key("SaveBalance", k), Data::GetStringSetting(Key("SaveBalance", k + 1), "0$"));
            Data::SetIntSetting(Key("SaveGameMode", k), Data::GetIntSetting(Key("SaveGameMode", k + 1), 0));
        }
        Data::DeleteStringSetting(Key("SaveDate", n));
        Data::DeleteStringSetting(Key("SaveBalance", n));
        Data::DeleteIntSetting(Key("SaveGameMode", n));
        Select(0);  // its save is skipped under the lock
    }
    // This has to stay outside the block above, where the lock would make it do nothing.
    Data::Save();  // the deletion reaches the disk
    return true;
}

int SaveSlots::Copy(int id) {
    // The count doubles as the new slot's number: with 3 slots, numbered 0 to 2, the copy becomes
    // slot 3.
    const int n = Data::GetIntSetting("SavesAmount", 1);
    if (id < 0 || id >= n) return -1;
    // A slot never saved has no text; an empty one would read as a damaged save.
    if (Prefs().HasKey(Data::SaveEntry(id))) Prefs().SetString(Data::SaveEntry(n), Prefs().GetString(Data::SaveEntry(id)));
    else Prefs().DeleteKey(Data::SaveEntry(n));
    Data::SetStringSetting(Key("SaveDate", n), Data::GetStringSetting(Key("SaveDate", id), "01.01.2012"));
    Data::SetStringSetting(Key("SaveBalance", n), Data::GetStringSetting(Key("SaveBalance", id), "15,000,000$"));
    Data::SetIntSetting(Key("SaveGameMode", n), Data::GetIntSetting(Key("SaveGameMode", id), 0));
    if (Prefs().HasKey(Data::MonthBackupEntry(id))) Prefs().SetString(Data::MonthBackupEntry(n), Prefs().GetString(Data::MonthBackupEntry(id)));
    else Prefs().DeleteKey(Data::MonthBackupEntry(n));
    SlotFilesJournal::AddCopy(id, n);  // the logo (or, without one, no stale picture) follows the flush
    // The count goes up after the new slot's entries are in place, so it does not cover a slot
    // that is still being filled.
    Data::SetIntSetting("SavesAmount", n + 1);
    Data::Save();  // the copy reaches the disk
    return n;
}

}  // namespace shell
