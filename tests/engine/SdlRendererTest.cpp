/*
 * Draws with the renderer into memory and checks the pixels that come out, so the expected values
 * are exact colours except where blending or smoothing allows a small range. Pixels are compared
 * as 32-bit numbers with red in the top byte and alpha in the lowest. The tests cover the path
 * from bitmap to texture to frame to PNG and back, the stretching of pictures, panels made of nine
 * quads, and the refusal of bad input. One test also carries a texture from a destroyed renderer
 * to a new one.
 */
#include <gtest/gtest.h>

#include "engine/FileSystem.h"
#include "engine/Png.h"
#include "engine/SdlRenderer.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

constexpr std::uint32_t kBlue = 0x0000FFFF, kRed = 0xFF0000FF, kGreen = 0x00FF00FF, kYellow = 0xFFFF00FF;

TEST(SdlRendererTest, SoftwareRendererDrawsMeshesClipsTargetsAndScreenshots) {
    // The software renderer on a memory surface needs no display.
    auto r = SdlRenderer::CreateOffscreen(64, 48);
    ASSERT_TRUE(r);
    r->Clear({0, 0, 255, 255});
    r->FillRect(10, 10, 20, 10, {255, 0, 0, 255});

    // A 2 x 2 texture drawn 8 x 8 without smoothing: four solid quarters.
    Bitmap checker;
    checker.width = checker.height = 2;
    // Rows run from the top: red, green, then green, red. At 8 x 8 each texel covers 4 x 4 pixels,
    // so (41, 1) is red while (46, 1) and (41, 6) are green.
    checker.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 255, 0, 0, 255};
    auto tex = Texture::FromBitmap(checker, Texture::Filter::Nearest);
    r->DrawTexture(*tex, 40, 0, 8, 8);

    // A green rect half outside the clip.
    r->SetClip(PixelRect{0, 30, 32, 18});
    // The rect spans x 20 to 49 but the clip ends after x 31, so (25, 35) turns green and (40, 35)
    // keeps the background.
    r->FillRect(20, 30, 30, 10, {0, 255, 0, 255});
    r->SetClip(std::nullopt);

    // Draw into a target, then the target onto the screen.
    auto target = Texture::RenderTarget(8, 8);
    // While a target is set, size queries and drawing refer to it, hence the width of 8. Passing
    // null returns to the screen, which has to happen before the target can be drawn there as a
    // picture.
    ASSERT_TRUE(r->SetTarget(target.get()));
    EXPECT_EQ(r->Width(), 8);
    r->Clear({0, 0, 0, 0});
    r->FillRect(0, 0, 8, 8, {255, 255, 0, 255});
    ASSERT_TRUE(r->SetTarget(nullptr));
    r->DrawTexture(*target, 50, 40, 8, 8);

    // Half-transparent white over blue blends.
    r->FillRect(0, 0, 4, 4, {255, 255, 255, 128});

    auto px = r->ReadPixels();
    ASSERT_TRUE(px);
    struct Probe {
        int x, y;
        std::uint32_t colour;
        const char* what;
    };
    for (const Probe& p : {Probe{5, 5, kBlue, "background"}, Probe{15, 15, kRed, "filled rect"}, Probe{30, 15, kBlue, "rect's right edge is exclusive"},
                           Probe{41, 1, kRed, "texture top-left"}, Probe{46, 1, kGreen, "texture top-right"}, Probe{41, 6, kGreen, "texture bottom-left"},
                           Probe{25, 35, kGreen, "inside the clip"}, Probe{40, 35, kBlue, "clipped away"}, Probe{53, 43, kYellow, "render target"}})
        EXPECT_EQ(px->At(p.x, p.y), p.colour) << p.what << " at " << p.x << "," << p.y;
    // White at alpha 128 over blue gives red 255 * 128 / 255 = 128, with a tolerance of 2 for
    // rounding. The lowest byte is alpha, which must stay opaque.
    const std::uint32_t blend = px->At(1, 1);
    EXPECT_NEAR(static_cast<int>(blend >> 24), 128, 2) << "alpha blending";
    EXPECT_EQ(blend & 0xFF, 0xFFu);

    TempFolder tmp;
    ASSERT_TRUE(r->SaveScreenshot(tmp.path() / "frame.png"));
    auto bytes = FileSystem::ReadBytes(tmp.path() / "frame.png");
    ASSERT_TRUE(bytes);
    auto decoded = Png::Decode(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 64);
    // Compares the decoded file with the earlier ReadPixels, so nothing may be drawn between the
    // two.
    EXPECT_EQ(decoded->rgba, px->rgba) << "PNG keeps every pixel";
}

TEST(SdlRendererTest, StretchedPicturesStaySmoothAndOneColourStretchesStayExact) {
    auto r = SdlRenderer::CreateOffscreen(32, 8);
    r->Clear({0, 0, 0, 255});
    Bitmap edge;  // the edge of a sliced panel: one colour along the stretch
    edge.width = 2;
    edge.height = 1;
    edge.rgba = {200, 10, 20, 255, 200, 10, 20, 255};
    Bitmap ramp = edge;  // black to white: must blend when stretched
    ramp.rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    auto edgeTexture = Texture::FromBitmap(edge), rampTexture = Texture::FromBitmap(ramp);
    r->DrawTexture(*edgeTexture, 0, 0, 32, 2);
    r->DrawTexture(*rampTexture, 0, 4, 32, 2);
    auto px = r->ReadPixels();
    // Both source texels are the same colour, so any mix of them must give exactly 200, 10, 20,
    // which is C8, 0A, 14 in hex.
    EXPECT_EQ(px->At(16, 1), 0xC80A14FFu);
    EXPECT_EQ(px->At(0, 0), 0xC80A14FFu);
    const int mid = static_cast<int>(px->At(16, 5) >> 24);
    // Picking the nearest texel would give 0 or 255 here; only a blend of the two lands between 60
    // and 200.
    EXPECT_GT(mid, 60);
    EXPECT_LT(mid, 200) << "a real picture keeps smooth scaling";
}

