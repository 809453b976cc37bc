#pragma once
// The cloud copy of the whole local state: the settings text and every slot's save text in one blob.
// Building it, reading it back, and adopting a copy from the cloud all or nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CloudSave {
public:
    // The blob: the JSON of a StringArray holding the texts, ASCII only. Characters outside ASCII are
    // written as \u escapes, so every name survives the round trip.
    static std::vector<std::uint8_t> ConvertSaveDataToBytes(const std::vector<std::string>& texts);
    // The texts back; nullopt when the bytes are not such a blob. Bytes above 127 read as "?".
    static std::optional<std::vector<std::string>> ConvertBytesToSaveData(std::span<const std::uint8_t> bytes);

    // The stored texts: entry "settings", then "save-0" .. "save-(n-1)" for n = setting "SavesAmount";
    // an absent entry gives an empty text.
    static std::vector<std::string> StoredTexts();
    // The blob of the stored texts (callers save first); logs its size.
    static std::vector<std::uint8_t> BuildBlob();

    enum class Adoption {
        Adopted,
        NotOnThisScreen,  // only the start-up screen (0) and the menu (1) adopt
        Empty,            // no blob, or no texts in it
        TooBig,           // over the 3,000,000 bytes the service stores
        Unreadable,       // the blob, its settings or one of its saves is not such a record, or its
                          // slot count or current slot does not match the saves it holds
        NoMinutes,        // its settings carry no played minutes
        FewerMinutes,     // the device has played longer
    };
    // Adopts a cloud copy: every text is read as its record first, and only when all read (the settings
    // counting exactly the saves the copy holds, "SaveId" naming one of them) does the
    // copy replace the settings and the slots it holds. The replaced local texts and those slots'
    // monthly backups are kept aside until the next save that is not skipped. Then the slot, the
    // language and the rival names are read again and the current slot is loaded.
    static Adoption LoadFromCloud(std::span<const std::uint8_t> bytes, int currentScene);
    // For a service that answers with text: ignored when blank.
    static Adoption LoadFromCloud(std::string_view text, int currentScene);

    // Entry names of the kept-aside copies.
    static std::string AsideEntry(std::string_view entry) { return "cloud_aside-" + std::string(entry); }
    static constexpr const char* AsideListEntry = "cloud_aside";
    // Whether copies from an adoption are still kept aside.
    static bool HasKeptAside();
    // At start-up: copies kept aside by an earlier run are dropped at this run's first save.
    static void Start();
};
