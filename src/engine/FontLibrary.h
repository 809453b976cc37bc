#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Font.h"

namespace engine {

// Font families by name, each a face per script. Built in: "Sans" and "Sans Bold" (Noto Sans for
// Latin, Cyrillic and Greek, Noto Sans Devanagari, WenQuanYi Micro Hei for Chinese). Faces are
// looked for in resources/fonts first, then in the installed Debian font packages.
class FontLibrary {
public:
    struct Family {
        std::shared_ptr<Font> latin;       // also Cyrillic, Greek, digits and punctuation
        std::shared_ptr<Font> devanagari;
        std::shared_ptr<Font> han;
    };

    static FontLibrary& Instance();

    // The named family, or the default "Sans" when unknown; null when no face can be found at all.
    const Family* Get(std::string_view name);
    void Register(std::string name, Family family);
    // The face that draws `codepoint`: the script's own face, else any face of the family that has it.
    // A character no face has is drawn as the own face's empty box and reported: logged once, and
    // kept in MissingGlyphs until taken.
    Font* FaceFor(const Family& family, char32_t codepoint, Script script);
    // Characters asked for that no face of their family draws, in the order first met; the list is emptied.
    std::vector<char32_t> TakeMissingGlyphs();

    // A font file by name: resources/fonts/<name>, then /usr/share/fonts/truetype/*/<name>.
    static std::optional<std::filesystem::path> Locate(std::string_view fileName);

private:
    FontLibrary() = default;
    bool LoadBuiltIn(const std::string& name);
    std::map<std::string, Family, std::less<>> families_;
    std::set<char32_t> reported_;
    std::vector<char32_t> missing_;
};

}  // namespace engine
