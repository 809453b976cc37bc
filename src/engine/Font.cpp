/*
 * Classifies characters by script and wraps a font file that is measured and drawn through
 * SDL_ttf. A Font keeps the file's bytes in memory and opens a TTF_Font the first time a pixel
 * size is asked for, then reuses it. Metrics, measuring and rendering all obtain their handle from
 * At, which also sets the script for shaping.
 */
#include "engine/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <string>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace engine {

Script ScriptOf(char32_t c) {
    if (c < 0x80) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        return letter ? Script::Latin : Script::Common;
    }
    // The multiplication and division signs sit among the accented Latin letters but belong to no
    // script.
    if (c >= 0x00C0 && c <= 0x024F) return c == 0xD7 || c == 0xF7 ? Script::Common : Script::Latin;
    if (c >= 0x0370 && c <= 0x03FF) return Script::Greek;
    if (c >= 0x0400 && c <= 0x052F) return Script::Cyrillic;
    if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF)) return Script::Devanagari;
    // Kana, CJK punctuation and full-width forms count as Han too, so they are looked up in the
    // same face as the ideographs around them.
    if ((c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
        (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
        (c >= 0x20000 && c <= 0x2FA1F))
        return Script::Han;
    if (c >= 0x1E00 && c <= 0x1EFF) return Script::Latin;
    // Unlisted characters are treated like punctuation.
    return Script::Common;
}

const char* ScriptTag(Script s) {
    switch (s) {
        case Script::Cyrillic: return "Cyrl";
        case Script::Greek: return "Grek";
        case Script::Devanagari: return "Deva";
        case Script::Han: return "Hani";
        case Script::Latin:
        case Script::Common: break;
    }
    return "Latn";
}


namespace {
bool EnsureTtf() {
    // Runs once per process; a failure is logged once and not retried.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("Fonts unavailable: ") + TTF_GetError());
        return false;
    }();
    return ok;
}
}  // namespace

std::shared_ptr<Font> Font::Open(const std::filesystem::path& file, int faceIndex) {
    if (!EnsureTtf()) return nullptr;
    auto bytes = FileSystem::ReadBytes(file);
    if (!bytes || bytes->empty()) {
        Log::Warning("Font file missing or unreadable: " + file.string());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->name_ = file.filename().string();
    font->bytes_ = std::make_shared<std::vector<std::uint8_t>>(std::move(*bytes));
    font->faceIndex_ = faceIndex;
    // A trial open proves the bytes are a usable font. The handle stays in the cache, where
    // Provides uses it again.
    if (!font->At(16, Script::Latin)) {
        Log::Warning("Not a font we can read: " + file.string());
        return nullptr;
    }
    return font;
}

Font::~Font() {
    // The handles read from bytes_, so they are closed here, before the members are destroyed.
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
}

TTF_Font* Font::At(int pixelSize, Script script) {
    // Clamped before the lookup, so 0 shares the entry for 1 and 5000 the one for 1000.
    if (pixelSize < 1) pixelSize = 1;
    if (pixelSize > 1000) pixelSize = 1000;
    TTF_Font* f = nullptr;
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) {
        f = it->second;
    } else {
        // Nothing is copied: bytes_ must stay unchanged for as long as a handle made from it is
        // open.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes_->data(), static_cast<int>(bytes_->size()));
        // The 1 hands the stream to SDL_ttf, which closes it, also when opening fails.
        f = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex_) : nullptr;
        if (!f) return nullptr;
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
        sizes_.emplace(pixelSize, f);
    }
    // Set on every call because one handle serves all scripts at its size and would keep the
    // previous caller's tag.
    TTF_SetFontScriptName(f, ScriptTag(script));
    return f;
}

bool Font::Provides(char32_t c) {
    auto it = provides_.find(c);
    if (it != provides_.end()) return it->second;
    // Which characters a face covers does not depend on size, so one size answers for all. Misses
    // are cached as well.
    TTF_Font* f = At(16, Script::Latin);
    const bool has = f && TTF_GlyphIsProvided32(f, c) != 0;
    provides_.emplace(c, has);
    return has;
}

int Font::Ascent(int px) {
    TTF_Font* f = At(px, Script::Latin);
    // Without a handle the pixel size stands in, which keeps line layout from collapsing to zero.
    return f ? TTF_FontAscent(f) : px;
}

int Font::Height(int px) {
    TTF_Font* f = At(px, Script::Latin);
    return f ? TTF_FontHeight(f) : px;
}

int Font::LineSkip(int px) {
    TTF_Font* f = At(px, Script::Latin);
    return f ? TTF_FontLineSkip(f) : px;
}

int Font::Measure(std::string_view utf8, int px, Script script) {
    if (utf8.empty()) return 0;
    TTF_Font* f = At(px, script);
    if (!f) return 0;
    int w = 0, h = 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    const std::string text(utf8);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

Bitmap Font::Render(std::string_view utf8, int px, Script script) {
    Bitmap out;
    if (utf8.empty()) return out;
    TTF_Font* f = At(px, script);
    if (!f) return out;
    const std::string text(utf8);
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return out;
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba) {
        out.width = rgba->w;
        out.height = rgba->h;
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        SDL_LockSurface(rgba);
        // Copied row by row, since a surface row may be padded: at width 5 the bitmap takes 20
        // bytes per row while the pitch may be larger.
        for (int y = 0; y < out.height; ++y)
            std::memcpy(&out.rgba[static_cast<std::size_t>(y) * out.width * 4],
                        static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                        static_cast<std::size_t>(out.width) * 4);
        SDL_UnlockSurface(rgba);
        // A conversion makes a second surface; when none was needed both pointers are the same and
        // must be freed once.
        if (rgba != s) SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace engine
