/*
 * Checks how text is cut into pieces, placed, wrapped, measured and drawn. Layout turns a string,
 * its settings and a box into pieces that carry a face, an optional colour or an icon, and Render
 * packs those pieces into one bitmap. Many tests stop at the layout and compare pieces; two go on
 * through a Text component on a canvas, where a world step has to come before the draw. The font
 * library, the world and the layout space are shared state, so tests that depend on what they hold
 * clear them first.
 */
#include <gtest/gtest.h>

#include "engine/Canvas.h"
#include "engine/CanvasRenderer.h"
#include "engine/FontLibrary.h"
#include "engine/GameObject.h"
#include "engine/NullRenderer.h"
#include "engine/SdlRenderer.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/World.h"

using namespace engine;

namespace {

TextSettings Sized(int size) {
    TextSettings s;
    s.fontSize = size;
    return s;
}

std::vector<std::string> Lines(const TextLayoutResult& r) {
    // Pieces on one line share a top; rebuild the lines' text to check where wrapping fell.
    std::vector<std::string> lines;
    // Far above any real line, so the first piece always opens a line and lines.back() is valid
    // from then on.
    float lastY = -1e9f;
    for (const auto& p : r.pieces) {
        if (std::abs(p.y - lastY) > 1.0f) lines.emplace_back();
        lastY = p.y;
        // The bar shows where one line was cut into several pieces. Text in one face and one
        // colour should give none, which the wrapping test relies on when it joins the lines
        // again.
        if (!lines.back().empty()) lines.back() += "|";
        lines.back() += p.text;
    }
    return lines;
}

TEST(TextLayoutTest, EachScriptTakesItsFaceAndACharacterNoFaceHasIsReported) {
    auto& lib = FontLibrary::Instance();
    const auto* family = lib.Get("Sans");
    ASSERT_NE(family, nullptr);
    ASSERT_TRUE(family->devanagari && family->han) << "fonts-noto-core and fonts-wqy-microhei are needed";
    // Taking the list also empties it, so characters missed by earlier tests do not count here.
    lib.TakeMissingGlyphs();
    // Gives the face of the first piece only, or null when the text gave no piece. That is enough
    // here because each sample starts in the script it stands for.
    auto faceOf = [&](const char* text) {
        const auto r = TextLayout::Layout(text, Sized(20), 1000, 100);
        return r.pieces.empty() ? nullptr : r.pieces[0].font;
    };
    EXPECT_EQ(faceOf("Größe"), family->latin.get());
    EXPECT_EQ(faceOf("Привет"), family->latin.get());
    EXPECT_EQ(faceOf("हिन्दी"), family->devanagari.get());
    EXPECT_EQ(faceOf("中文 (简体)"), family->han.get());
    EXPECT_TRUE(lib.TakeMissingGlyphs().empty());

    TextLayout::Layout("a\U0010FFFDb \U0010FFFD", Sized(20), 1000, 100);  // a private-use character no face draws
    const auto missing = lib.TakeMissingGlyphs();
    ASSERT_EQ(missing.size(), 1u);  // once, however often it appears
    EXPECT_EQ(missing[0], U'\U0010FFFD');
    TextLayout::Layout("\u200Dx\uFE0F", Sized(20), 1000, 100);  // joiners and selectors draw nothing themselves
    EXPECT_TRUE(lib.TakeMissingGlyphs().empty());
}

TEST(TextLayoutTest, WrapsAtWordsWithinTheWidthAndMeasuresPreferredSizes) {
    ASSERT_NE(FontLibrary::Instance().Get("Sans"), nullptr) << "fonts-noto-core or fonts-dejavu-core is needed";
    const std::string text = "Release the new phone before the rivals do";
    const TextSettings s = Sized(20);
    const float oneLine = TextLayout::PreferredWidth(text, s);
    // The text must be wider than the 200 used below, otherwise nothing would have to wrap and the
    // checks would prove little.
    ASSERT_GT(oneLine, 200.0f);

    const auto r = TextLayout::Layout(text, s, 200, 500);
    EXPECT_GE(r.lineCount, 2);
    EXPECT_LE(r.width, 200.0f);
    EXPECT_TRUE(r.fits);
    for (const auto& line : Lines(r)) EXPECT_NE(line.front(), ' ') << "wrapped lines start at a word";
    std::string joined;
    // The space at which a line was broken belongs to neither line, so one space is put back
    // between lines to get the original text.
    for (const auto& line : Lines(r)) joined += (joined.empty() ? "" : " ") + line;
    EXPECT_EQ(joined, text) << "no word lost or split";

    // Preferred height is the wrapped block; explicit line breaks always break.
    EXPECT_FLOAT_EQ(TextLayout::PreferredHeight(text, s, 200), r.height);
    const auto two = TextLayout::Layout("a\nb", s, 1000, 100);
    EXPECT_EQ(two.lineCount, 2);
    // The lambda changes a copy, so only this layout has double spacing. The factor is 1.9 and not
    // 2 to leave room for rounding.
    EXPECT_GT(TextLayout::Layout("a\nb", [&] { auto t = s; t.lineSpacing = 2; return t; }(), 1000, 100).height, two.height * 1.9f);

    // Without wrapping the text runs past the edge, and does not fit.
    TextSettings nowrap = s;
    nowrap.wrap = false;
    const auto over = TextLayout::Layout(text, nowrap, 200, 500);
    EXPECT_EQ(over.lineCount, 1);
    EXPECT_FALSE(over.fits);

    // Vertical truncation drops the lines that do not fit.
    TextSettings truncate = s;
    truncate.truncateVertical = true;
    // The box is one average line plus 1 high: with two lines of 24 each it would be 25, enough
    // for the first line but not for the second.
    const auto cut = TextLayout::Layout(text, truncate, 200, r.height / r.lineCount + 1);
    EXPECT_EQ(cut.lineCount, 1);
}

// Best fit searches between minSize and maxSize, both included. The test looks at the chosen size
// from both sides: it fits, and the next size up does not.
TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s = Sized(14);
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 60;
    const std::string text = "Quarterly report";
    const auto small = TextLayout::Layout(text, s, 150, 40);
    const auto large = TextLayout::Layout(text, s, 600, 120);
    EXPECT_TRUE(small.fits);
    EXPECT_TRUE(large.fits);
    EXPECT_GT(large.fontSize, small.fontSize);
    EXPECT_LE(large.fontSize, 60);
    // One size larger would not have fitted.
    TextSettings next = s;
    // Best fit has to be off here, or the layout would shrink the text again and report that it
    // fits.
    next.bestFit = false;
    next.fontSize = small.fontSize + 1;
    EXPECT_FALSE(TextLayout::Layout(text, next, 150, 40).fits);
    // Nothing fits: the minimum size is used.
    EXPECT_EQ(TextLayout::Layout(text, s, 5, 5).fontSize, 8);
}