// A sliced panel arrives as nine quads of one picture; however it is drawn, the corners keep their
// own pixels, the edges and middle stretch, and the tint and alpha apply to the whole.
TEST(SdlRendererTest, SlicedPanelsDrawTheirPiecesTintedAndBlended) {
    auto r = SdlRenderer::CreateOffscreen(64, 32);
    r->Clear({0, 0, 0, 255});
    Bitmap cells;  // corners red, edges green, middle blue
    cells.width = cells.height = 3;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Counts on how many axes the cell is in the middle: 0 for a corner, 1 for an edge, 2
            // for the centre.
            const int kind = (x == 1) + (y == 1);
            cells.rgba.insert(cells.rgba.end(), {std::uint8_t(kind == 0 ? 255 : 0), std::uint8_t(kind == 1 ? 255 : 0), std::uint8_t(kind == 2 ? 255 : 0), 255});
        }
    auto tex = Texture::FromBitmap(cells);
    auto panel = [&](float left, Rgba8 tint) {
        std::vector<Vertex> v;
        std::vector<int> idx;
        // The outer strips are 4 units wide and the middle 22, while each takes a third of the
        // picture. Corners therefore keep their size on screen and only the middle strips stretch.
        const float xs[4] = {left, left + 4, left + 26, left + 30}, ys[4] = {0, 4, 26, 30}, uv[4] = {0, 1 / 3.0f, 2 / 3.0f, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                // Index of this quad's first vertex. Quads share no vertices, so the mesh has 9 *
                // 4 = 36 vertices and 9 * 6 = 54 indices.
                const int b = static_cast<int>(v.size());
                v.push_back({xs[i], ys[j], tint.r, tint.g, tint.b, tint.a, uv[i], uv[j]});
                v.push_back({xs[i + 1], ys[j], tint.r, tint.g, tint.b, tint.a, uv[i + 1], uv[j]});
                v.push_back({xs[i + 1], ys[j + 1], tint.r, tint.g, tint.b, tint.a, uv[i + 1], uv[j + 1]});
                v.push_back({xs[i], ys[j + 1], tint.r, tint.g, tint.b, tint.a, uv[i], uv[j + 1]});
                idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            }
        r->DrawMesh(v, idx, tex.get());
    };
    panel(0, {255, 255, 255, 255});
    panel(32, {255, 255, 255, 128});
    auto px = r->ReadPixels();
    // The comparisons are exact, so colour bleeding in from a neighbouring cell would fail them.
    EXPECT_EQ(px->At(1, 1), 0xFF0000FFu) << "corner";
    EXPECT_EQ(px->At(28, 28), 0xFF0000FFu) << "far corner";
    EXPECT_EQ(px->At(15, 1), 0x00FF00FFu) << "stretched edge";
    EXPECT_EQ(px->At(15, 15), 0x0000FFFFu) << "stretched middle";
    // x 47 is 15 units into the second panel, in its blue centre. Shifting by 8 picks out the blue
    // byte.
    EXPECT_NEAR(static_cast<int>((px->At(47, 15) >> 8) & 0xFF), 128, 2) << "half-transparent panel over black";
    // The first panel ends at x 30 and the second starts at 32, so this column must still hold the
    // clear colour.
    EXPECT_EQ(px->At(31, 15), 0x000000FFu) << "nothing outside the panel";
}

TEST(SdlRendererTest, BadPicturesAndTargetsAreRefusedNotCrashed) {
    // Opens with the first four bytes of the PNG signature and then breaks off, so a check of
    // those bytes alone would let it through.
    const std::vector<std::uint8_t> junk{0x89, 'P', 'N', 'G', 1, 2, 3};
    EXPECT_FALSE(Png::Decode(junk));
    EXPECT_FALSE(Png::Decode({}));
    EXPECT_EQ(Texture::FromImageBytes(junk), nullptr);
    EXPECT_EQ(Texture::RenderTarget(0, 10), nullptr);
    EXPECT_FALSE(Png::Encode(Bitmap{}));

    auto r = SdlRenderer::CreateOffscreen(8, 8);
    Bitmap b;
    b.width = b.height = 1;
    b.rgba = {10, 20, 30, 255};
    auto plain = Texture::FromBitmap(b);
    EXPECT_FALSE(r->SetTarget(plain.get())) << "only render targets take drawing";
    // A texture outliving its renderer, and a renderer outliving its textures, both stay safe.
    r->DrawTexture(*plain, 0, 0, 1, 1);
    // The texture was drawn once already, so it has something in this renderer to let go of; its
    // handle must be null afterwards. It has to keep its own pixels for the second renderer to
    // show 10, 20, 30.
    r.reset();
    EXPECT_EQ(plain->NativeHandle(), nullptr);
    auto r2 = SdlRenderer::CreateOffscreen(8, 8);
    r2->DrawTexture(*plain, 0, 0, 8, 8);
    EXPECT_EQ(r2->ReadPixels()->At(4, 4), 0x0A141EFFu) << "uploaded again to the new renderer";
}

}  // namespace
