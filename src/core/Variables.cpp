/*
 * Holds the fixed tables of the four product lines and answers questions about them: which
 * characteristics a line has, how they rank, which can become obsolete, how a line is titled and
 * how a price compares with the line's highest. Build makes all tables in one go on the first call
 * of T(), and the accessors hand out references into that single copy. Each table lists the lines
 * in the same order, smartphone, tablet, CPU, OS, so an office id is an index into all of them,
 * and a characteristic is known by its position in its line's key list. Only the price methods
 * touch the save.
 */
#include "core/Variables.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/Data.h"
#include "core/LanguageController.h"

namespace {

// Each array has one slot for each product line. Within a line, obsolete runs parallel to keys
// with one flag a key, while importance holds indexes into keys in ranked order. The design and
// alphas lists have lengths of their own and are not indexed by characteristic.
struct Tables {
    std::array<std::vector<std::string>, 4> keys;
    std::array<std::vector<int>, 4> importance;
    std::array<std::vector<bool>, 4> obsolete;
    std::array<std::vector<std::string>, 4> design;
    std::array<std::vector<bool>, 4> alphas;
};

// Importance and obsolescence are written by key, as designers think of them, and turned into indexes here.
std::vector<int> Indexes(const std::vector<std::string>& keys, const std::vector<std::string_view>& order) {
    // The result keeps the order of the list given, not that of the keys. The CPU ranking begins
    // performance_cores, efficiency_cores, ai_cores, tech_process, max_frequency, which becomes 0,
    // 1, 2, 5, 4.
    std::vector<int> result;
    result.reserve(order.size());
    for (std::string_view key : order) {
        auto it = std::find(keys.begin(), keys.end(), key);
        // A misspelled key stops the whole build, so it shows on the first use of any table. The
        // static in T() then stays unbuilt, and the next call tries again and throws again. A key
        // that is left out or written twice is not noticed here.
        if (it == keys.end()) throw std::logic_error("Unknown characteristic key in a table: " + std::string(key));
        result.push_back(static_cast<int>(it - keys.begin()));
    }
    return result;
}

std::vector<bool> Flags(const std::vector<std::string>& keys, const std::vector<std::string_view>& set) {
    // One flag for each key, all false at first, so the result can be indexed by characteristic.
    // Going through Indexes means an unknown key throws here too, and the order of the set makes
    // no difference. For the CPU, base_frequency sets flag 3 while performance_cores at 0 stays
    // false.
    std::vector<bool> result(keys.size(), false);
    for (int index : Indexes(keys, set)) result[static_cast<size_t>(index)] = true;
    return result;
}

Tables Build() {
    // The position of a key is its identity: the ranking, the flags and CharIndex all speak in
    // these indexes. Inserting a key in the middle moves every later one up by one, so an index
    // kept from before would then mean another characteristic. Keys must be unique within a list,
    // as a search stops at the first match.
    const std::vector<std::string> kSmartphoneKeys{
        "smartphone_width", "smartphone_height", "smartphone_thickness", "smartphone_angles", "side_angles",
        "screen_width", "screen_height", "screen_angles", "screen_border", "curved_screen", "screen_technology",
        "screen_resolution", "screen_refresh_rate", "screen_brightness", "always_on_display", "hdr_support",
        "screen_protection", "home_button", "back_cover_screen", "camera", "camera_style", "portrait_mode",
        "night_mode", "max_frame_rate", "video_resolution", "slow_motion", "cinema_effect",
        "optical_stabilization", "camera_resolution", "camera_aperture", "camera_zoom", "front_camera",
        "front_camera_style", "front_camera_resolution", "ram_type", "ram_size", "memory_clock", "storage",
        "active_cooling", "micro_sd", "touch_id", "face_id", "optic_id", "speakers", "noise_cancellation",
        "spatial_audio", "mini_jack", "sim_slots", "waterproof", "mobile_network", "wifi_version",
        "bluetooth_version", "battery_capacity", "charging_speed", "wireless_charging", "reversed_charging",
        "stylus_support", "charger", "charger_power", "case", "screen_protector", "stylus",};

    // Written as keys, so reordering the list above leaves this ranking intact. All 62 smartphone
    // keys stand here once; a new characteristic needs its place here as well, or it gets no rank.
    const std::vector<std::string_view> kSmartphoneImportance{
        "screen_technology", "screen_resolution", "battery_capacity", "ram_size", "storage", "camera",
        "ram_type", "camera_resolution", "screen_refresh_rate", "charging_speed", "screen_brightness",
        "memory_clock", "portrait_mode", "night_mode", "front_camera", "front_camera_resolution", "camera_zoom",
        "always_on_display", "camera_aperture", "sim_slots", "screen_width", "screen_height",
        "smartphone_height", "smartphone_width", "smartphone_thickness", "waterproof", "face_id", "touch_id",
        "hdr_support", "wifi_version", "bluetooth_version", "max_frame_rate", "video_resolution",
        "curved_screen", "micro_sd", "mobile_network", "speakers", "slow_motion", "cinema_effect",
        "optical_stabilization", "active_cooling", "smartphone_angles", "side_angles", "screen_angles",
        "screen_protection", "front_camera_style", "noise_cancellation", "spatial_audio", "home_button",
        "back_cover_screen", "wireless_charging", "reversed_charging", "optic_id", "mini_jack", "stylus_support",
        "charger", "charger_power", "case", "screen_protector", "stylus", "screen_border", "camera_style",};

    // A subset: keys not named here, such as screen_width, mini_jack or the charger and case, get
    // a false flag.
    const std::vector<std::string_view> kSmartphoneObsolete{
        "smartphone_thickness", "screen_technology", "screen_resolution", "screen_refresh_rate",
        "screen_brightness", "always_on_display", "hdr_support", "screen_protection", "camera", "portrait_mode",
        "night_mode", "max_frame_rate", "video_resolution", "slow_motion", "cinema_effect",
        "optical_stabilization", "front_camera", "front_camera_resolution", "ram_type", "ram_size",
        "memory_clock", "storage", "touch_id", "face_id", "optic_id", "speakers", "noise_cancellation",
        "spatial_audio", "waterproof", "mobile_network", "wifi_version", "bluetooth_version", "battery_capacity",
        "charging_speed", "wireless_charging", "reversed_charging",};

    // The text gradient_angle stands twice, at index 9 after title_colors and at 15 after
    // logo_colors. Entries are told apart by position, since a search by text would stop at the
    // first.
    const std::vector<std::string> kSmartphoneDesign{
        "smartphone_colors", "power_button_position", "volume_button_position", "back_cover_design",
        "home_button_design", "back_cover_backlight", "smartphone_title", "title_font", "title_colors",
        "gradient_angle", "title_backlight", "title_position", "title_size", "company_logo", "logo_colors",
        "gradient_angle", "logo_backlight", "logo_position", "logo_size", "box_design", "box_colors",
        "box_text_font", "box_text_color", "logo_color",};

    // Differs from the smartphone list by more than the tablet_ names: curved_screen is gone, and
    // keyboard_support and keyboard are added, which makes 63 keys. Indexes are therefore not
    // interchangeable between the two lines: screen_technology is 9 here and 10 there.
    const std::vector<std::string> kTabletKeys{
        "tablet_width", "tablet_height", "tablet_thickness", "tablet_angles", "side_angles", "screen_width",
        "screen_height", "screen_angles", "screen_border", "screen_technology", "screen_resolution",
        "screen_refresh_rate", "screen_brightness", "always_on_display", "hdr_support", "screen_protection",
        "home_button", "back_cover_screen", "camera", "camera_style", "portrait_mode", "night_mode",
        "max_frame_rate", "video_resolution", "slow_motion", "cinema_effect", "optical_stabilization",
        "camera_resolution", "camera_aperture", "camera_zoom", "front_camera", "front_camera_style",
        "front_camera_resolution", "ram_type", "ram_size", "memory_clock", "storage", "active_cooling",
        "micro_sd", "touch_id", "face_id", "optic_id", "speakers", "noise_cancellation", "spatial_audio",
        "mini_jack", "sim_slots", "waterproof", "mobile_network", "wifi_version", "bluetooth_version",
        "battery_capacity", "charging_speed", "wireless_charging", "reversed_charging", "stylus_support",
        "keyboard_support", "charger", "charger_power", "case", "screen_protector", "stylus", "keyboard",};

    // Follows the smartphone ranking without curved_screen, with keyboard_support placed after
    // stylus_support and keyboard after stylus.
    const std::vector<std::string_view> kTabletImportance{
        "screen_technology", "screen_resolution", "battery_capacity", "ram_size", "storage", "camera",
        "ram_type", "camera_resolution", "screen_refresh_rate", "charging_speed", "screen_brightness",
        "memory_clock", "portrait_mode", "night_mode", "front_camera", "front_camera_resolution", "camera_zoom",
        "always_on_display", "camera_aperture", "sim_slots", "screen_width", "screen_height", "tablet_height",
        "tablet_width", "tablet_thickness", "waterproof", "face_id", "touch_id", "hdr_support", "wifi_version",
        "bluetooth_version", "max_frame_rate", "video_resolution", "micro_sd", "mobile_network", "speakers",
        "slow_motion", "cinema_effect", "optical_stabilization", "active_cooling", "tablet_angles",
        "side_angles", "screen_angles", "screen_protection", "front_camera_style", "noise_cancellation",
        "spatial_audio", "home_button", "back_cover_screen", "wireless_charging", "reversed_charging",
        "optic_id", "mini_jack", "stylus_support", "keyboard_support", "charger", "charger_power", "case",
        "screen_protector", "stylus", "keyboard", "screen_border", "camera_style",};

    // Names the same characteristics as the smartphone list, with the tablet's own thickness key;
    // the two keyboard entries keep a false flag.
    const std::vector<std::string_view> kTabletObsolete{
        "tablet_thickness", "screen_technology", "screen_resolution", "screen_refresh_rate", "screen_brightness",
        "always_on_display", "hdr_support", "screen_protection", "camera", "portrait_mode", "night_mode",
        "max_frame_rate", "video_resolution", "slow_motion", "cinema_effect", "optical_stabilization",
        "front_camera", "front_camera_resolution", "ram_type", "ram_size", "memory_clock", "storage", "touch_id",
        "face_id", "optic_id", "speakers", "noise_cancellation", "spatial_audio", "waterproof", "mobile_network",
        "wifi_version", "bluetooth_version", "battery_capacity", "charging_speed", "wireless_charging",
        "reversed_charging",};

    // Keeps the smartphone order entry by entry, with only the colours and title keys renamed, so
    // a position means the same design element on both devices.
    const std::vector<std::string> kTabletDesign{
        "tablet_colors", "power_button_position", "volume_button_position", "back_cover_design",
        "home_button_design", "back_cover_backlight", "tablet_title", "title_font", "title_colors",
        "gradient_angle", "title_backlight", "title_position", "title_size", "company_logo", "logo_colors",
        "gradient_angle", "logo_backlight", "logo_position", "logo_size", "box_design", "box_colors",
        "box_text_font", "box_text_color", "logo_color",};

    const std::vector<std::string> kCpuKeys{
        "performance_cores", "efficiency_cores", "ai_cores", "base_frequency", "max_frequency", "tech_process",
        "memory_type", "max_memory_size", "max_memory_clock", "l1_cache", "l2_cache", "l3_cache",
        "video_memory_size", "video_memory_clock", "video_memory_type", "memory_bus_width",
        "video_core_frequency", "unified_processors", "texture_mapping_units", "raster_operation_units",
        "ray_tracing_support", "ray_tracing_units", "shaders_version",};

    const std::vector<std::string_view> kCpuImportance{
        "performance_cores", "efficiency_cores", "ai_cores", "tech_process", "max_frequency",
        "video_memory_size", "video_core_frequency", "video_memory_clock", "video_memory_type",
        "ray_tracing_support", "memory_type", "max_memory_size", "max_memory_clock", "memory_bus_width",
        "base_frequency", "l1_cache", "l2_cache", "l3_cache", "unified_processors", "texture_mapping_units",
        "raster_operation_units", "ray_tracing_units", "shaders_version",};

    // Core counts, video memory size, bus width, the processing unit counts and both ray tracing
    // entries are left out and keep a false flag.
    const std::vector<std::string_view> kCpuObsolete{
        "base_frequency", "max_frequency", "tech_process", "memory_type", "max_memory_size", "max_memory_clock",
        "l1_cache", "l2_cache", "l3_cache", "video_memory_clock", "video_memory_type", "video_core_frequency",
        "shaders_version",};

    const std::vector<std::string> kCpuDesign{
        "cpu_design", "marking_font", "marking_color", "logo_color",};

    const std::vector<std::string> kOsKeys{
        "apps_design", "home_screen_design", "lock_screen_design", "installer", "dark_mode",
        "integrated_wallpapers", "animations", "voice_assistant", "performance", "security",
        "resource_intensity", "storage_usage", "compatibility", "localization", "web_services", "ai_features",
        "phone_app", "messenger", "camera_app", "gallery", "clock_app", "settings", "calculator", "notes_app",
        "file_explorer", "apps_market", "web_browser", "calendar", "music_app", "email", "weather", "maps",
        "movies", "health_app", "books", "translator",};

    const std::vector<std::string_view> kOsImportance{
        "apps_design", "home_screen_design", "lock_screen_design", "performance", "animations", "security",
        "dark_mode", "voice_assistant", "resource_intensity", "storage_usage", "installer", "compatibility",
        "localization", "web_services", "ai_features", "apps_market", "web_browser", "integrated_wallpapers",
        "phone_app", "gallery", "calendar", "weather", "maps", "music_app", "settings", "messenger",
        "camera_app", "clock_app", "calculator", "notes_app", "file_explorer", "email", "movies", "health_app",
        "books", "translator",};

    // These are the first 16 keys of the OS list, the properties of the system itself. The 20 from
    // phone_app to translator, the single apps, keep a false flag.
    const std::vector<std::string_view> kOsObsolete{
        "apps_design", "home_screen_design", "lock_screen_design", "installer", "dark_mode",
        "integrated_wallpapers", "animations", "voice_assistant", "performance", "security",
        "resource_intensity", "storage_usage", "compatibility", "localization", "web_services", "ai_features",};

    // Here too gradient_angle stands twice, at index 7 after background_colors and at 10 after
    // logo_colors.
    const std::vector<std::string> kOsDesign{
        "default_theme", "default_wallpaper", "wallpaper_color", "background_elements_color",
        "text_and_icons_color", "font", "background_colors", "gradient_angle", "logo", "logo_colors",
        "gradient_angle", "text_style", "text_font", "text_color",};

    Tables t;
    // The order of the four lists decides which office id they answer to, so it has to be the same
    // in every assignment below.
    t.keys = {kSmartphoneKeys, kTabletKeys, kCpuKeys, kOsKeys};
    // Each ranking must be paired with the keys of its own line. Many keys are shared by
    // smartphones and tablets, so a mixed-up pair could turn some of them into wrong indexes
    // before an unknown key throws.
    t.importance = {Indexes(kSmartphoneKeys, kSmartphoneImportance), Indexes(kTabletKeys, kTabletImportance),
                    Indexes(kCpuKeys, kCpuImportance), Indexes(kOsKeys, kOsImportance)};
    t.obsolete = {Flags(kSmartphoneKeys, kSmartphoneObsolete), Flags(kTabletKeys, kTabletObsolete),
                  Flags(kCpuKeys, kCpuObsolete), Flags(kOsKeys, kOsObsolete)};
    t.design = {kSmartphoneDesign, kTabletDesign, kCpuDesign, kOsDesign};
    // Smartphones and tablets share these 12 flags. Their design lists have 24 entries, so a
    // flag's position is not a position in the design list; the same goes for the CPU with 2 flags
    // for 4 entries and the OS with 8 for 14.
    const std::vector<bool> deviceAlphas{false, false, false, true, true, true, true, false, false, false, true, true};
    t.alphas = {deviceAlphas, deviceAlphas, {true, true}, {false, true, true, true, true, true, true, true}};
    return t;
}

const Tables& T() {
    // A local static is built by the first caller and only once, even when threads arrive
    // together, and does not depend on the start-up order of other globals. The references handed
    // out stay valid until the program's statics are destroyed.
    static const Tables tables = Build();
    return tables;
}

std::string Title(std::string_view key, bool capitalised) {
    return capitalised ? LanguageController::GetCapString(key) : LanguageController::GetString(key);
}

// Guards the array accesses that follow it: an id outside the four lines throws instead of reading
// past a table. CharIndex does its own check because it answers -1 rather than throwing.
void CheckOffice(int officeId) {
    if (officeId < 0 || officeId >= Variables::OfficesCount)
        throw std::out_of_range("No product line " + std::to_string(officeId));
}

}  // namespace

