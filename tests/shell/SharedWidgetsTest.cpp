// The small widgets screens attach to their controls, driven through the frame loop with injected
// pointer, key and text input.
#include <gtest/gtest.h>

#include "core/AudioController.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Button.h"
#include "engine/ControlsFixture.h"
#include "engine/InputField.h"
#include "engine/PageView.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"
#include "shell/DragScript.h"
#include "shell/ICloudPlugin.h"
#include "shell/InputFieldAscii.h"
#include "ui/RectTransformExtensions.h"
#include "shell/SlicedFilledSlider.h"
#include "shell/SliderButtons.h"
#include "ui/SliderSound.h"
#include "shell/SnapArrows.h"
#include "shell/SnapSelector.h"

namespace {

// Fixture for the widget tests. It adds a null audio backend to the controls fixture, so sounds
// are recorded instead of heard, and offers small builders for the controls that the widgets
// attach to.
class SharedWidgetsTest : public ControlsFixture {
protected:
    void SetUp() override {
        ControlsFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        // The flag is static and the sound test leaves it false, so it is set back here; otherwise
        // a later test in the same process would start muted.
        Utils::SliderSound::PlaySound = true;
    }
    void TearDown() override {
        ControlsFixture::TearDown();
        // The backend goes after the base tear-down, so anything that step still does with audio
        // finds one installed.
        engine::Audio::SetBackend(nullptr);
    }

