#pragma once
// Data: the game-state store. One store for the whole run holds the save record of the current slot and
// the global settings record, gives typed get/set/add/has/delete on both, writes them to the preference
// store on Save(), owns the save lock and the save event, counts played minutes, and keeps the live staff
// lists, the released-products table, the component database, the rival names and the current logo.
//
// Accessor rules: a get never writes (an absent key returns the caller's default); a set adds or replaces;
// an add reads with the caller's default, writes the sum (wrapping like the type) and returns it.
// Save-store arrays go in and out as copies. Settings int arrays are shared: the get hands out the stored
// array itself and the set keeps the caller's array, so later changes through either are the setting.
//
// Upward calls (cloud upload, logo notices, scene switch) go through Data::Hooks(), which the upper
// components fill when they start and clear when they are destroyed; a loaded logo through a subscription,
// and a played minute's quest progress through ProgressionHooks.
// Until the engine's objects exist, the store's own small component calls UpdatePlayedTime every frame,
// OnApplicationFocus(false) when the window loses focus and OnApplicationQuit() at quit.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ArrayRecords.h"
#include "core/Employee.h"
#include "core/HookToken.h"
#include "core/JsonRecord.h"
#include "core/NewsComponent.h"
#include "core/SaveEvent.h"
#include "core/SerializableDictionary.h"

class Data {
public:
    using Color = RgbaColor;
    static constexpr int LineSlots = 10;  // product-line slots of the released-products table (0..3 used)
    static constexpr int Companies = 12;  // rival companies 0..11

    // ---- Records --------------------------------------------------------------------------------------
    struct NewsComponentsArray1D {
        std::vector<NewsComponent> value;
        NewsComponentsArray1D() = default;
        explicit NewsComponentsArray1D(std::vector<NewsComponent> products) : value(std::move(products)) {}
        bool operator==(const NewsComponentsArray1D&) const = default;
        static constexpr auto Fields() { return std::tuple{Field{"value", &NewsComponentsArray1D::value}}; }
    };
    struct NewsComponentsArray2D {
        std::vector<NewsComponentsArray1D> value;
        NewsComponentsArray2D() = default;
        explicit NewsComponentsArray2D(int length) : value(static_cast<size_t>(length < 0 ? 0 : length)) {}
        bool operator==(const NewsComponentsArray2D&) const = default;
        static constexpr auto Fields() { return std::tuple{Field{"value", &NewsComponentsArray2D::value}}; }
    };
    struct NewsComponentsArray3D {
        std::vector<NewsComponentsArray2D> value;
        NewsComponentsArray3D() = default;
        explicit NewsComponentsArray3D(int length) : value(static_cast<size_t>(length < 0 ? 0 : length)) {}
        bool operator==(const NewsComponentsArray3D&) const = default;
        static constexpr auto Fields() { return std::tuple{Field{"value", &NewsComponentsArray3D::value}}; }
    };

    struct SaveObject {
        IntDictionary Ints;
        IntDictionary Bools;  // 1 / 0
        FloatDictionary Floats;
        StringDictionary Strings;
        ColorDictionary Colors;
        LongDictionary Longs;
        IntArrayDictionary IntArrays;
        LongArrayDictionary LongArrays;
        StringArrayDictionary StringArrays;
        std::vector<Employee> MyEmployees;
        std::vector<Employee> FreeSearchEmployees;
        std::vector<Employee> PayedSearchEmployees;
        std::vector<Employee> PayedSearchGeneratedEmployees;  // always written empty, never read
        NewsComponentsArray3D NewsComponents;
        bool operator==(const SaveObject&) const = default;
        static constexpr auto Fields() {
            return std::tuple{Field{"Ints", &SaveObject::Ints},
                              Field{"Bools", &SaveObject::Bools},
                              Field{"Floats", &SaveObject::Floats},
                              Field{"Strings", &SaveObject::Strings},
                              Field{"Colors", &SaveObject::Colors},
                              Field{"Longs", &SaveObject::Longs},
                              Field{"IntArrays", &SaveObject::IntArrays},
                              Field{"LongArrays", &SaveObject::LongArrays},
                              Field{"StringArrays", &SaveObject::StringArrays},
                              Field{"MyEmployees", &SaveObject::MyEmployees},
                              Field{"FreeSearchEmployees", &SaveObject::FreeSearchEmployees},
                              Field{"PayedSearchEmployees", &SaveObject::PayedSearchEmployees},
                              Field{"PayedSearchGeneratedEmployees", &SaveObject::PayedSearchGeneratedEmployees,
                                    FieldUse::AlwaysEmpty},
                              Field{"NewsComponents", &SaveObject::NewsComponents}};
        }
    };

