#pragma once
// Reading the store's texts ("settings", "save-" + slot, a backup, a cloud copy) as records, with the
// checks a text must pass to count as one. The game always writes every member of a record, so a text
// that parses but lacks one ("null", "{}", a member of the wrong kind) is not a record: loading it would
// give an empty game that the next save writes over the real one.
#include <optional>
#include <string>
#include <string_view>

#include "core/Data.h"

class StoredRecords {
public:
    // nullopt, with the reason in `error`, when the text is not a save record: not an object, a member
    // missing or of the wrong kind, a dictionary whose keys and values differ, or a released-products
    // table with more than 10 lines or 12 companies (a shorter one is read with the rest empty).
    static std::optional<Data::SaveObject> ReadSave(std::string_view text, std::string& error);
    // The same for the settings record: an object holding its six dictionaries.
    static std::optional<Data::SettingsObject> ReadSettings(std::string_view text, std::string& error);

    // A founded game: the new-game wizard writes "SaveVersion" into every game it starts. A save with
    // nothing but played minutes in it is the unfounded slot a quit on the menu leaves behind.
    static bool IsStartedGame(const Data::SaveObject& save);
};