    // Places the slider at (100, 100) with a size of 400 by 40. It sets the range and the rounding
    // but no value; tests that need a certain value set it themselves.
    engine::Slider* MakeSlider(float min, float max, bool whole) {
        auto* track = Box("Slider", 100, 100, 400, 40);
        auto* slider = track->AddComponent<engine::Slider>();
        slider->SetMinValue(min);
        slider->SetMaxValue(max);
        slider->SetWholeNumbers(whole);
        return slider;
    }
    // The button is 60 by 60 and uses its own image as the target graphic. Its centre lies 30
    // units in from the given corner, which is where the tests click: a button at (20, 100) is hit
    // at (50, 130).
    engine::Button* MakeButton(const char* name, float x, float y) {
        auto* object = Box(name, x, y, 60, 60);
        auto* button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(object->GetComponent<engine::Image>());
        return button;
    }
    // Reads the tint from the graphic, where the widgets' dimming shows up.
    static engine::Color ColourOf(engine::Button* button) { return button->TargetGraphic()->GetColor(); }
};

// Follows one warning through its whole life: hidden on waking, untouched by plain text, faded in
// by a dropped letter, held, then faded out. Frames are a sixtieth of a second, so the frame
// counts below add up to points on that timeline.
TEST_F(SharedWidgetsTest, AsciiFilterDropsAccentedLettersAndShowsTheWarningForASecondPlusItsFades) {
    auto* object = Box("Field", 100, 300, 400, 60);
    auto* field = object->AddComponent<engine::InputField>();
    auto* label = engine::GameObject::Create("Text", object)->AddComponent<engine::Text>();
    field->SetTextComponent(label);
    auto* warning = Box("Warning", 100, 400, 400, 40)->AddComponent<engine::Text>();
    warning->SetAlpha(1);
    object->SetActive(false);  // configured before it wakes, as a screen build does
    auto* filter = object->AddComponent<Utils::InputFieldAscii>();
    filter->incompatibleSymbolsText = warning;
    object->SetActive(true);
    // The alpha was set to 1 above, so 0 here proves that waking the filter hides the warning.
    EXPECT_FLOAT_EQ(warning->Alpha(), 0);

    // (300, 330) is the middle of the field. The click gives it the focus, without which the
    // injected text would not reach it.
    ClickAt(300, 330);
    engine::Input::InjectText("plain");
    // Half a second is long enough for a fade to have shown, had the plain text wrongly started
    // one.
    Frames(30);
    EXPECT_EQ(field->GetText(), "plain");
    EXPECT_FLOAT_EQ(warning->Alpha(), 0) << "plain ASCII shows no warning";

    // The two bytes C3 A9 are one accented letter in UTF-8. Both must go, since dropping just one
    // would leave a broken sequence in the field.
    engine::Input::InjectText(" caf\xC3\xA9");
    Frame();
    EXPECT_EQ(field->GetText(), "plain caf");
    Frames(29);  // half a second: faded in
    EXPECT_NEAR(warning->Alpha(), 1, 1e-4);
    Frames(40);  // past the second: fading out
    EXPECT_LT(warning->Alpha(), 1);
    // This makes 110 frames, about 1.83 s since the dropped letter, by which time the fade-out has
    // ended.
    Frames(40);
    EXPECT_FLOAT_EQ(warning->Alpha(), 0);
    // Covers a two-byte letter before the text and a three-byte sign after it, so longer sequences
    // are removed whole at either end.
    EXPECT_EQ(Utils::InputFieldAscii::ToAscii("\xD0\x96ok\xE2\x82\xAC"), "ok");
}

// Checks both the steps and the tint. The step is cut to a whole number, the value is held within
// the slider's range, and a button dims when the slider stands at its end of that range.
TEST_F(SharedWidgetsTest, SliderButtonsDimAtTheEndsAndStopThere) {
    auto* slider = MakeSlider(0, 10, true);
    auto* down = MakeButton("Down", 20, 100);
    auto* up = MakeButton("Up", 520, 100);
    // The slider's object sleeps while the component is added, so the buttons and the step are in
    // place before the component wakes.
    slider->Owner()->SetActive(false);
    auto* buttons = slider->Owner()->AddComponent<Utils::SliderButtons>();
    buttons->downButton = down;
    buttons->upButton = up;
    buttons->addValue = 2.7f;  // cut to 2 on a whole-number slider
    slider->Owner()->SetActive(true);
    // Gives the tint half a second to settle before the colour is read.
    Frames(30);
    EXPECT_NEAR(ColourOf(down).a, 100.0f / 255, 1e-3) << "at the minimum the down button is dimmed";
    EXPECT_FLOAT_EQ(ColourOf(up).a, 1);

    ClickAt(50, 130);  // down at 0 stays at 0
    EXPECT_EQ(slider->Value(), 0);
    ClickAt(550, 130);
    EXPECT_EQ(slider->Value(), 2);
    Frames(30);
    EXPECT_FLOAT_EQ(ColourOf(down).a, 1);
    // From 2, four clicks give 4, 6, 8 and 10. The fifth would give 12 and has to stay at 10.
    for (int i = 0; i < 5; ++i) ClickAt(550, 130);
    EXPECT_EQ(slider->Value(), 10);
    Frames(30);
    EXPECT_NEAR(ColourOf(up).a, 100.0f / 255, 1e-3) << "at the maximum the up button is dimmed";
}

// Three conditions are separated here: the time since the last sound, the distance from the value
// that last sounded, and the static switch. Each silent step is arranged so that one condition
// alone explains it.
TEST_F(SharedWidgetsTest, SliderSoundClicksAtMostEveryFiftiethOfASecondAndOnlyForARealMove) {
    AudioController::CreateStandard(engine::GameObject::Create("Sounds"));
    Frames(70);  // past the screen's silent first second
    auto& recorder = *engine::Audio::Recorder();
    auto* slider = MakeSlider(0, 1, false);
    slider->Owner()->AddComponent<Utils::SliderSound>();
    Frame();
    // Drops whatever was recorded during set-up, so the counts below belong to the slider alone.
    recorder.ClearEntries();

    slider->SetValue(0.5f);
    Frame();  // 1/60 s later: still within the delay
    // The move from 0.5 is large enough, but 1/60 s is about 0.017 s, less than the 0.02 s delay,
    // so it stays silent.
    slider->SetValue(0.6f);
    EXPECT_EQ(recorder.Played(), std::vector<std::string>{"slider"});
    // Three frames are 0.05 s, so the delay no longer holds a sound back.
    Frames(3);
    // The distance is measured from 0.5, which sounded, and not from 0.6, which was silent; from
    // 0.6 it would be 0.096.
    slider->SetValue(0.504f);  // 0.004 from the last sound: no sound
    EXPECT_EQ(recorder.Played().size(), 1u);
    // This sounds without another frame passing, so the silent move just before did not restart
    // the delay.
    slider->SetValue(0.7f);
    EXPECT_EQ(recorder.Played().size(), 2u);

    // Waiting out the delay first leaves the switch as the sole reason for the silence.
    Frames(3);
    Utils::SliderSound::PlaySound = false;
    slider->SetValue(0.1f);
    EXPECT_EQ(recorder.Played().size(), 2u) << "code moving sliders turns the sound off";
}

// Checks the step from value to fill amount, then the mesh built from it, as a right amount could
// still stretch the borders.
TEST_F(SharedWidgetsTest, SlicedFilledSliderFollowsTheValueAndKeepsTheBorders) {
    auto* slider = MakeSlider(2, 6, false);
    auto* fill = Box("Fill", 100, 100, 400, 40)->AddComponent<engine::Image>();
    engine::Bitmap bitmap{40, 40, std::vector<std::uint8_t>(40 * 40 * 4, 255)};
    // The texture is 40 by 40 with borders of 10 on each side, which leaves a middle of 20 to
    // stretch.
    fill->SetSprite(engine::Sprite::Create(engine::Texture::FromBitmap(std::move(bitmap)), {10, 10, 10, 10}));
    fill->SetType(engine::Image::Type::Sliced);
    fill->SetSlicedFill(true);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    slider->Owner()->SetActive(false);
    slider->Owner()->AddComponent<Utils::SlicedFilledSlider>()->image = fill;
    slider->Owner()->SetActive(true);
    // With a range of 2 to 6, the value 3 gives (3 - 2) / (6 - 2) = 0.25.
    slider->SetValue(3);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.25f);