    struct SettingsObject {
        IntDictionary IntSettings;
        IntDictionary BoolSettings;  // 1 / 0
        LongDictionary LongSettings;
        FloatDictionary FloatSettings;
        StringDictionary StringSettings;
        SharedIntArrayDictionary IntArraySettings;
        bool operator==(const SettingsObject&) const = default;
        static constexpr auto Fields() {
            return std::tuple{Field{"IntSettings", &SettingsObject::IntSettings},
                              Field{"BoolSettings", &SettingsObject::BoolSettings},
                              Field{"LongSettings", &SettingsObject::LongSettings},
                              Field{"FloatSettings", &SettingsObject::FloatSettings},
                              Field{"StringSettings", &SettingsObject::StringSettings},
                              Field{"IntArraySettings", &SettingsObject::IntArraySettings}};
        }
    };

    // One characteristic of a product line in the component database: per level 0..maxLevel.
    struct Characteristic {
        std::string key;
        int maxLevel = 0;
        std::vector<std::string> stringValues;
        std::vector<int> values;
        std::vector<int> prices;
        std::vector<int> researchPrices;
        std::vector<int> technologyRate;
        std::vector<std::int64_t> researchMoney;
        bool operator==(const Characteristic&) const = default;
        static constexpr auto Fields() {
            return std::tuple{Field{"key", &Characteristic::key},
                              Field{"maxLevel", &Characteristic::maxLevel},
                              Field{"stringValues", &Characteristic::stringValues},
                              Field{"values", &Characteristic::values},
                              Field{"prices", &Characteristic::prices},
                              Field{"researchPrices", &Characteristic::researchPrices},
                              Field{"technologyRate", &Characteristic::technologyRate},
                              Field{"researchMoney", &Characteristic::researchMoney}};
        }
    };
    struct CharacteristicArray {
        std::vector<Characteristic> value;
        bool operator==(const CharacteristicArray&) const = default;
        static constexpr auto Fields() { return std::tuple{Field{"value", &CharacteristicArray::value}}; }
    };

    // ---- Upward hooks ---------------------------------------------------------------------------------
    struct StoreHooks {
        std::function<void()> saveToCloud;                  // upload the cloud copy
        std::function<void()> logoNotLoaded;                // ask the menu for its logo-not-loaded notice
        std::function<void(std::string_view scene)> switchScene;  // through the scene switcher (saves first)
    };
    static StoreHooks& Hooks();
    // The image waiting for a gallery logo shows it now: one subscriber, kept while its token lives.
    [[nodiscard]] static HookToken SubscribeLogoLoaded(std::function<void()> call);

    // A company logo: a built-in picture by index, a gallery picture (PNG bytes) or a rival's logo.
    struct Logo {
        enum class Source { BuiltIn, File, Rival };
        Source source = Source::BuiltIn;
        int index = 0;                                          // built-in index or rival id
        std::shared_ptr<const std::vector<std::uint8_t>> png;  // Source::File only
    };

