#include "engine/FontLibrary.h"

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
    if (fileName.find("..") != std::string_view::npos || fileName.find('/') != std::string_view::npos) return std::nullopt;
    std::error_code ec;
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
    if (name != "Sans") return Get("Sans");
    return nullptr;
}

void FontLibrary::Register(std::string name, Family family) { families_[std::move(name)] = std::move(family); }

Font* FontLibrary::FaceFor(const Family& family, char32_t c, Script script) {
    Font* own = script == Script::Devanagari ? family.devanagari.get() : script == Script::Han ? family.han.get() : family.latin.get();
    if (own && own->Provides(c)) return own;
    for (Font* f : {family.latin.get(), family.devanagari.get(), family.han.get()})
        if (f && f->Provides(c)) return f;
    return own ? own : family.latin.get();
}

}  // namespace engine
