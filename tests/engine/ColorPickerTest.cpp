/*
 * Exercises the colour picker in two ways: headless tests set colours from code or by pointer and
 * compare colour, hue, alpha and the recorded change events, and a drawn test reads pixels back.
 * The pointer tests depend on the geometry set up in MakePicker, so a change to its size or
 * position moves the click coordinates too.
 */
#include "engine/ColorPicker.h"

#include "ControlsFixture.h"
#include "engine/Slider.h"

using namespace engine;

namespace {

class ColorPickerTest : public ControlsFixture {
protected:
    // A 300 x 400 picker at (100, 100): alpha bar at y 100..128, hue bar at 144.8..172.8, square from
    // 189.6 to 500 (bars 28 high, gaps 16.8).
    ColorPicker* MakePicker() {
        GameObject* root = GameObject::Create("Picker", canvas);
        auto& t = root->Transform();
        // Anchors and pivot at the lower-left corner make the anchored position the picker's own
        // lower-left corner in canvas units.
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        t.SetAnchoredPosition({100, 100});
        t.SetSizeDelta({300, 400});
        auto* picker = root->AddComponent<ColorPicker>();
        // The listener captures this, so the picker must not fire it after the fixture is gone.
        picker->onColorChanged.AddListener([this](Color c) { changes.push_back(c); });
        return picker;
    }
    // The tolerance of 0.01 leaves room for clicks one unit inside an edge: 1 / 300 of the width
    // is about 0.003.
    static void ExpectColor(Color actual, Color expected, const std::string& what) {
        EXPECT_NEAR(actual.r, expected.r, 0.01f) << what;
        EXPECT_NEAR(actual.g, expected.g, 0.01f) << what;
        EXPECT_NEAR(actual.b, expected.b, 0.01f) << what;
        EXPECT_NEAR(actual.a, expected.a, 0.01f) << what;
    }
    std::vector<Color> changes;
};

TEST_F(ColorPickerTest, HsvAndRgbConvertBothWays) {
    struct Case { Color rgb; float h, s, v; };
    // Hue is a fraction of the full circle, so green at 120 degrees is 1/3. In the last case the
    // largest channel is 0.5 and the smallest 0.25, giving value 0.5 and saturation 0.25 / 0.5 =
    // 0.5.
    const Case cases[] = {{{1, 0, 0}, 0, 1, 1}, {{0, 1, 0}, 1 / 3.0f, 1, 1}, {{0, 0, 1}, 2 / 3.0f, 1, 1},
                          {{1, 1, 0}, 1 / 6.0f, 1, 1}, {{0.5f, 0.5f, 0.5f}, 0, 0, 0.5f}, {{0.5f, 0.25f, 0.25f}, 0, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        float h, s, v;
        ColorPicker::RgbToHsv(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-4f);
        EXPECT_NEAR(s, c.s, 1e-4f);
        EXPECT_NEAR(v, c.v, 1e-4f);
        ExpectColor(ColorPicker::HsvToRgb(c.h, c.s, c.v), c.rgb, "back to rgb");
    }
}

TEST_F(ColorPickerTest, ColourSetsFromCodeAndKeepsItsHueThroughGrey) {
    ColorPicker* picker = MakePicker();
    Frame();
    picker->SetColor({0.2f, 0.4f, 0.8f, 0.5f});
    ExpectColor(picker->GetColor(), {0.2f, 0.4f, 0.8f, 0.5f}, "round trip");
    EXPECT_FLOAT_EQ(picker->AlphaSlider()->Value(), 0.5f);
    EXPECT_NEAR(picker->HueSlider()->Value(), picker->Hue(), 1e-6f);
    const float hue = picker->Hue();
    picker->SetColor({0, 0, 0, 1});
    EXPECT_FLOAT_EQ(picker->Hue(), hue) << "black has no hue: the picker keeps its own";
    // One event for each SetColor call so far; the silent setter below must leave the count at
    // two.
    EXPECT_EQ(changes.size(), 2u);
    picker->SetColorWithoutNotify({1, 0, 0, 1});
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ColorPickerTest, PointerPicksInTheSquareAndOnTheBars) {
    ColorPicker* picker = MakePicker();
    Frame();
    picker->SetColor({1, 0, 0, 1});
    ClickAt(399, 499);  // top right of the square: full saturation and value
    ExpectColor(picker->GetColor(), {1, 0, 0, 1}, "pure hue");
    // The square is 310.4 high, so its middle is 189.6 + 155.2 = 344.8, which gives value 0.5.
    ClickAt(101, 344.8f);  // left edge: no saturation, half value
    ExpectColor(picker->GetColor(), {0.5f, 0.5f, 0.5f, 1}, "grey");
    // Leaves the grey edge for saturation 0.5 first; with almost no saturation, red and green
    // would stay nearly equal whatever the hue.
    ClickAt(250, 350);
    ClickAt(100 + 300 / 3.0f, 159);  // a third along the hue bar: green
    EXPECT_NEAR(picker->Hue(), 1 / 3.0f, 0.01f);
    EXPECT_GT(picker->GetColor().g, picker->GetColor().r);
    // Both points lie on the alpha bar's middle line, and the end is 75 of 300 units along: 0.25.
    Drag({300, 114}, {175, 114});  // alpha to a quarter
    EXPECT_NEAR(picker->Alpha(), 0.25f, 0.01f);
    EXPECT_NEAR(changes.back().a, 0.25f, 0.01f);
}

}  // namespace

#include "EffectsFixture.h"

namespace {

// Kept apart from ColorPickerTest because that fixture runs headless, while this test reads drawn
// pixels.
class ColorPickerLook : public EffectsFixture {};

// The picker as drawn, saved as control-color-picker.png for a person to look at.
TEST_F(ColorPickerLook, SquareBarsAndHandlesShowTheColour) {
    Place<Image>(nullptr, 0, 0, 1600, 900, Color::FromBytes(30, 34, 48));
    auto* root = Place<Image>(nullptr, 500, 150, 600, 640, Color::FromBytes(30, 34, 48));
    auto* picker = root->Owner()->AddComponent<ColorPicker>();
    picker->SetBarHeight(40);
    Frame();
    picker->SetColor(Color::FromBytes(40, 170, 120, 200));
    Frame();
    Frame();
    // The square's upper right corner shows the pure hue; its bottom is black.
    const auto corner = PixelAt(1095, 785);
    // The set colour's hue is about 0.436, which at full saturation and value is roughly (0, 255,
    // 157): strong green, no red.
    EXPECT_GT(Green(corner), 200);
    EXPECT_LT(Red(corner), 60);
    EXPECT_LT(Red(PixelAt(800, 283)) + Green(PixelAt(800, 283)), 40);
    EXPECT_TRUE(renderer->SaveScreenshot("control-color-picker.png"));
}

}  // namespace