    // What went wrong with the stored data, for the menu (and, for a failed save, the game) to tell the player.
    struct StoreNotice {
        enum class Kind {
            SettingsUnreadable,      // the settings were set aside; the game started with empty ones
            SaveRestoredFromBackup,  // slot `slot` was set aside and its month backup loaded
            SaveStartedFresh,        // slot `slot` was set aside and, without a backup, started fresh
            SlotsRebuilt,            // the slot count was rebuilt from the saves that exist: `count`
            SaveFailed,              // a save did not reach the disk; the last good one is kept
            DatabaseRecovered,       // the damaged database was set aside; `count` rows were read back
            DatabaseBusy,            // another program held the database: this run plays on without saving
            LanguageUnreadable,      // the chosen language's texts could not be read: English is shown (`count` = language)
        };
        Kind kind;
        int slot = -1;          // -1 for the settings and the whole store
        std::string asideKey;   // the preference entry (or file) that now holds the unreadable data
        std::string error;
        int count = 0;
        // The text key of the message shown for this notice ({0} is the slot number + 1 or the count).
        std::string TextKey() const;
        // The message in the current language, its number filled in and its plural form picked.
        std::string Text() const;
    };

    // ---- Class-level state ----------------------------------------------------------------------------
    static inline bool Inited = false;
    static inline int Language = 0;
    static inline std::vector<Employee> MyEmployees;
    static inline std::vector<Employee> FreeSearchEmployees;
    static inline std::vector<Employee> PayedSearchEmployees;
    static inline std::array<std::string, 12> COMPANY_NAMES;
    static constexpr std::array<std::string_view, 12> DEFAULT_COMPANY_NAMES{
        "Appel", "Samsung", "Goagle", "Huawey", "Xiaomi", "Oppo", "Vivo", "Tecno", "Lemovo", "MediaRek", "Qualcomm",
        "Microcoft"};
    static constexpr std::array<std::string_view, 12> COMPANY_COUNTRIES{
        "California, USA", "Seoul, South Korea", "California, USA", "Beijing, China", "Beijing, China",
        "Beijing, China", "Beijing, China", "Beijing, China", "Beijing, China", "New Taipei City, Taiwan",
        "California, USA", "California, USA"};
    static Logo LogoSprite;  // the current slot's logo
    // Listeners write their in-memory state into the store at the start of every save that is not skipped.
    static SaveEvent& ON_SAVE_ACTION();

    // ---- Lifecycle ------------------------------------------------------------------------------------
    // Start-up: database, settings, current slot with its logo, language, rival names. A second call does
    // nothing, so a later store object leaves the first one's unsaved state alone.
    static void Initialize();
    // Forgets everything in memory (nothing is written): tests, and a fresh start after deleting all data.
    static void Reset();

    // ---- Save store -----------------------------------------------------------------------------------
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static int AddInt(const std::string& key, int add, int defaultValue = 0);
    static bool HasInt(const std::string& key);
    static void DeleteInt(const std::string& key);

    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
    static void SetLong(const std::string& key, std::int64_t value);
    static std::int64_t AddLong(const std::string& key, std::int64_t add, std::int64_t defaultValue = 0);
    static void DeleteLong(const std::string& key);

    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static void DeleteFloat(const std::string& key);

    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteString(const std::string& key);

    static bool GetBool(const std::string& key, bool defaultValue = false);  // stored int not 0
    static void SetBool(const std::string& key, bool value);
    static void DeleteBool(const std::string& key);

    static Color GetColor(const std::string& key);  // opaque white when absent
    static Color GetColor(const std::string& key, const Color& defaultValue);
    static void SetColor(const std::string& key, const Color& value);
    static void DeleteColor(const std::string& key);

    static std::vector<int> GetIntArray(const std::string& key);
    static std::vector<int> GetIntArray(const std::string& key, const std::vector<int>& defaultValue);
    static void SetIntArray(const std::string& key, const std::vector<int>& value);
    static void DeleteIntArray(const std::string& key);