    // A quarter of 400 units: the mesh ends at x = 100 and the left border keeps its 10 units.
    engine::Mesh mesh;
    fill->PopulateMesh(mesh, 1);
    float minX = 1e9f, maxX = -1e9f;
    bool borderSeen = false;
    for (const auto& v : mesh.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // Takes the vertices four at a time, one quad each, and looks for a quad 10 units wide.
    // Corners 1 and 2 are both compared with corner 0, so either may be the one across from it.
    // Writing the bound as i + 3 avoids subtracting from an unsigned size, which would wrap on an
    // empty mesh.
    for (std::size_t i = 0; i + 3 < mesh.vertices.size(); i += 4)
        if (std::abs(mesh.vertices[i + 2].position.x - mesh.vertices[i].position.x - 10) < 1e-3 ||
            std::abs(mesh.vertices[i + 1].position.x - mesh.vertices[i].position.x - 10) < 1e-3)
            borderSeen = true;
    // Vertex positions are compared with the image's own rectangle, so the expected ends are its
    // left edge and 100 units to the right of it.
    const engine::Rect r = fill->Transform().GetRect();
    EXPECT_NEAR(minX, r.x, 1e-3);
    EXPECT_NEAR(maxX, r.x + 100, 1e-3);
    EXPECT_TRUE(borderSeen);
    slider->SetValue(2);
    // A fresh mesh is needed, since vertices left from the first call would hide whether the
    // second adds any.
    mesh = {};
    fill->PopulateMesh(mesh, 1);
    EXPECT_TRUE(mesh.vertices.empty()) << "an empty fill draws nothing";
}

// The content is 4800 wide in a view of 1600, hence three pages, and each turn moves it by 1600.
// The selector's own page, the view's page, the dots and the arrows must agree after every turn.
TEST_F(SharedWidgetsTest, SnapSelectorTurnsPagesLightsDotsAndStopsAtTheEnds) {
    auto* viewport = Box("View", 0, 0, 1600, 900);
    auto* content = Box("Content", 0, 0, 4800, 900, viewport);
    auto* view = viewport->AddComponent<engine::PageView>();
    view->SetContent(&content->Transform());
    viewport->SetActive(false);
    auto* selector = viewport->AddComponent<Utils::SnapSelector>();
    selector->snap = view;
    selector->pages = 3;
    selector->useButtons = true;
    for (int i = 0; i < 3; ++i) selector->selectorImages.push_back(Box("Dot", 700.0f + 60 * i, 50, 20, 20)->GetComponent<engine::Image>());
    selector->buttons = {Box("Prev", 100, 50, 40, 40)->GetComponent<engine::Image>(),
                         Box("Next", 1460, 50, 40, 40)->GetComponent<engine::Image>()};
    // The dots are coloured by hand for page 0 before the selector wakes, so the test starts from
    // a consistent picture.
    for (auto* dot : selector->selectorImages) dot->SetColor(selector->selectorInactiveColor);
    selector->selectorImages[0]->SetColor(selector->selectorActiveColor);
    viewport->SetActive(true);

    selector->ClickButton(-1);  // previous on page 0: nothing
    // Half a second per turn lets both the scroll and the tints finish.
    Frames(30);
    EXPECT_EQ(selector->Page(), 0);
    selector->ClickButton(1);
    Frames(30);
    EXPECT_EQ(selector->Page(), 1);
    EXPECT_EQ(view->Page(), 1);
    EXPECT_NEAR(content->Transform().AnchoredPosition().x, -1600, 1);
    EXPECT_FLOAT_EQ(selector->selectorImages[1]->GetColor().a, 1);
    // The inactive colour is fully transparent, so the dot of the page just left disappears.
    EXPECT_FLOAT_EQ(selector->selectorImages[0]->GetColor().a, 0);
    EXPECT_FLOAT_EQ(selector->buttons[0]->GetColor().r, 1) << "page 1 dims no arrow";
    EXPECT_FLOAT_EQ(selector->buttons[1]->GetColor().r, 1);
    selector->ClickButton(1);
    Frames(30);
    selector->ClickButton(1);  // next on the last page: nothing
    Frames(30);
    EXPECT_EQ(selector->Page(), 2);
    // On the last page the next arrow is darkened to 185 / 255, about 0.73, rather than hidden.
    EXPECT_NEAR(selector->buttons[1]->GetColor().r, 185.0f / 255, 1e-3);

    // Fewer dots than pages: turning to a page without a dot lights nothing and reads no further.
    selector->selectorImages.resize(1);
    // Page 1 would need the dot at index 1, while the list now holds index 0 alone. The page must
    // still turn.
    selector->ClickButton(-1);
    Frames(30);
    EXPECT_EQ(selector->Page(), 1);
}

// Here the page changes through a drag instead of a button, so the arrows have to learn of it from
// the view. The content is 3200 wide, which makes two pages.
TEST_F(SharedWidgetsTest, SnapArrowsFollowTheViewAfterADrag) {
    auto* viewport = Box("View", 0, 0, 1600, 900);
    auto* content = Box("Content", 0, 0, 3200, 900, viewport);
    auto* view = viewport->AddComponent<engine::PageView>();
    view->SetContent(&content->Transform());
    viewport->SetActive(false);
    auto* arrows = viewport->AddComponent<Utils::SnapArrows>();
    arrows->snap = view;
    arrows->pages = 2;
    arrows->buttons = {Box("Prev", 100, 50, 40, 40)->GetComponent<engine::Image>(),
                       Box("Next", 1460, 50, 40, 40)->GetComponent<engine::Image>()};
    viewport->SetActive(true);
    // The pointer moves 800 units to the left, half of a page, and the view then snaps to page 1.
    Drag({1200, 450}, {400, 450}, 8);
    Frames(45);  // the snap, then the arrows' tint
    EXPECT_EQ(arrows->Page(), 1);
    EXPECT_FLOAT_EQ(arrows->buttons[0]->GetColor().a, 1);
    // Unlike the selector's dimmed arrow, the arrow that leads nowhere is faded out completely.
    EXPECT_FLOAT_EQ(arrows->buttons[1]->GetColor().a, 0);
}

// With costSize set, the limits hold for the companion's edges and not its centre. It is 20 wide,
// so within 0 to 100 its centre may run from 10 to 90.
TEST_F(SharedWidgetsTest, DragScriptKeepsTheCompanionWithinItsLimits) {
    auto* area = Box("Area", 0, 0, 1600, 900);
    auto* companion = Box("Companion", 500, 400, 20, 20, area);
    companion->Transform().SetPivot({0.5f, 0.5f});
    companion->Transform().SetAnchoredPosition({50, 50});
    auto* handle = Box("Handle", 500, 400, 40, 40, area);
    handle->Transform().SetPivot({0.5f, 0.5f});
    handle->Transform().SetAnchoredPosition({50, 50});
    auto* drag = handle->AddComponent<Utils::DragScript>();
    drag->moveChild = &companion->Transform();
    drag->costSize = true;
    drag->minX = 0;
    drag->maxX = 100;
    drag->minY = 0;
    drag->maxY = 100;
    // Locks the vertical axis for dragging; the pointer's climb to 300 below must leave y at 50.
    drag->y = false;
    Frame();

    Drag({50, 50}, {400, 300}, 6, false);  // far right: the centre stops at 90, y stays
    EXPECT_NEAR(companion->Transform().AnchoredPosition().x, 90, 1e-3);
    EXPECT_NEAR(companion->Transform().AnchoredPosition().y, 50, 1e-3);
    EXPECT_NEAR(handle->Transform().AnchoredPosition().x, 90, 1e-3) << "the handle cannot leave the limits";
    // The drag above was left unreleased, so this continues it past the left limit, where the
    // centre stops at 0 + 10.
    MoveTo(-300, 50);
    Frame();
    Release();
    EXPECT_NEAR(companion->Transform().AnchoredPosition().x, 10, 1e-3);

    companion->Transform().SetAnchoredPosition({500, -40});
    // The correction works on both axes, even with vertical dragging switched off: 500 becomes 90
    // and -40 becomes 10.
    drag->CorrectPosition();
    EXPECT_NEAR(companion->Transform().AnchoredPosition().x, 90, 1e-3);
    EXPECT_NEAR(companion->Transform().AnchoredPosition().y, 10, 1e-3);

    drag->disableOnEnd = true;
    drag->disableChildren = {engine::Ref<engine::GameObject>(companion)};
    // This drag is released, which is what switches off both the listed companion and the handle
    // itself.
    Drag({90, 10}, {60, 10});
    EXPECT_FALSE(companion->ActiveSelf());
    EXPECT_FALSE(handle->ActiveSelf());
}

TEST_F(SharedWidgetsTest, RectanglesOverlapOnlyWhenTheyShareArea) {
    auto* a = Box("A", 0, 0, 100, 100);
    // A ends at x = 100 exactly where B begins, so the shared area is zero and the overlap test
    // must say no.
    auto* b = Box("B", 100, 0, 100, 100);  // shares only an edge
    // C overlaps A by a single unit each way, and B in a strip one unit high, the smallest
    // whole-unit overlaps.
    auto* c = Box("C", 99, 99, 100, 100);
    using Ext = ui::RectTransformExtensions;
    EXPECT_FALSE(Ext::Overlaps(a->Transform(), b->Transform()));
    EXPECT_TRUE(Ext::Overlaps(a->Transform(), c->Transform()));
    EXPECT_TRUE(Ext::Overlaps(c->Transform(), b->Transform()));
    // Doubling the width makes A run from 0 to 200, which covers B's range of 100 to 200.
    a->Transform().SetLocalScale({2, 1});
    const engine::Rect world = Ext::WorldRect(a->Transform());
    EXPECT_FLOAT_EQ(world.width, 200);
    EXPECT_FLOAT_EQ(world.height, 100);
    EXPECT_TRUE(Ext::Overlaps(a->Transform(), b->Transform())) << "scaled about its corner it now reaches B";
}

// A plain TEST is enough, as these static calls need neither a world nor a frame loop.
TEST(ICloudStubs, AnswerNeutralValues) {
    EXPECT_EQ(ICloud::iOSPlugin::GetBatteryStatus(), 0);
    EXPECT_EQ(ICloud::iOSPlugin::iCloudGetValue("k"), "");
    EXPECT_FALSE(ICloud::iOSPlugin::iCloudSaveBoolValue("k", true));
    EXPECT_EQ(ICloud::iOSPlugin::iCloudGetIntValue("k"), 0);
}

}  // namespace
