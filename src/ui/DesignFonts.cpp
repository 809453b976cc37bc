/*
 * Loads the list of design fonts once and answers lookups by position. Names calls Register
 * itself, so the first lookup does the loading and callers need no set-up. Every list entry adds
 * exactly one name, found or not, because a stored design value is an index and a skipped entry
 * would shift all later ones.
 */
#include "ui/DesignFonts.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/FontLibrary.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> names;
    return names;
}

bool& Registered() {
    static bool done = false;
    return done;
}

std::shared_ptr<engine::Font> OpenFace(const std::string& file) {
    namespace fs = std::filesystem;
    // A path containing ".." counts as not found.
    if (file.find("..") != std::string::npos) return nullptr;
    std::error_code ec;
    // Only the file name is used here, while the system lookup keeps the subfolders: "a/b.ttf" is
    // tried as fonts/b.ttf first, then as /usr/share/fonts/a/b.ttf.
    const fs::path own = engine::Resources::Root() / "fonts" / fs::path(file).filename();
    if (fs::is_regular_file(own, ec)) return engine::Font::Open(own);
    const fs::path system = fs::path("/usr/share/fonts") / file;
    if (fs::is_regular_file(system, ec)) return engine::Font::Open(system);
    return nullptr;
}

}  // namespace

void DesignFonts::Register() {
    if (Registered()) return;
    // Set before loading, so a failed load is not repeated or logged again.
    Registered() = true;
    auto& names = List();
    names.clear();
    const auto text = engine::Resources::LoadText("Devices/fonts");
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so ends in
    // the error branch below.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("fonts") || !doc["fonts"].is_array()) {
        engine::Log::Error("Devices/fonts is missing or unreadable: every design font draws as Sans");
        names.push_back("Sans");
        return;
    }
    auto& library = engine::FontLibrary::Instance();
    const engine::FontLibrary::Family* sans = library.Get("Sans");
    std::string missing;
    for (const auto& entry : doc["fonts"]) {
        const std::string name = entry.value("name", "");
        const std::string file = entry.value("file", "");
        auto face = name.empty() ? nullptr : OpenFace(file);
        if (!face) {
            missing += (missing.empty() ? "" : ", ") + (name.empty() ? file : name);
            names.push_back("Sans");
            continue;
        }
        engine::FontLibrary::Family family;
        family.latin = std::move(face);
        if (sans) {
            family.devanagari = sans->devanagari;
            family.han = sans->han;
        }
        library.Register(name, std::move(family));
        names.push_back(name);
    }
    if (!missing.empty()) engine::Log::Warning("Design fonts not found, drawn as Sans: " + missing + " (run scripts/install-deps)");
}

const std::vector<std::string>& DesignFonts::Names() {
    Register();
    return List();
}

const std::string& DesignFonts::Font(int designValue) {
    const auto& names = Names();
    // Static because the function returns a reference, which must outlive the call.
    static const std::string sans = "Sans";
    if (names.empty()) return sans;
    // With three names, -1 gives the first and 7 gives the third.
    if (designValue < 0) designValue = 0;
    if (designValue >= static_cast<int>(names.size())) designValue = static_cast<int>(names.size()) - 1;
    return names[static_cast<std::size_t>(designValue)];
}