    static std::vector<std::int64_t> GetLongArray(const std::string& key);
    static std::vector<std::int64_t> GetLongArray(const std::string& key, const std::vector<std::int64_t>& defaultValue);
    static void SetLongArray(const std::string& key, const std::vector<std::int64_t>& value);
    static void DeleteLongArray(const std::string& key);

    static std::vector<std::string> GetStringArray(const std::string& key);
    static std::vector<std::string> GetStringArray(const std::string& key, const std::vector<std::string>& defaultValue);
    static void SetStringArray(const std::string& key, const std::vector<std::string>& value);
    static void DeleteStringArray(const std::string& key);

    // Removes the key from all nine save dictionaries.
    static void DeleteKey(const std::string& key);

    // ---- Settings store -------------------------------------------------------------------------------
    static int GetIntSetting(const std::string& key, int defaultValue = 0);
    static void SetIntSetting(const std::string& key, int value);
    static int AddIntSetting(const std::string& key, int add, int defaultValue = 0);
    static void DeleteIntSetting(const std::string& key);

    static std::int64_t GetLongSetting(const std::string& key, std::int64_t defaultValue = 0);
    static void SetLongSetting(const std::string& key, std::int64_t value);
    static void DeleteLongSetting(const std::string& key);

    static float GetFloatSetting(const std::string& key, float defaultValue = 0.0f);
    static void SetFloatSetting(const std::string& key, float value);
    static void DeleteFloatSetting(const std::string& key);

    static std::string GetStringSetting(const std::string& key, const std::string& defaultValue = "");
    static void SetStringSetting(const std::string& key, const std::string& value);
    static void DeleteStringSetting(const std::string& key);

    static bool GetBoolSetting(const std::string& key, bool defaultValue = false);  // stored int equals 1
    static void SetBoolSetting(const std::string& key, bool value);
    static bool HasBoolSetting(const std::string& key);
    static void DeleteBoolSetting(const std::string& key);

    using SharedIntArray = std::shared_ptr<std::vector<int>>;
    // The stored array itself (or, when absent, the default itself: a new empty array without one).
    static SharedIntArray GetIntArraySetting(const std::string& key);
    static SharedIntArray GetIntArraySetting(const std::string& key, SharedIntArray defaultValue);
    // Keeps the caller's array (a null one is stored as a new empty array).
    static void SetIntArraySetting(const std::string& key, SharedIntArray value);
    static void DeleteIntArraySetting(const std::string& key);

    // Removes the key from the int, long, float and string settings (bool and int-array settings stay).
    static void DeleteSetting(const std::string& key);
    static void SetLanguage(int id);

    // ---- Saving ---------------------------------------------------------------------------------------
    // Writes the current slot and the settings and flushes them in one transaction; skipped (and logged
    // "Save locked") while the lock is set or before a slot is loaded.
    static void Save();
    // A counted hold: saving stays locked while any hold is out. true takes a hold, false gives one back
    // (never below none). Holders that may end more than once keep a SaveHold, which gives back only its own.
    static void LockSave(bool locked);
    static bool SaveLocked();
    // One holder's hold on saving: taken at most once, given back at most once.
    class SaveHold {
    public:
        void Take();
        void Give();
        bool Held() const;

    private:
        bool _held = false;
        int _epoch = 0;
    };
    // Locks saving for a scope and always unlocks at its end, also when the scope is left by an exception.
    class ScopedSaveLock {
    public:
        ScopedSaveLock() { LockSave(true); }
        ~ScopedSaveLock() { LockSave(false); }
        ScopedSaveLock(const ScopedSaveLock&) = delete;
        ScopedSaveLock& operator=(const ScopedSaveLock&) = delete;
    };

    // Every frame, with the frame's real elapsed seconds: counts played minutes.
    static void UpdatePlayedTime(float deltaSeconds);
    static void OnApplicationFocus(bool focused);
    static void OnApplicationQuit();