TEST(TextLayoutTest, RichTextColoursNestAndMalformedTagsStayText) {
    const TextSettings s = Sized(18);
    const auto r = TextLayout::Layout("Sales <color=\"#FF0000FF\">down <color=#00FF0080>12%</color> now</color> ok", s, 2000, 100);
    // The pieces are "Sales ", "down ", "12%", " now" and " ok": each colour change starts a new
    // one. The outer tag has its colour in quotes and the inner one has not, and both forms are
    // read.
    ASSERT_EQ(r.pieces.size(), 5u);
    EXPECT_FALSE(r.pieces[0].colour.has_value());
    ASSERT_TRUE(r.pieces[1].colour.has_value());
    EXPECT_EQ(*r.pieces[1].colour, Color(1, 0, 0, 1));
    ASSERT_TRUE(r.pieces[2].colour.has_value());
    EXPECT_EQ(r.pieces[2].text, "12%");
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(r.pieces[2].colour->a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(*r.pieces[3].colour, Color(1, 0, 0, 1)) << "the outer colour returns after the inner tag closes";
    EXPECT_FALSE(r.pieces[4].colour.has_value());
    EXPECT_EQ(TextLayout::StripTags("<color=#FFFFFFFF>a</color>b"), "ab");
    // A tag counts only if its colour can be read, and a closing tag only if one is open. Anything
    // else is left in the text as typed.
    EXPECT_EQ(TextLayout::StripTags("<color=#nothex>a</color>"), "<color=#nothex>a</color>");
    EXPECT_EQ(TextLayout::StripTags("a < b </color>"), "a < b </color>");

    TextSettings plain = s;
    plain.richText = false;
    EXPECT_EQ(TextLayout::Layout("<color=#FF0000FF>x</color>", plain, 2000, 100).pieces.at(0).text, "<color=#FF0000FF>x</color>");
}

TEST(TextLayoutTest, EachScriptGetsItsOwnFace) {
    const auto* family = FontLibrary::Instance().Get("Sans");
    ASSERT_NE(family, nullptr);
    ASSERT_TRUE(family->devanagari && family->han) << "fonts-noto-core and fonts-wqy-microhei are needed";
    const auto r = TextLayout::Layout("Phone फ़ोन 手机", Sized(20), 2000, 100);
    // Three words give three pieces, so the spaces between them join a neighbour and do not become
    // pieces of their own.
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[0].font, family->latin.get());
    EXPECT_EQ(r.pieces[1].font, family->devanagari.get());
    EXPECT_EQ(r.pieces[2].font, family->han.get());
    // Chinese wraps between characters, without spaces.
    const auto cjk = TextLayout::Layout("手机公司手机公司手机公司", Sized(20), 70, 500);
    EXPECT_GE(cjk.lineCount, 3);
}