// 0 means not yet counted; it cannot be a real result, because no line has an empty key list.
int Variables::_maxCharsNumber = 0;

const std::array<std::vector<std::string>, 4>& Variables::CHAR_KEYS() { return T().keys; }
const std::array<std::vector<int>, 4>& Variables::CHAR_IMPORTANCE() { return T().importance; }
const std::array<std::vector<bool>, 4>& Variables::CHARS_CAN_BE_OBSOLETE() { return T().obsolete; }
const std::array<std::vector<std::string>, 4>& Variables::DesignKeys() { return T().design; }
const std::array<std::vector<bool>, 4>& Variables::ColorAlphas() { return T().alphas; }

// Compares the exact text, so a different case or an added space gives -1. Callers have to test
// for that before using the result as an index.
int Variables::OfficeId(std::string_view officeKey) {
    for (int i = 0; i < OfficesCount; ++i)
        if (OfficeKeys[static_cast<size_t>(i)] == officeKey) return i;
    return -1;
}

const std::vector<std::string>& Variables::ComponentKeys(std::string_view officeKey) {
    int id = OfficeId(officeKey);
    // An unknown key throws here because there is no list to return a reference to.
    if (id < 0) throw std::invalid_argument("Not an office key: " + std::string(officeKey));
    return T().keys[static_cast<size_t>(id)];
}