    // ---- Slots, backups, names and logos ---------------------------------------------------------------
    static int SaveId();
    static void LoadSave(int id);
    // Founds a slot at the first number from `id` on that holds no game (a founded save, one that does
    // not read, or a month backup are a game and are never cleared), clears what an unfounded slot left
    // under it (save, backup, logo file) and loads it fresh. Returns the number taken.
    static int StartNewSlot(int id);
    // Removes slot id; the later slots' entries move down at once, their logo files with the flush that
    // writes the change (see SlotFilesJournal), so a kill at any moment leaves logos and slots agreeing.
    static void DeleteSave(int id);
    static void MonthBackup();
    static bool LastMonthBackupAvailable();
    static void LoadMonthBackup();
    static void SetCompanyName(int id, const std::string& name);
    static Logo CompanyLogo(int id);
    static std::filesystem::path LogoFile(int slot);  // the slot's gallery picture in the data folder

    // Preference entries of the store.
    static std::string SaveEntry(int slot) { return "save-" + std::to_string(slot); }
    static std::string MonthBackupEntry(int slot) { return "month_backup-" + std::to_string(slot); }
    static constexpr const char* SettingsEntry = "settings";

    // Notices left by loads that met an unreadable entry; the menu takes and shows them.
    static std::vector<StoreNotice> TakeNotices();
    // Leaves a notice for the next menu or game screen to show.
    static void AddNotice(StoreNotice notice);
    static const std::vector<StoreNotice>& PendingNotices();

    // The records themselves: for the cloud copy, the tools and tests. Game code uses the accessors.
    static const SaveObject& CurrentSaveRecord();
    static const SettingsObject& SettingsRecord();
    // Cloud adoption: the settings in memory become `settings`; then ApplyAdoptedSettings() reads the
    // slot, language and rival names again and loads the slot.
    static void ReplaceSettings(SettingsObject settings);
    static void ApplyAdoptedSettings();

    // ---- Component database ---------------------------------------------------------------------------
    static constexpr std::array<float, 4> PriceMults{1.0f, 1.0f, 0.65f, 0.65f};
    static constexpr std::array<int, 4> ResearchMoneyMults{70, 70, 80, 100};

    // Loads "Database/" + office key for the four lines from the game's resources.
    static void LoadDatabase();
    // Loads <folder>/<office key>.json (tests and tools).
    static void LoadDatabaseFrom(const std::filesystem::path& folder);
    static void SetDatabase(std::array<std::vector<Characteristic>, 4> lines);
    static const std::vector<Characteristic>& DatabaseLine(int office);

    // A level above maxLevel reads as maxLevel. ComponentValue and ComponentPrice log a failed lookup and
    // return 0; the others throw std::out_of_range for a line, characteristic or level that does not exist.
    static int ComponentMaxLevel(int office, int id);
    static std::string ComponentStringValue(int office, int id, int level);
    static int ComponentValue(int office, int id, int level);
    static int ComponentPrice(int office, int id, int level);
    static int ComponentResearchPrice(int office, int id, int level);
    static int ComponentTechnologyRate(int office, int id, int level);
    static std::int64_t ComponentResearchMoney(int office, int id, int level);

    // ---- Released-products table ----------------------------------------------------------------------
    // The stored record itself; it stays valid until the next slot load (appends do not move records).
    // Throws std::out_of_range for an id outside the list, a line outside 0..9 or a company outside 0..11.
    static NewsComponent& GetNewComponent(int office, int company, int id);
    // Appends when id equals the list's length, else replaces the record at id.
    static void SetNewComponent(int office, int company, int id, NewsComponent component);
    static int GetComponentsNumber(int office, int company);
    // Operating systems (office 3): those made for targetDevice with a licence other than private.
    static int GetComponentsNumber(int office, int company, int targetDevice);
};
