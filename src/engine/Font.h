#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Texture.h"
#include "engine/Utf8.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Writing systems we pick faces and shaping rules by. Common covers spaces, digits and punctuation,
// which take the script of the text around them.
enum class Script : std::uint8_t { Common, Latin, Cyrillic, Greek, Devanagari, Han };
Script ScriptOf(char32_t codepoint);
// The OpenType script tag HarfBuzz shapes with ("Latn", "Deva", ...).
const char* ScriptTag(Script script);


// One font face (a .ttf or one face of a .ttc), opened at any pixel size on demand. The file is
// read once and shared by every size. Shaping goes through SDL_ttf's HarfBuzz support.
class Font {
public:
    static std::shared_ptr<Font> Open(const std::filesystem::path& file, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Name() const { return name_; }
    bool Provides(char32_t codepoint);
    int Ascent(int pixelSize);
    int Height(int pixelSize);    // ascent + descent
    int LineSkip(int pixelSize);  // recommended distance between baselines
    // Shaped width of a run of one script, in pixels.
    int Measure(std::string_view utf8, int pixelSize, Script script);
    // White text with coverage in alpha, Height(pixelSize) tall.
    Bitmap Render(std::string_view utf8, int pixelSize, Script script);

private:
    Font() = default;
    TTF_Font* At(int pixelSize, Script script);

    std::string name_;
    std::shared_ptr<std::vector<std::uint8_t>> bytes_;
    int faceIndex_ = 0;
    std::map<int, TTF_Font*> sizes_;
    std::map<char32_t, bool> provides_;
};

}  // namespace engine