TEST(TextLayoutTest, LongTextsStayInsideATextureGpusAccept) {
    std::string text;
    for (int i = 0; i < 400; ++i) text += "Line " + std::to_string(i) + "\n";
    // Stacked in one column, 400 lines of size 20 would take some 8000 rows, about twice the
    // allowed 4096, so Render has to place pieces side by side as well.
    const auto layout = TextLayout::Layout(text, Sized(20), 400, 100000);
    // At least 400 and not exactly 400, because the line break at the end of the text may open one
    // more, empty line.
    ASSERT_GE(layout.lineCount, 400);
    const auto r = TextLayout::Render(layout, 1.0f);
    EXPECT_LE(r.bitmap.height, 4096);
    ASSERT_EQ(r.places.size(), layout.pieces.size());
    // Every piece keeps a picture of its own size somewhere in the texture.
    for (const auto& p : r.places) {
        // Texture coordinates run from 0 to 1, so multiplying by the bitmap's size gives pixels
        // again. At scale 1 these must equal the piece's own size.
        EXPECT_NEAR((p.u1 - p.u0) * r.bitmap.width, p.width, 0.01f);
        EXPECT_NEAR((p.v1 - p.v0) * r.bitmap.height, p.height, 0.01f);
        EXPECT_LE(p.u1, 1.0f);
    }
}

TEST(TextLayoutTest, AnUnchangedLabelDoesNoGlyphWork) {
    World::Instance().Reset();
    LayoutSpace::Reset();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->Transform().Stretch();
    GameObject* o = GameObject::Create("Label", canvas);
    o->Transform().SetSizeDelta({300, 60});
    auto* text = o->AddComponent<Text>();
    text->SetText("Balance: 15,000,000$");
    NullRenderer renderer;
    // The step lets the label lay itself out and the draw then uses the result, so the order
    // matters.
    auto frame = [&] {
        World::Instance().Step(1.0f / 60.0f);
        CanvasRenderer::Instance().Draw(renderer);
    };
    frame();
    frame();
    // The second frame found nothing changed and kept the glyphs of the first.
    EXPECT_EQ(text->RenderCount(), 1);
    text->SetColor({1, 0, 0, 0.5f});
    o->Transform().SetAnchoredPosition({40, 40});
    frame();
    EXPECT_EQ(text->RenderCount(), 1) << "moving and recolouring reuse the glyphs";
    ASSERT_FALSE(renderer.Frame().empty());
    // The colour travels in the vertices and not in the glyph picture, which is why a new colour
    // needs no new glyphs. An alpha of 0.5 is 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(renderer.Frame().back().vertices.at(0).r, 255);
    EXPECT_EQ(renderer.Frame().back().vertices.at(0).a, 128);
    text->SetText("Balance: 14,000,000$");
    frame();
    EXPECT_EQ(text->RenderCount(), 2);
    // Narrower than the text's preferred width, as the last check confirms, so the old line breaks
    // cannot be kept.
    o->Transform().SetSizeDelta({100, 60});
    frame();
    EXPECT_EQ(text->RenderCount(), 3) << "a new width lays out and draws again";
    EXPECT_GT(text->PreferredWidth(), 100.0f);
    World::Instance().Reset();
}

}  // namespace

