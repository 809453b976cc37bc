// The typed get/set/add/has/delete operations on the save and the settings records.
#include "core/Data.h"
#include "core/DataState.h"

using data_detail::S;

namespace {

// A missing key is not an error for the getters built on this: Find gives null and the caller's
// default comes back. Nothing is written on that path, so reading a key never creates it. The
// result is a copy, and changing it leaves the record as it was.
template <typename V>
V GetOr(const SerializableDictionary<V>& dictionary, const std::string& key, const V& defaultValue) {
    const V* value = dictionary.Find(key);
    return value ? *value : defaultValue;
}

// Two's-complement wrap without signed overflow.
int WrapAdd(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
// The 64-bit twin, picked by overload when both arguments are std::int64_t, as in AddLong. The sum
// is taken on unsigned values, where overflow is defined: the largest value plus 1 becomes the
// smallest one. The int overload does the same, so 2147483647 + 1 gives -2147483648.
std::int64_t WrapAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// Returns a reference to the live save record inside the shared state, so a Set or Remove through
// it is seen by the next getter. The accessors here change that record in memory and do not
// themselves call a save.
Data::SaveObject& SaveRec() { return S().save; }
// The same for the settings record. Save and settings are separate stores: one key can hold
// different values in each, and the two groups of accessors never touch each other's record.
Data::SettingsObject& Settings() { return S().settings; }

}  // namespace

// ---- Save store ------------------------------------------------------------------------------------------

int Data::GetInt(const std::string& key, int defaultValue) { return GetOr(SaveRec().Ints, key, defaultValue); }
void Data::SetInt(const std::string& key, int value) { SaveRec().Ints.Set(key, value); }
// A missing key counts from defaultValue, not from zero: with no entry, add 5 and default 10 store
// and return 15. The key exists afterwards even when add is 0.
int Data::AddInt(const std::string& key, int add, int defaultValue) {
    int value = WrapAdd(GetInt(key, defaultValue), add);
    SetInt(key, value);
    return value;
}
bool Data::HasInt(const std::string& key) { return SaveRec().Ints.ContainsKey(key); }
void Data::DeleteInt(const std::string& key) { SaveRec().Ints.Remove(key); }

std::int64_t Data::GetLong(const std::string& key, std::int64_t defaultValue) { return GetOr(SaveRec().Longs, key, defaultValue); }
void Data::SetLong(const std::string& key, std::int64_t value) { SaveRec().Longs.Set(key, value); }
// Same steps as AddInt on the Longs dictionary. An int stored under the same key is not looked at,
// because each type has its own dictionary.
std::int64_t Data::AddLong(const std::string& key, std::int64_t add, std::int64_t defaultValue) {
    std::int64_t value = WrapAdd(GetLong(key, defaultValue), add);
    SetLong(key, value);
    return value;
}
void Data::DeleteLong(const std::string& key) { SaveRec().Longs.Remove(key); }

float Data::GetFloat(const std::string& key, float defaultValue) { return GetOr(SaveRec().Floats, key, defaultValue); }
void Data::SetFloat(const std::string& key, float value) { SaveRec().Floats.Set(key, value); }
void Data::DeleteFloat(const std::string& key) { SaveRec().Floats.Remove(key); }

std::string Data::GetString(const std::string& key, const std::string& defaultValue) {
    return GetOr(SaveRec().Strings, key, defaultValue);
}
void Data::SetString(const std::string& key, const std::string& value) { SaveRec().Strings.Set(key, value); }
void Data::DeleteString(const std::string& key) { SaveRec().Strings.Remove(key); }

// Bools are kept as int, so this getter cannot go through GetOr, which would return the stored
// type and need a default of that type.
bool Data::GetBool(const std::string& key, bool defaultValue) {
    const int* value = SaveRec().Bools.Find(key);
    // Nonzero reads as true, so a stored 2 is true here. The default is used just for a missing
    // key; a stored 0 is a real false.
    return value ? *value != 0 : defaultValue;
}
void Data::SetBool(const std::string& key, bool value) { SaveRec().Bools.Set(key, value ? 1 : 0); }
void Data::DeleteBool(const std::string& key) { SaveRec().Bools.Remove(key); }

// With no default given, a missing color comes back with all four components at 1.
Data::Color Data::GetColor(const std::string& key) { return GetColor(key, Color{1.0f, 1.0f, 1.0f, 1.0f}); }
Data::Color Data::GetColor(const std::string& key, const Color& defaultValue) { return GetOr(SaveRec().Colors, key, defaultValue); }
void Data::SetColor(const std::string& key, const Color& value) { SaveRec().Colors.Set(key, value); }
void Data::DeleteColor(const std::string& key) { SaveRec().Colors.Remove(key); }

// Here a missing key and a stored empty array look the same to the caller, since both give an
// empty vector. Pass a default to the other overload to tell them apart.
std::vector<int> Data::GetIntArray(const std::string& key) { return GetIntArray(key, {}); }
std::vector<int> Data::GetIntArray(const std::string& key, const std::vector<int>& defaultValue) {
    const IntArray* value = SaveRec().IntArrays.Find(key);
    // The dictionary holds a wrapper record, and the vector is its value field. It is returned by
    // copy, so edits must go back through SetIntArray to be kept. The long and string arrays work
    // the same way.
    return value ? value->value : defaultValue;
}
// Wraps the whole vector in a new record and stores that under the key, so the old array is
// replaced rather than merged.
void Data::SetIntArray(const std::string& key, const std::vector<int>& value) { SaveRec().IntArrays.Set(key, IntArray(value)); }
void Data::DeleteIntArray(const std::string& key) { SaveRec().IntArrays.Remove(key); }

std::vector<std::int64_t> Data::GetLongArray(const std::string& key) { return GetLongArray(key, {}); }
std::vector<std::int64_t> Data::GetLongArray(const std::string& key, const std::vector<std::int64_t>& defaultValue) {
    const LongArray* value = SaveRec().LongArrays.Find(key);
    return value ? value->value : defaultValue;
}
void Data::SetLongArray(const std::string& key, const std::vector<std::int64_t>& value) {
    SaveRec().LongArrays.Set(key, LongArray(value));
}
void Data::DeleteLongArray(const std::string& key) { SaveRec().LongArrays.Remove(key); }

std::vector<std::string> Data::GetStringArray(const std::string& key) { return GetStringArray(key, {}); }
std::vector<std::string> Data::GetStringArray(const std::string& key, const std::vector<std::string>& defaultValue) {
    const StringArray* value = SaveRec().StringArrays.Find(key);
    return value ? value->value : defaultValue;
}
void Data::SetStringArray(const std::string& key, const std::vector<std::string>& value) {
    SaveRec().StringArrays.Set(key, StringArray(value));
}
void Data::DeleteStringArray(const std::string& key) { SaveRec().StringArrays.Remove(key); }

// A key can live in several typed dictionaries at once, for example as an int and as a string, so
// it is removed from each of the nine listed here rather than from the first that has it. A new
// typed dictionary in the save needs its own line here for DeleteKey to cover it.
void Data::DeleteKey(const std::string& key) {
    auto& s = SaveRec();
    s.Ints.Remove(key);
    s.Strings.Remove(key);
    s.Floats.Remove(key);
    s.Longs.Remove(key);
    s.Bools.Remove(key);
    s.Colors.Remove(key);
    s.IntArrays.Remove(key);
    s.LongArrays.Remove(key);
    s.StringArrays.Remove(key);
}

// ---- Settings store --------------------------------------------------------------------------------------

int Data::GetIntSetting(const std::string& key, int defaultValue) { return GetOr(Settings().IntSettings, key, defaultValue); }
void Data::SetIntSetting(const std::string& key, int value) { Settings().IntSettings.Set(key, value); }
// The settings version of AddInt, with the same wrapping and the same start from defaultValue when
// the key is missing.
int Data::AddIntSetting(const std::string& key, int add, int defaultValue) {
    int value = WrapAdd(GetIntSetting(key, defaultValue), add);
    SetIntSetting(key, value);
    return value;
}
void Data::DeleteIntSetting(const std::string& key) { Settings().IntSettings.Remove(key); }

std::int64_t Data::GetLongSetting(const std::string& key, std::int64_t defaultValue) {
    return GetOr(Settings().LongSettings, key, defaultValue);
}
void Data::SetLongSetting(const std::string& key, std::int64_t value) { Settings().LongSettings.Set(key, value); }
void Data::DeleteLongSetting(const std::string& key) { Settings().LongSettings.Remove(key); }

float Data::GetFloatSetting(const std::string& key, float defaultValue) { return GetOr(Settings().FloatSettings, key, defaultValue); }
void Data::SetFloatSetting(const std::string& key, float value) { Settings().FloatSettings.Set(key, value); }
void Data::DeleteFloatSetting(const std::string& key) { Settings().FloatSettings.Remove(key); }

std::string Data::GetStringSetting(const std::string& key, const std::string& defaultValue) {
    return GetOr(Settings().StringSettings, key, defaultValue);
}
void Data::SetStringSetting(const std::string& key, const std::string& value) { Settings().StringSettings.Set(key, value); }
void Data::DeleteStringSetting(const std::string& key) { Settings().StringSettings.Remove(key); }

bool Data::GetBoolSetting(const std::string& key, bool defaultValue) {
    const int* value = Settings().BoolSettings.Find(key);
    // The test is for exactly 1, so a stored 2 reads as false here, while GetBool would read it as
    // true. SetBoolSetting writes 1 or 0.
    return value ? *value == 1 : defaultValue;
}
void Data::SetBoolSetting(const std::string& key, bool value) { Settings().BoolSettings.Set(key, value ? 1 : 0); }
bool Data::HasBoolSetting(const std::string& key) { return Settings().BoolSettings.ContainsKey(key); }
void Data::DeleteBoolSetting(const std::string& key) { Settings().BoolSettings.Remove(key); }

// Makes a fresh empty array for each call, so two callers that both miss the key do not share one.
// It is not stored: filling it changes the settings only after SetIntArraySetting.
Data::SharedIntArray Data::GetIntArraySetting(const std::string& key) {
    return GetIntArraySetting(key, std::make_shared<std::vector<int>>());
}
// Unlike the save's arrays, this hands out the stored pointer itself, not a copy, so the caller
// and the settings share one array and a change to its elements shows in both.
Data::SharedIntArray Data::GetIntArraySetting(const std::string& key, SharedIntArray defaultValue) {
    SharedIntArray* value = Settings().IntArraySettings.Find(key);
    // The default is returned as given, null included, and is not put into the settings.
    if (!value) return defaultValue;
    // The new array is written into the dictionary's own slot before it is returned, so later
    // calls for this key get the same array.
    if (!*value) *value = std::make_shared<std::vector<int>>();  // never hand out a null array
    return *value;
}
// The settings keep the caller's array, not a copy of it, so later edits through the caller's own
// pointer reach the stored setting too. A null pointer is replaced with a new empty array.
void Data::SetIntArraySetting(const std::string& key, SharedIntArray value) {
    Settings().IntArraySettings.Set(key, value ? std::move(value) : std::make_shared<std::vector<int>>());
}
void Data::DeleteIntArraySetting(const std::string& key) { Settings().IntArraySettings.Remove(key); }

void Data::DeleteSetting(const std::string& key) {
    auto& s = Settings();
    s.IntSettings.Remove(key);
    s.LongSettings.Remove(key);
    s.FloatSettings.Remove(key);
    s.StringSettings.Remove(key);
}

// The language is held twice, as a setting under the key "Language" and in the static Language.
// Change it through this method so that both get the same id; SetIntSetting alone would leave the
// static at its old value.
void Data::SetLanguage(int id) {
    SetIntSetting("Language", id);
    Language = id;
}
