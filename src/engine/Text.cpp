/*
 * Holds a text with its settings and turns them into textured quads. Setters edit a copy of the
 * settings and pass it to SetSettings, which calls Changed only for a real difference.
 * Measurements and layout are computed when asked for and kept until the text, the settings or the
 * rect's size make them stale. PopulateMesh takes the current layout, renders its bitmap again
 * only for a new layout or scale, and adds one quad per visible piece.
 */
#include "engine/Text.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

// -1 marks a preferred size as unknown, since a measured one is not negative.
void Text::Changed() {
    layoutValid_ = false;
    preferredWidth_ = preferredHeight_ = -1;
    SetVerticesDirty();
}

void Text::SetText(std::string_view text) {
    // Setting the same text again returns here, so a reveal in progress keeps its
    // visibleCharacters.
    if (text == text_) return;
    text_ = std::string(text);
    settings_.visibleCharacters = -1;  // a new text shows whole unless its reveal says otherwise
    Changed();
}

void Text::SetSettings(const TextSettings& settings) {
    if (settings == settings_) return;
    settings_ = settings;
    Changed();
}

void Text::SetFont(std::string name) {
    TextSettings s = settings_;
    s.font = std::move(name);
    SetSettings(s);
}

void Text::SetFontSize(int size) {
    TextSettings s = settings_;
    s.fontSize = std::max(1, size);
    if (s.bestFit && s.fitWidthOnly) {
        // A width-only fit follows the size it is given: the same share of shrinking below it.
        s.maxSize = s.fontSize;
        // Two thirds of the size, but not under 8 unless the size itself is smaller: 30 gives 20,
        // 9 gives 8, 5 gives 5.
        s.minSize = std::max(1, std::min(s.fontSize, std::max(8, s.fontSize * 2 / 3)));
    }
    SetSettings(s);
}

void Text::SetAlignment(TextAnchor alignment) {
    TextSettings s = settings_;
    s.alignment = alignment;
    SetSettings(s);
}

void Text::SetLineSpacing(float spacing) {
    TextSettings s = settings_;
    // Only NaN is replaced; zero and negative spacing pass through.
    s.lineSpacing = std::isnan(spacing) ? 1.0f : spacing;
    SetSettings(s);
}

void Text::SetWrap(bool wrap) {
    TextSettings s = settings_;
    s.wrap = wrap;
    if (wrap && s.fitWidthOnly) {
        // The width-only fit is for one line; wrapped lines keep their size.
        s.bestFit = false;
        s.fitWidthOnly = false;
    }
    SetSettings(s);
}

void Text::SetTruncateVertical(bool truncate) {
    TextSettings s = settings_;
    s.truncateVertical = truncate;
    SetSettings(s);
}

void Text::SetRichText(bool rich) {
    TextSettings s = settings_;
    s.richText = rich;
    SetSettings(s);
}

void Text::SetVisibleCharacters(int count) {
    TextSettings s = settings_;
    // Negative counts all become -1, the value for the whole text, so -1 and -5 are the same
    // setting.
    s.visibleCharacters = count < 0 ? -1 : count;
    SetSettings(s);
}

void Text::SetInlineIcons(bool on) {
    TextSettings s = settings_;
    s.inlineIcons = on;
    SetSettings(s);
}

void Text::SetBestFit(bool on, int minSize, int maxSize) {
    TextSettings s = settings_;
    s.bestFit = on;
    s.fitWidthOnly = false;  // a fit asked for by name takes the whole box
    // Swapped limits collapse to the smaller one: a minimum of 40 with a maximum of 20 gives 20
    // for both. Neither goes below 1.
    s.minSize = std::max(1, std::min(minSize, maxSize));
    s.maxSize = std::max(s.minSize, maxSize);
    SetSettings(s);
}

// Does not switch bestFit on. Call it after SetBestFit, which clears this flag.
void Text::SetFitWidthOnly(bool on) {
    TextSettings s = settings_;
    s.fitWidthOnly = on;
    SetSettings(s);
}

float Text::PreferredWidth() const {
    if (preferredWidth_ < 0) preferredWidth_ = TextLayout::PreferredWidth(text_, settings_);
    return preferredWidth_;
}

float Text::PreferredHeight() const {
    const float width = Transform().GetRect().width;
    // Wrapping makes the height depend on the rect's width, so a resize alone calls for a new
    // measurement; PreferredWidth has no such dependence.
    if (preferredHeight_ < 0 || preferredForWidth_ != width) {
        preferredHeight_ = TextLayout::PreferredHeight(text_, settings_, width);
        preferredForWidth_ = width;
    }
    return preferredHeight_;
}

const TextLayoutResult& Text::CurrentLayout() const {
    const Vector2 size = Transform().GetRect().Size();
    if (!layoutValid_ || !(size == layoutSize_)) {
        layout_ = TextLayout::Layout(text_, settings_, size.x, size.y);
        layoutValid_ = true;
        layoutSize_ = size;
        // Tells PopulateMesh that its rendered bitmap belongs to an older layout.
        ++layoutGeneration_;
    }
    return layout_;
}

void Text::PopulateMesh(Mesh& mesh, float pixelsPerUnit) {
    const Rect r = Transform().GetRect();
    const TextLayoutResult& layout = CurrentLayout();
    if (layout.pieces.empty()) return;
    // The text's own colour is not part of this test: it goes into the quads below, so tinting or
    // fading needs no new bitmap.
    if (renderedGeneration_ != layoutGeneration_ || renderedScale_ != pixelsPerUnit) {
        rendered_ = TextLayout::Render(layout, pixelsPerUnit);
        renderedGeneration_ = layoutGeneration_;
        renderedScale_ = pixelsPerUnit;
        ++renders_;
        // An empty bitmap drops the old texture, so the check further down returns without drawing
        // stale glyphs. Otherwise an existing texture is refilled instead of replaced.
        if (rendered_.bitmap.Empty()) texture_.reset();
        else if (texture_) texture_->SetPixels(std::move(rendered_.bitmap));
        else texture_ = Texture::FromBitmap(std::move(rendered_.bitmap));
        // The pixels have been handed over; the places stay, as later calls use them without
        // rendering again.
        rendered_.bitmap = {};
    }
    if (!texture_) return;
    // Layout runs from the rect's top-left corner, y down; the mesh is local, y up.
    const float left = r.x, top = r.y + r.height;
    // Pieces and places are matched by index, so both lengths bound the loop.
    for (std::size_t i = 0; i < layout.pieces.size() && i < rendered_.places.size(); ++i) {
        const TextPiece& p = layout.pieces[i];
        const auto& place = rendered_.places[i];
        if (place.width <= 0) continue;
        // A piece with its own colour keeps it but still fades with the text: alpha 0.5 in a text
        // of alpha 0.5 gives 0.25.
        Color c = p.colour ? *p.colour : color_;
        if (p.colour) c.a *= color_.a;
        // With top 100, a piece at y 10 and 20 high spans 70 to 90 in the mesh.
        const Vector2 min{left + p.x, top - p.y - place.height};
        const Vector2 max{left + p.x + place.width, top - p.y};
        // v1 goes with the lower corner because the mesh counts upwards and the picture downwards.
        mesh.AddQuad(min, max, c, {place.u0, place.v1}, {place.u1, place.v0});
    }
}

}  // namespace engine
