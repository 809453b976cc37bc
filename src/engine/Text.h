#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Graphic.h"
#include "engine/TextLayout.h"
#include "engine/Texture.h"

namespace engine {

// A label: UTF-8 text in a font family and size, with colour, alignment, line spacing, wrapping,
// vertical truncation, best fit and rich-text colour tags (<color="#RRGGBBAA">...</color> or
// <color=#RRGGBBAA>...</color>, nested; <b>...</b> for the bold face). The layout and the glyph
// picture are kept until the text, its settings, its rect size or the pixel density change, so an
// unchanged label costs no glyph work per frame; colour and alpha changes only recolour the mesh.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string_view text);

    const TextSettings& Settings() const { return settings_; }
    void SetSettings(const TextSettings& settings);
    const std::string& FontName() const { return settings_.font; }
    void SetFont(std::string name);
    int FontSize() const { return settings_.fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return settings_.alignment; }
    void SetAlignment(TextAnchor alignment);
    float LineSpacing() const { return settings_.lineSpacing; }
    void SetLineSpacing(float spacing);
    bool Wrap() const { return settings_.wrap; }
    void SetWrap(bool wrap);  // false: lines overflow horizontally
    bool TruncateVertical() const { return settings_.truncateVertical; }
    void SetTruncateVertical(bool truncate);
    bool RichText() const { return settings_.richText; }
    void SetRichText(bool rich);
    // Currency marks and other registered marks as icons (on by default; typed text turns it off).
    void SetInlineIcons(bool on);
    // Draws only the first `count` characters of the text, laid out as the whole text; -1 all.
    // A new text (SetText) shows whole again.
    int VisibleCharacters() const { return settings_.visibleCharacters; }
    void SetVisibleCharacters(int count);
    bool BestFit() const { return settings_.bestFit; }
    void SetBestFit(bool on, int minSize, int maxSize);
    // Best fit for the width alone (after SetBestFit, which fits the whole box): a one-line label shrinks
    // only when its text is wider than its box; SetFontSize then moves the fit's sizes with it.
    void SetFitWidthOnly(bool on);

    // The width the text needs on one line (no wrapping), and the height it needs wrapped at the
    // current rect width, both at the font size (best fit aside).
    float PreferredWidth() const;
    float PreferredHeight() const;
    // The layout for the current rect (the size best fit chose is in it).
    const TextLayoutResult& CurrentLayout() const;
    // How many times the glyph picture was drawn (a cue for tests and diagnostics).
    int RenderCount() const { return renders_; }

    Texture* MainTexture() const override { return texture_.get(); }
    void PopulateMesh(Mesh& mesh, float pixelsPerUnit) override;

private:
    void Changed();

    std::string text_;
    TextSettings settings_;

    mutable TextLayoutResult layout_;
    mutable bool layoutValid_ = false;
    mutable Vector2 layoutSize_{-1, -1};
    mutable int layoutGeneration_ = 0;
    int renderedGeneration_ = -1;
    mutable float preferredWidth_ = -1;
    mutable float preferredHeight_ = -1;
    mutable float preferredForWidth_ = -1;

    std::shared_ptr<Texture> texture_;
    TextLayout::Rendered rendered_;
    float renderedScale_ = 0;
    int renders_ = 0;
};

}  // namespace engine
