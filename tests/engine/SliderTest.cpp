/*
 * Tests a slider's value from three sides: set from code, moved by pointer and keys, and shown
 * through the fill and handle. The fixture builds the objects and records each reported value in a
 * list, so a test can check what was announced as well as what is stored. The slider shows its
 * value by moving anchors along the track, which is why the tests read anchors and not pixels.
 */
#include "engine/Slider.h"

#include "ControlsFixture.h"

using namespace engine;

namespace {

class SliderTest : public ControlsFixture {
protected:
    // A 200 x 20 track at (100, 100) with a fill and a handle inside it.
    Slider* MakeSlider() {
        GameObject* root = Box("Slider", 100, 100, 200, 20);
        auto* slider = root->AddComponent<Slider>();
        GameObject* track = Box("Track", 100, 100, 200, 20, root);
        track->Transform().Stretch();
        GameObject* fill = Box("Fill", 100, 100, 0, 20, track);
        fill->Transform().Stretch();
        GameObject* handle = Box("Handle", 100, 100, 10, 20, track);
        handle->Transform().SetPivot({0.5f, 0.5f});
        handle->Transform().SetAnchoredPosition({0, 0});
        slider->SetFillRect(&fill->Transform());
        slider->SetHandleRect(&handle->Transform());
        // Added last, so changes made while the slider is put together are not recorded.
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
        return slider;
    }
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToWholeNumbers) {
    Slider* slider = MakeSlider();
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    struct Case { bool whole; float set, expect; };
    // NaN falls to the minimum. With whole numbers, 3.4 goes to 3 and 3.6 to 4.
    const Case cases[] = {{false, 3.4f, 3.4f}, {false, -2, 0}, {false, 12, 10}, {false, NAN, 0},
                          {true, 3.4f, 3}, {true, 3.6f, 4}, {true, 99, 10}, {true, -0.4f, 0}};
    for (const Case& c : cases) {
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->Value(), c.expect) << "whole " << c.whole << " set " << c.set;
    }
    slider->SetWholeNumbers(false);
    slider->SetValue(5);
    // Empties the record so that only the event caused by the smaller range is left to compare.
    changes.clear();
    slider->SetMaxValue(4);  // a range that shrinks below the value pulls it in and says so
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    EXPECT_EQ(changes, std::vector<float>{4});
}

TEST_F(SliderTest, SilentSetsFireNothingAndTheFillAndHandleFollow) {
    Slider* slider = MakeSlider();
    slider->SetMaxValue(4);
    slider->SetValueWithoutNotify(1);
    EXPECT_TRUE(changes.empty());
    slider->SetValue(1);
    EXPECT_TRUE(changes.empty()) << "no change, no event";
    slider->SetValue(3);
    EXPECT_EQ(changes, std::vector<float>{3});
    GameObject* fill = slider->Owner()->Find("Track/Fill");
    GameObject* handle = slider->Owner()->Find("Track/Handle");
    // 3 out of 4 is 0.75 of the track. From right to left it is mirrored, so the fill starts at 1
    // - 0.75 = 0.25 and the handle sits there.
    EXPECT_FLOAT_EQ(fill->Transform().AnchorMax().x, 0.75f);
    EXPECT_FLOAT_EQ(handle->Transform().AnchorMin().x, 0.75f);
    slider->SetDirection(Slider::Direction::RightToLeft);
    EXPECT_FLOAT_EQ(fill->Transform().AnchorMin().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->Transform().AnchorMin().x, 0.25f);
}

TEST_F(SliderTest, PointerDragsTheValueAndKeysStepIt) {
    Slider* slider = MakeSlider();
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    Frame();
    // (150 - 100) / 200 = 0.25, and a quarter of 10 is 2.5.
    ClickAt(150, 110);  // a quarter along the track
    EXPECT_FLOAT_EQ(slider->Value(), 3) << "2.5 rounds to the nearest whole number";
    Drag({150, 110}, {280, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 9) << "280 is 90 % along";
    Drag({280, 110}, {500, 110});
    EXPECT_FLOAT_EQ(slider->Value(), 10) << "beyond the end stays at the maximum";

    // The keys are meant for the selected control, so select it before tapping.
    slider->Select();
    Tap(Key::Left);
    EXPECT_FLOAT_EQ(slider->Value(), 9);
    Tap(Key::Right);
    // The second tap starts at the maximum and must not go past it.
    Tap(Key::Right);
    EXPECT_FLOAT_EQ(slider->Value(), 10);
    slider->SetWholeNumbers(false);
    Tap(Key::Left);
    EXPECT_FLOAT_EQ(slider->Value(), 9) << "a tenth of the range";

    slider->SetInteractable(false);
    // If enabled, this click would set (110 - 100) / 200 * 10 = 0.5, clearly different from 9.
    ClickAt(110, 110);
    EXPECT_FLOAT_EQ(slider->Value(), 9) << "a disabled slider ignores the pointer";
}

}  // namespace
