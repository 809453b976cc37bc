/*
 * Finds font files, groups the opened faces into named families and picks the face that draws a
 * given character. Families load on first request and stay in families_. Characters that no face
 * in a family draws are logged and collected until TakeMissingGlyphs hands them over.
 */
#include "engine/FontLibrary.h"

#include <cstdio>

#include <system_error>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace fs = std::filesystem;

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

std::optional<fs::path> FontLibrary::Locate(std::string_view fileName) {
    // Only bare file names pass, so the search stays inside the folders below.
    if (fileName.find("..") != std::string_view::npos || fileName.find('/') != std::string_view::npos) return std::nullopt;
    std::error_code ec;
    // The game's own fonts win over installed ones.
    const fs::path own = Resources::Root() / "fonts" / std::string(fileName);
    if (fs::is_regular_file(own, ec)) return own;
    for (const char* folder : {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy",
                               "/usr/share/fonts/truetype"}) {
        const fs::path p = fs::path(folder) / std::string(fileName);
        if (fs::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

namespace {
// Names are in order of preference; a file that exists but does not open as a font falls through
// to the next.
std::shared_ptr<Font> OpenFirst(std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (auto p = FontLibrary::Locate(n)) {
            if (auto f = Font::Open(*p)) return f;
        }
    }
    return nullptr;
}
}  // namespace

bool FontLibrary::LoadBuiltIn(const std::string& name) {
    Family family;
    if (name == "Sans") {
        family.latin = OpenFirst({"NotoSans-Regular.ttf", "DejaVuSans.ttf"});
        family.devanagari = OpenFirst({"NotoSansDevanagari-Regular.ttf"});
    } else if (name == "Sans Bold") {
        family.latin = OpenFirst({"NotoSans-Bold.ttf", "DejaVuSans-Bold.ttf"});
        family.devanagari = OpenFirst({"NotoSansDevanagari-Bold.ttf", "NotoSansDevanagari-Regular.ttf"});
    } else {
        return false;
    }
    // One Chinese face serves both weights: it is large and has no bold.
    if (auto sans = families_.find(name == "Sans" ? "Sans Bold" : "Sans"); sans != families_.end() && sans->second.han)
        family.han = sans->second.han;
    else
        family.han = OpenFirst({"wqy-microhei.ttc"});
    // Latin is the one face a family must have, as it is the last resort in FaceFor. On failure
    // nothing is stored, so the next request tries again.
    if (!family.latin) {
        Log::Error("No font found for \"" + name + "\": install fonts-noto-core or fonts-dejavu-core");
        return false;
    }
    if (!family.devanagari) Log::Warning("No Devanagari font found: install fonts-noto-core");
    if (!family.han) Log::Warning("No Chinese font found: install fonts-wqy-microhei");
    families_.emplace(name, std::move(family));
    return true;
}

const FontLibrary::Family* FontLibrary::Get(std::string_view name) {
    auto it = families_.find(name);
    if (it != families_.end()) return &it->second;
    if (LoadBuiltIn(std::string(name))) return &families_.find(name)->second;
    // Unknown names fall back to Sans, and the test ends the recursion when Sans itself is
    // missing. The fallback is not stored under the requested name, so a family registered later
    // is found.
    if (name != "Sans") return Get("Sans");
    return nullptr;
}

void FontLibrary::Register(std::string name, Family family) { families_[std::move(name)] = std::move(family); }

// Tries the script's own face first, then Latin, Devanagari and Han in turn. Common characters
// count Latin as their own.
Font* FontLibrary::FaceFor(const Family& family, char32_t c, Script script) {
    Font* own = script == Script::Devanagari ? family.devanagari.get() : script == Script::Han ? family.han.get() : family.latin.get();
    if (own && own->Provides(c)) return own;
    for (Font* f : {family.latin.get(), family.devanagari.get(), family.han.get()})
        if (f && f->Provides(c)) return f;
    // Controls, joiners and selectors draw nothing of their own, so no face needs them.
    const bool invisible = c < 0x20 || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F);
    // The insert succeeds only the first time, so text redrawn every frame logs a missing
    // character once.
    if (!invisible && reported_.insert(c).second) {
        missing_.push_back(c);
        char hex[16];
        std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
        Log::Warning(std::string("No font face draws ") + hex);
    }
    // Returns a face even when it lacks the character; the result is null only if the Latin face
    // is absent too.
    return own ? own : family.latin.get();
}

std::vector<char32_t> FontLibrary::TakeMissingGlyphs() {
    std::vector<char32_t> out;
    out.swap(missing_);
    // Forgetting what was reported lets a character that is still missing be collected again.
    reported_.clear();
    return out;
}

}  // namespace engine