const std::vector<std::string>& Variables::ComponentKeys(int officeId) {
    CheckOffice(officeId);
    return T().keys[static_cast<size_t>(officeId)];
}

int Variables::CharIndex(int officeId, std::string_view key) {
    if (officeId < 0 || officeId >= OfficesCount) return -1;
    const auto& keys = T().keys[static_cast<size_t>(officeId)];
    auto it = std::find(keys.begin(), keys.end(), key);
    return it == keys.end() ? -1 : static_cast<int>(it - keys.begin());
}

int Variables::MaxCharsNumber() {
    if (_maxCharsNumber == 0) {
        // Takes the longest of the four key lists, which have 62, 63, 23 and 36 entries, so the
        // answer is the tablet's 63. The tables do not change at run time, so one count is enough.
        for (const auto& keys : T().keys) _maxCharsNumber = std::max(_maxCharsNumber, static_cast<int>(keys.size()));
    }
    return _maxCharsNumber;
}

std::string Variables::OfficeTitle(int officeId, bool capitalised) {
    CheckOffice(officeId);
    return Title(OFFICE_TITLE_KEYS[static_cast<size_t>(officeId)], capitalised);
}

std::string Variables::ComponentTitle(int officeId, bool capitalised) {
    // The check has to come first, since the id is used unchecked as an index in the next
    // statement.
    CheckOffice(officeId);
    return Title(ComponentTitleKeys[static_cast<size_t>(officeId)], capitalised);
}