// Currency marks drawn as icons: "^" a gem, "`" a research point, each a square on the baseline
// that stays with its number, coloured like the text around it, and drawn in the label's colour.
TEST(TextLayoutTest, MarksBecomeIconsTintedWithTheirText) {
    TextLayout::SetInlineIcon(U'^', "sprites/icons/text-gem");
    TextLayout::SetInlineIcon(U'`', "sprites/icons/text-research");
    const TextSettings s = Sized(20);
    const auto r = TextLayout::Layout("25^ / <color=#FF0000FF>40`</color>", s, 2000, 100);
    std::vector<const TextPiece*> icons;
    for (const auto& p : r.pieces)
        if (p.icon) icons.push_back(&p);
    ASSERT_EQ(icons.size(), 2u);
    // Each mark has its own icon; zero in this field means that the piece is ordinary text.
    EXPECT_NE(icons[0]->icon, icons[1]->icon);
    EXPECT_FALSE(icons[0]->colour.has_value()) << "the label's own colour";
    ASSERT_TRUE(icons[1]->colour.has_value()) << "inside a colour tag, the tag's colour";
    EXPECT_EQ(*icons[1]->colour, Color(1, 0, 0, 1));
    for (const TextPiece* icon : icons) {
        EXPECT_NEAR(icon->width, icon->height, 0.01f);
        EXPECT_GT(icon->height, 10.0f);
        EXPECT_LT(icon->height, 20.0f) << "about the height of capitals, not of the whole line";
    }
    EXPECT_EQ(TextLayout::StripTags("25^"), "25^") << "the text itself keeps its mark";

    // A mark never starts a line on its own: "25^" wraps as one word.
    const float width = TextLayout::PreferredWidth("1234 25^", s);
    // Two units less than the whole text needs. If the mark could break off, it alone would move
    // down; instead "25" goes with it, leaving "1234" on the first line, and the three pieces are
    // number, number, icon.
    const auto wrapped = TextLayout::Layout("1234 25^", s, width - 2, 100);
    ASSERT_EQ(wrapped.lineCount, 2);
    ASSERT_EQ(wrapped.pieces.size(), 3u);
    EXPECT_EQ(wrapped.pieces[1].text, "25");
    EXPECT_GT(wrapped.pieces[1].y, wrapped.pieces[0].y + 10) << "the number moved to the second line";
    EXPECT_GT(wrapped.pieces[2].y, wrapped.pieces[0].y + 10) << "and its mark with it";
    // The icon starts where its number ends, with 0.01 allowed for rounding.
    EXPECT_GT(wrapped.pieces[2].x, wrapped.pieces[1].x + wrapped.pieces[1].width - 0.01f);

    TextSettings plain = s;
    plain.richText = false;
    EXPECT_EQ(TextLayout::Layout("25^", plain, 2000, 100).pieces.back().icon != 0, true) << "plain text has its icons too";
    plain.inlineIcons = false;
    for (const auto& p : TextLayout::Layout("25^", plain, 2000, 100).pieces) EXPECT_EQ(p.icon, 0) << "typed text shows its characters";

    // Drawn: the gem's middle shows the label's colour.
    World::Instance().Reset();
    LayoutSpace::Reset();
    auto renderer = SdlRenderer::CreateOffscreen(1600, 900);
    LayoutSpace::SetWindowSize(1600, 900);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->Transform().Stretch();
    GameObject* label = GameObject::Create("Label", canvas);
    // Anchor, pivot and position all put the label's corner at the top left of the canvas, and the
    // window is as large as the offscreen picture. A piece's place in the layout can therefore be
    // used below as a pixel position.
    label->Transform().SetAnchors({0, 1}, {0, 1});
    label->Transform().SetPivot({0, 1});
    label->Transform().SetAnchoredPosition({0, 0});
    label->Transform().SetSizeDelta({400, 100});
    auto* text = label->AddComponent<Text>();
    text->SetFontSize(60);
    text->SetColor({0, 1, 0, 1});
    text->SetText("^");
    World::Instance().Step(1.0f / 60);
    CanvasRenderer::Instance().Invalidate();
    CanvasRenderer::Instance().Draw(*renderer);
    // This refers into the label's own layout, so it must be used before the world is reset.
    const TextPiece& gem = text->CurrentLayout().pieces.at(0);
    ASSERT_NE(gem.icon, 0);
    auto pixels = renderer->ReadPixels();
    // A point inside the gem's lower body, away from the facet gaps.
    const std::uint32_t p = pixels->At(static_cast<int>(gem.x + gem.width * 0.38f), static_cast<int>(gem.y + gem.height * 0.62f));
    // Pixels read as red, green, blue, alpha from the highest byte down, so this is opaque green,
    // the label's colour.
    EXPECT_EQ(p, 0x00FF00FFu);
    World::Instance().Reset();
    LayoutSpace::Reset();
    TextLayout::SetInlineIcon(U'^', "");
    TextLayout::SetInlineIcon(U'`', "");
}
