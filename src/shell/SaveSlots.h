#pragma once
#include <string>

namespace shell {

// What the save-slot list does to the slots beyond the store's own operations: selecting, renaming,
// deleting and copying, with the slot summaries kept in step. Each ends saved, so it reaches the disk.
class SaveSlots {
public:
    // Saves the current slot, then loads `id` and makes it current.
    static void Select(int id);
    // Renames the current slot's company; a blank name is refused (false).
    static bool Rename(const std::string& name);
    // Removes slot `id` (later slots, their backups, logos and summaries move down) and makes slot 0
    // current. Refused (false) while fewer than two slots exist: one always remains.
    static bool Delete(int id);
    // Appends a copy of slot `id` as it was last saved, with its summary, backup and logo; the current
    // slot stays. Returns the new slot's number, or -1 for a slot that does not exist.
    static int Copy(int id);

    static bool Blank(const std::string& text);
};

}  // namespace shell