// The highest prices are read from the current save every time, so they always follow the loaded slot.
static std::string MaxPriceKey(int officeId) { return store_keys::Line(officeId, "MaxPrice"); }

void Variables::UpdateMaxPrice(int officeId, int price) {
    CheckOffice(officeId);
    // The stored price only rises: after 300, a price of 250 or another 300 writes nothing. A
    // missing entry counts as 0, so a price of 0 or below is not recorded.
    if (Data::GetInt(MaxPriceKey(officeId), 0) < price) Data::SetInt(MaxPriceKey(officeId), price);
}

// Ranks a price against the highest one recorded for the line: 0 up to half of it, 1 up to three
// quarters, 2 above that. With a record of 1000, 500 gives 0, 501 and 750 give 1, and 751 gives 2,
// as does a price above the record. The record is only read here; raising it is left to
// UpdateMaxPrice.
int Variables::PriceCategory(int officeId, int price) {
    CheckOffice(officeId);
    int maxPrice = Data::GetInt(MaxPriceKey(officeId), 0);
    // With no price recorded there is nothing to compare with, so the price counts as top class;
    // this also keeps the division below from dividing by zero.
    if (maxPrice == 0) return 2;
    // Both numbers are converted before dividing, because an integer division would turn every
    // price below the record into 0.
    float ratio = static_cast<float>(price) / static_cast<float>(maxPrice);
    if (ratio <= 0.5f) return 0;
    if (ratio <= 0.75f) return 1;
    return 2;  // also a ratio that is not a number
}
