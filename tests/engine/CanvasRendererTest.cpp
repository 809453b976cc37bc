/*
 * Draws small scenes offscreen and reads pixels back to check order, clipping, fading and effects.
 * Each test builds canvases and boxes in layout units, steps the world through the fixture's Draw
 * and then probes the picture by layout position. The other half of the checks concerns work
 * saved: whether Draw reports a redraw, and how many meshes a frame took. World, LayoutSpace and
 * CanvasRenderer are shared by the whole process, so the fixture resets them and discards the kept
 * frame before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/Canvas.h"
#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/ModalBackdrop.h"
#include "engine/PixelatedView.h"
#include "engine/RawImage.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedMask.h"
#include "engine/SdlRenderer.h"
#include "engine/Shadow.h"
#include "engine/Text.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Draws its subtree into a texture, then shows that texture moved right by its own width:
// the shape of the rounded-mask and pixelation effects.
class ShiftedCopy : public Component, public SubtreeDrawer {
public:
    void DrawSubtree(DrawContext& ctx, GameObject& object) override {
        const Rect r = object.Transform().WorldRect();
        // Made at the first draw and reused afterwards. A box of 400 units at a tenth of a pixel
        // per unit gets a texture of 40 x 40 pixels.
        if (!target) target = Texture::RenderTarget(static_cast<int>(r.width * ctx.View().PixelsPerUnit()),
                                                    static_cast<int>(r.height * ctx.View().PixelsPerUnit()));
        // The texture has to be filled before the quad that samples it is submitted.
        ctx.DrawSubtreeInto(object, *target, r);
        // Layout y grows upwards and pixel y downwards, so a is the upper-left corner on screen
        // and b the lower-right. For a 400-unit box at the origin, a is pixel (40, 50) and b is
        // (80, 90).
        const Vector2 a = ctx.View().ToPixels({r.x + r.width, r.y + r.height});
        const Vector2 b = ctx.View().ToPixels({r.x + 2 * r.width, r.y});
        // White vertices leave the texture's colours as they are; the texture's top row goes to
        // the upper edge.
        const Vertex quad[4] = {{a.x, a.y, 255, 255, 255, 255, 0, 0}, {b.x, a.y, 255, 255, 255, 255, 1, 0},
                                {b.x, b.y, 255, 255, 255, 255, 1, 1}, {a.x, b.y, 255, 255, 255, 255, 0, 1}};
        static const int indices[6] = {0, 1, 2, 0, 2, 3};
        ctx.Submit(quad, indices, target.get());
    }
    // Holds as long as DrawSubtree issues its drawing through ctx, as it does here. Drawing done
    // elsewhere would go unnoticed when the renderer decides whether a frame can be kept.
    bool DrawsThroughContextOnly() const override { return true; }
    std::shared_ptr<Texture> target;
};

class CanvasRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        LayoutSpace::Reset();
        renderer = SdlRenderer::CreateOffscreen(160, 90);  // a tenth of the layout space
        LayoutSpace::SetWindowSize(160, 90);
        // The renderer is a singleton, so a frame kept from an earlier test could otherwise pass
        // for the current one.
        CanvasRenderer::Instance().Invalidate();
    }
    void TearDown() override {
        World::Instance().Reset();
        LayoutSpace::Reset();
    }
    GameObject* NewCanvas(const char* name, int order) {
        GameObject* c = GameObject::Create(name);
        c->AddComponent<Canvas>()->SetSortOrder(order);
        c->Transform().Stretch();
        return c;
    }
    // An image over a rect in layout units (lower-left corner, size).
    Image* Box(GameObject* parent, float x, float y, float w, float h, Color colour) {
        GameObject* o = GameObject::Create("Box", parent);
        // Anchors and pivot both sit at the lower-left corner, so x and y are offsets from the
        // parent's lower-left corner, also for nested boxes.
        o->Transform().SetAnchors({0, 0}, {0, 0});
        o->Transform().SetPivot({0, 0});
        o->Transform().SetAnchoredPosition({x, y});
        o->Transform().SetSizeDelta({w, h});
        auto* image = o->AddComponent<Image>();
        image->SetColor(colour);
        return image;
    }
    // Takes a point in layout units and returns red, green, blue and alpha from the highest byte
    // down, so 0xFF0000FF is opaque red. Rows count from the top: (100, 100) reads column 10, row
    // 80. A y of 0 would give row 90, one past the last, so probes must lie above it.
    std::uint32_t Pixel(float layoutX, float layoutY) {
        auto px = renderer->ReadPixels();
        return px->At(static_cast<int>(layoutX / 10), static_cast<int>((900 - layoutY) / 10));
    }
    // Runs one world step before drawing, so changes made by the test are in the picture. Returns
    // false when the kept frame was left standing.
    bool Draw() {
        World::Instance().Step(1.0f / 60.0f);
        return CanvasRenderer::Instance().Draw(*renderer);
    }

    std::unique_ptr<SdlRenderer> renderer;
};

TEST_F(CanvasRendererTest, CanvasesBySortOrderGroupsMasksAndHiddenCanvases) {
    GameObject* top = NewCanvas("Top", 1);
    GameObject* bottom = NewCanvas("Bottom", 0);  // later in the hierarchy, lower sort order
    Box(top, 0, 0, 800, 900, {1, 0, 0, 1});
    Box(bottom, 0, 0, 1600, 900, {0, 1, 0, 1});
    auto* faded = Box(bottom, 1000, 0, 400, 400, {1, 1, 1, 1});
    faded->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // A mask over the right quarter clips a child that covers the whole upper half.
    auto* masked = Box(bottom, 1200, 500, 400, 400, {0, 0, 1, 1});
    masked->Owner()->AddComponent<RectMask2D>();
    // The mask starts at x = 1200, so an offset of -1200 puts this child at 0 and lets it span the
    // full width. Without clipping it would cover the probe at (900, 700).
    GameObject* wide = Box(masked->Owner(), -1200, 0, 1600, 400, {1, 1, 0, 1})->Owner();
    ASSERT_TRUE(Draw());

    EXPECT_EQ(Pixel(100, 100), 0xFF0000FFu) << "the higher sort order draws on top";
    EXPECT_EQ(Pixel(900, 100), 0x00FF00FFu);
    const std::uint32_t half = Pixel(1100, 100);
    // White at half alpha over green adds about 128 of red, while green stays at 255 because both
    // layers have it.
    EXPECT_NEAR(static_cast<int>(half >> 24), 128, 2) << "white at half alpha over green";
    EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 255, 2);
    EXPECT_EQ(Pixel(1300, 700), 0xFFFF00FFu) << "child inside the mask";
    EXPECT_EQ(Pixel(900, 700), 0x00FF00FFu) << "child outside the mask is clipped";

    // A canvas nested in the top one draws with it, above the bottom canvas.
    GameObject* nested = GameObject::Create("Nested", top);
    nested->AddComponent<Canvas>();
    nested->Transform().Stretch();
    Box(nested, 0, 0, 100, 100, {1, 1, 1, 1});
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Pixel(50, 50), 0xFFFFFFFFu);

    top->GetComponent<Canvas>()->SetEnabled(false);
    // With the yellow child hidden, the blue image that carries the mask shows at (1300, 700).
    wide->SetActive(false);
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Pixel(100, 100), 0x00FF00FFu) << "a switched-off canvas hides its subtree";
    EXPECT_EQ(Pixel(50, 50), 0x00FF00FFu) << "nested canvases included";
    EXPECT_EQ(Pixel(1300, 700), 0x0000FFFFu);
}

TEST_F(CanvasRendererTest, UnchangedFramesAreNotRedrawn) {
    GameObject* c = NewCanvas("Canvas", 0);
    auto* image = Box(c, 0, 0, 800, 900, {1, 0, 0, 1});
    ASSERT_TRUE(Draw());
    EXPECT_FALSE(Draw()) << "nothing changed: the kept frame stands";
    image->SetColor({0, 0, 1, 1});
    EXPECT_TRUE(Draw());
    EXPECT_EQ(Pixel(100, 100), 0x0000FFFFu);
    image->Owner()->Transform().SetAnchoredPosition({800, 0});
    EXPECT_TRUE(Draw());
    // The box moved right by its own width, so its old place must show the cleared background and
    // not leftovers of the kept frame.
    EXPECT_EQ(Pixel(100, 100), 0x000000FFu);
    image->SetEnabled(false);
    EXPECT_TRUE(Draw());
    EXPECT_EQ(Pixel(900, 100), 0x000000FFu) << "a disabled image stops drawing though its object stays";
}

// A still screen holding any of the effects that draw their subtree themselves is kept; moving the
// effect's object, fading it or changing a child inside it redraws.
TEST_F(CanvasRendererTest, StillScreensWithEachEffectAreKept) {
    const std::vector<std::pair<const char*, std::function<void(GameObject*)>>> effects = {
        {"Gradient", [](GameObject* o) { o->AddComponent<Gradient>()->SetColors({1, 0, 0, 1}, {0, 0, 1, 1}); }},
        {"Shadow", [](GameObject* o) { o->AddComponent<Shadow>()->SetOffset({20, -20}); }},
        {"Shadow outline", [](GameObject* o) { o->AddComponent<Shadow>()->SetMode(Shadow::Mode::Outline); }},
        {"RoundedMask", [](GameObject* o) { o->AddComponent<RoundedMask>()->SetRadius(40); }},
        {"PixelatedView", [](GameObject* o) { o->AddComponent<PixelatedView>()->SetPixelSize(8, 8); }},
    };
    for (const auto& [name, add] : effects) {
        SCOPED_TRACE(name);
        World::Instance().Reset();
        // Without this, a frame kept for the previous effect could make the first Draw below
        // return false.
        CanvasRenderer::Instance().Invalidate();
        GameObject* c = NewCanvas("Canvas", 0);
        auto* holder = Box(c, 200, 200, 400, 400, {0, 1, 0, 1});
        auto* child = Box(holder->Owner(), 0, 0, 200, 200, {1, 1, 0, 1});
        add(holder->Owner());
        ASSERT_TRUE(Draw());
        EXPECT_FALSE(Draw()) << "nothing changed: the frame is kept";
        EXPECT_FALSE(Draw());
        holder->Owner()->Transform().SetAnchoredPosition({300, 200});
        EXPECT_TRUE(Draw()) << "moved";
        // Each change has to cost exactly one redraw: the frame right after it is kept again.
        EXPECT_FALSE(Draw());
        holder->Owner()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
        EXPECT_TRUE(Draw()) << "faded";
        EXPECT_FALSE(Draw());
        child->SetColor({1, 0, 1, 1});
        EXPECT_TRUE(Draw()) << "a child changed";
        EXPECT_FALSE(Draw());
    }
}

// The screen under a fully shown modal layer is kept as one picture with the dim in it: the pixels
// are those of a full drawing, a change under the layer renews the picture, a change on the panel
// draws only the picture's copy and the panel, and while the layer fades everything is drawn.
TEST_F(CanvasRendererTest, TheScreenUnderAModalLayerIsKeptAsOnePicture) {
    GameObject* c = NewCanvas("Canvas", 0);
    std::vector<Image*> under;
    // Eight columns and five rows, with gaps of 10 units. Box 10, for example, is in column 2 and
    // row 1, at (400, 180).
    for (int i = 0; i < 40; ++i) under.push_back(Box(c, static_cast<float>(i % 8) * 200, static_cast<float>(i / 8) * 180, 190, 170, {0.2f, 0.6f, 1, 1}));
    GameObject* layer = GameObject::Create("Layer", c);
    layer->Transform().Stretch();
    auto* group = layer->AddComponent<CanvasGroup>();
    layer->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
    layer->AddComponent<ModalBackdrop>();
    auto* panel = Box(layer, 400, 200, 800, 500, {0.9f, 0.9f, 0.9f, 1});

    auto full = [&] {
        // The same frame drawn the plain way, for comparison.
        ModalBackdrop::SetKeptPictures(false);
        // Without dropping the kept frame, Draw could skip its work and the old pixels would be
        // read back.
        CanvasRenderer::Instance().Invalidate();
        CanvasRenderer::Instance().Draw(*renderer);
        auto pixels = renderer->ReadPixels()->rgba;
        ModalBackdrop::SetKeptPictures(true);
        // Makes the next drawing start afresh, so the reference frame cannot stand in for the one
        // under test.
        CanvasRenderer::Instance().Invalidate();
        return pixels;
    };
    auto kept = [&] {
        World::Instance().Step(1.0f / 60.0f);
        // Forces a drawing, so that FrameStats describes this frame. It discards the kept frame
        // but not the picture under the layer, or the second call below could not manage with
        // three meshes.
        CanvasRenderer::Instance().Invalidate();
        CanvasRenderer::Instance().Draw(*renderer);
        return renderer->ReadPixels()->rgba;
    };
    World::Instance().Step(1.0f / 60.0f);
    const auto first = full();
    EXPECT_EQ(kept(), first) << "the picture is taken";
    // The first call spends its meshes on taking the picture, so the count is read after this
    // second one.
    EXPECT_EQ(kept(), first) << "and copied";
    EXPECT_LE(renderer->FrameStats().meshes, 3) << "the copy and the panel, not the forty boxes under it";

    panel->SetColor({1, 0.5f, 0, 1});
    const auto panelChanged = kept();
    // Read before full() runs, because that draws everything again and replaces the counts.
    EXPECT_LE(renderer->FrameStats().meshes, 3);
    EXPECT_EQ(panelChanged, full());

    under[3]->SetColor({1, 0, 0, 1});
    const auto underChanged = kept();
    EXPECT_GT(renderer->FrameStats().meshes, 40) << "a change under the layer draws the picture again";
    EXPECT_EQ(underChanged, full());
    // Comparing with full() alone would also pass if neither drawing showed the new colour.
    EXPECT_NE(underChanged, panelChanged);

    group->SetAlpha(0.5f);
    const auto fading = kept();
    EXPECT_GT(renderer->FrameStats().meshes, 40) << "while fading everything is drawn";
    EXPECT_EQ(fading, full());

    group->SetAlpha(1);
    // Takes the picture again at full alpha, so closing the layer is tested with a picture at hand
    // that must no longer be used.
    kept();
    layer->SetActive(false);
    EXPECT_EQ(kept(), full()) << "closed, the screen is drawn as usual";
}

TEST_F(CanvasRendererTest, ASubtreeCanBeDrawnIntoATexture) {
    GameObject* c = NewCanvas("Canvas", 0);
    auto* frame = Box(c, 0, 0, 400, 400, {0, 0, 1, 1});
    // The child covers the left half of the box, so the copy between 400 and 800 shows yellow at
    // 500 and the box's own blue at 700.
    Box(frame->Owner(), 0, 0, 200, 400, {1, 1, 0, 1});
    auto* copy = frame->Owner()->AddComponent<ShiftedCopy>();
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Pixel(100, 100), 0x000000FFu) << "the subtree is not drawn in place";
    EXPECT_EQ(Pixel(500, 100), 0xFFFF00FFu) << "its copy shows the child";
    EXPECT_EQ(Pixel(700, 100), 0x0000FFFFu) << "and the object's own image";
    ASSERT_TRUE(copy->target);
    EXPECT_FALSE(Draw()) << "an unchanged subtree keeps the frame";
    frame->Owner()->Child(0)->GetComponent<Image>()->SetColor({1, 0, 1, 1});
    ASSERT_TRUE(Draw()) << "a change inside the texture's subtree redraws";
    EXPECT_EQ(Pixel(500, 100), 0xFF00FFFFu);
    copy->SetEnabled(false);
    ASSERT_TRUE(Draw());
    EXPECT_EQ(Pixel(100, 100), 0xFF00FFFFu) << "switched off, the subtree draws in place again";
}

// One line in each of the game's scripts, saved for a person to look at: the Devanagari must show
// its conjuncts and vowel signs joined, the Chinese its characters.
TEST_F(CanvasRendererTest, TextInEveryScriptRenders) {
    // Replaces the fixture's renderer with one at half a pixel per unit, since glyphs would be too
    // small to judge at a tenth. The window size has to follow it, or layout and pixels would
    // disagree.
    renderer = SdlRenderer::CreateOffscreen(800, 450);
    LayoutSpace::SetWindowSize(800, 450);
    GameObject* c = NewCanvas("Canvas", 0);
    Box(c, 0, 0, 1600, 900, Color::FromBytes(28, 32, 44));
    const char* lines[] = {"Pocket Foundry: design, build and sell phones", "Кириллица: отчёт о продажах за квартал",
                           "हिन्दी: क्षमता, प्रौद्योगिकी और स्मार्टफ़ोन", "简体中文：设计、制造并销售手机"};
    for (int i = 0; i < 4; ++i) {
        GameObject* o = GameObject::Create("Line", c);
        o->Transform().SetAnchors({0, 1}, {0, 1});
        o->Transform().SetPivot({0, 1});
        // Measured down from the top edge: line i starts 80 + 150 x i units below it, which is
        // pixel row 40 + 75 x i. Its 120 units make 60 rows, the band scanned below.
        o->Transform().SetAnchoredPosition({60, -80.0f - i * 150.0f});
        o->Transform().SetSizeDelta({1500, 120});
        auto* t = o->AddComponent<Text>();
        t->SetFontSize(64);
        t->SetText(lines[i]);
        t->SetColor(i == 0 ? Color(1, 1, 1) : i == 1 ? Color(0.6f, 0.85f, 1) : i == 2 ? Color(1, 0.8f, 0.4f) : Color(0.6f, 1, 0.6f));
    }
    ASSERT_TRUE(Draw());
    auto px = renderer->ReadPixels();
    for (int i = 0; i < 4; ++i) {
        // Counts pixels by their red value. The background has 28, and the dimmest text colours
        // have 0.6 x 255 = 153, just above the limit of 150, so on those lines only almost fully
        // covered pixels count.
        int lit = 0;
        for (int y = 40 + i * 75; y < 100 + i * 75; ++y)
            for (int x = 30; x < 500; ++x) lit += (px->At(x, y) >> 24) > 150;
        EXPECT_GT(lit, 300) << "line " << i << " shows glyphs";
    }
    // Beside the test program, in the build folder.
    std::error_code ec;
    // On Linux this link names the running program. If it cannot be read, the error code keeps the
    // call from throwing, the folder is empty and the picture goes to the working directory.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    EXPECT_TRUE(renderer->SaveScreenshot(folder / "text-scripts.png"));
}

}  // namespace
