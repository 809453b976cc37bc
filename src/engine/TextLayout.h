#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Font.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// The nine ways a block of text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
    std::string font = "Sans";  // a FontLibrary family
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool wrap = true;              // false: lines run past the right edge
    bool truncateVertical = false; // true: lines that do not fit the height are dropped
    bool richText = true;
    bool inlineIcons = true;       // marks registered with TextLayout::SetInlineIcon draw as icons
    bool bestFit = false;          // the largest size in [minSize, maxSize] that fits the rectangle
    int minSize = 10;
    int maxSize = 40;
    bool fitWidthOnly = false;     // best fit shrinks only for the width (a one-line label taller than its box stays)
    // Only the first this many characters are drawn, the rest laid out but left out (a typewriter
    // keeps its lines where the whole text puts them); -1 draws all.
    int visibleCharacters = -1;

    bool operator==(const TextSettings&) const = default;
};

// A run of text in one face, script and colour on one line. Positions are in layout units from
// the rectangle's top-left corner, y down.
struct TextPiece {
    std::string text;
    Font* font = nullptr;
    Script script = Script::Latin;
    std::optional<Color> colour;  // from a colour tag; none = the label's own colour
    float x = 0, y = 0, width = 0, height = 0;
    int icon = 0;                 // an inline icon (its mark's number from SetInlineIcon) instead of text
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    int fontSize = 0;     // the size used (best fit picks it)
    int lineCount = 0;
    float width = 0;      // widest line
    float height = 0;     // all lines
    bool fits = true;     // every line inside the rectangle
};

// Shapes, wraps and places text. Word widths are cached, so laying out the same words again
// (a best-fit search, a label moved to a new width) costs no shaping.
class TextLayout {
public:
    // Lays out in a rectangle of `width` x `height` layout units.
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings, float width, float height);
    // The width the text needs without wrapping, and the height it needs wrapped at `width`.
    static float PreferredWidth(std::string_view text, const TextSettings& settings);
    static float PreferredHeight(std::string_view text, const TextSettings& settings, float width);
    // The text with its rich-text tags removed.
    static std::string StripTags(std::string_view text);

    // The pieces drawn at `scale` pixels per unit, stacked into one white coverage picture.
    struct Rendered {
        Bitmap bitmap;
        struct Place {
            float u0, v0, u1, v1;  // in the bitmap, 0..1
            float width, height;   // of the piece picture, in layout units
        };
        std::vector<Place> places;  // one per piece
    };
    static Rendered Render(const TextLayoutResult& layout, float scale);

    static void ClearCache();

    // Inline icons: `mark` (one character) is drawn as the picture at `resourcePath`
    // (a white PNG, tinted with the text's colour like a glyph), as tall as the font's capitals and
    // sitting on the baseline. An empty path removes the mark. A picture that cannot be loaded
    // leaves the character as it is.
    static void SetInlineIcon(char32_t mark, std::string resourcePath);
};

}  // namespace engine
