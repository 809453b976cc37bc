// The design app on the keys and a pad, through real key and pad presses: a phone from its name to
// the create button, sliders stepped by the arrows, Cancel stepping back or closing what is on top,
// the mouse after the keys, and pictures of the highlight frame (when PF_PICTURES names a folder).
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

#include "CreationFixture.h"
#include "core/Data.h"
#include "design/CreationChar.h"
#include "design/DefaultDesigns.h"
#include "design/FloatingHandle.h"
#include "design/Pallete.h"
#include "engine/Canvas.h"
#include "engine/ColorPicker.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "engine/Selectable.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "fixtures/market-db/MarketDb.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

using engine::Key;
using engine::MoveDirection;

Creation& Wizard() { return *Creation::Instance; }

engine::Selectable* SelectableOf(engine::GameObject* o) { return o ? o->GetComponent<engine::Selectable>() : nullptr; }

// Where an arrow really leads from a control: sliders keep left and right for their value, a field
// being typed into keeps them for its caret.
engine::Selectable* Step(engine::Selectable* from, MoveDirection dir) {
    const bool horizontal = dir == MoveDirection::Left || dir == MoveDirection::Right;
    if (horizontal && dynamic_cast<engine::Slider*>(from)) return nullptr;
    if (auto* field = dynamic_cast<engine::InputField*>(from); horizontal && field && field->IsFocused()) return nullptr;
    return from->FindSelectable(dir);
}

Key KeyOf(MoveDirection dir) {
    switch (dir) {
        case MoveDirection::Up: return Key::Up;
        case MoveDirection::Down: return Key::Down;
        case MoveDirection::Left: return Key::Left;
        default: return Key::Right;
    }
}

// Presses the arrows that lead the focus from where it is to `target`, one real key press at a
// time, planning the way from the links the wizard has now.
::testing::AssertionResult WalkTo(RealInput& input, engine::GameObject* target) {
    for (int presses = 0; presses < 30; ++presses) {
        auto* from = SelectableOf(RealInput::Selected());
        if (!from) return ::testing::AssertionFailure() << "nothing has the focus";
        if (from->Owner() == target) return ::testing::AssertionSuccess();
        std::map<engine::Selectable*, MoveDirection> firstStep;
        std::deque<engine::Selectable*> todo{from};
        firstStep[from] = MoveDirection::None;
        MoveDirection found = MoveDirection::None;
        while (!todo.empty() && found == MoveDirection::None) {
            auto* s = todo.front();
            todo.pop_front();
            for (auto dir : {MoveDirection::Up, MoveDirection::Down, MoveDirection::Left, MoveDirection::Right}) {
                auto* next = Step(s, dir);
                if (!next || firstStep.count(next)) continue;
                firstStep[next] = s == from ? dir : firstStep[s];
                if (next->Owner() == target) found = firstStep[next];
                todo.push_back(next);
            }
        }
        if (found == MoveDirection::None)
            return ::testing::AssertionFailure() << "the arrows lead nowhere near " << sweep::PathOf(target) << " from "
                                                 << sweep::PathOf(from->Owner());
        input.Key(KeyOf(found));
        input.Frames(2);
    }
    return ::testing::AssertionFailure() << "too many presses to reach " << sweep::PathOf(target);
}

// A rival's product on sale, on the small database's terms.
void OnSale(int office, int company, const char* name, std::vector<int> devices = {}) {
    NewsComponent r;
    r.name = name;
    r.price = 120;
    r.productionCost = 60;
    r.technologyRate = 30;
    r.rating = 7.25f;
    r.valuesArr.value = std::vector<int>(devices.empty() ? 23 : 36, 1);
    r.addValuesArr.value = std::move(devices);
    const int id = Data::GetComponentsNumber(office, company);
    Data::SetNewComponent(office, company, id, r);
    Data::SetIntArray("Company" + std::to_string(company) + (office == 2 ? "CpuOnSale" : "OSOnSale"), {id});
}
// The game screen with the design app open on its name page; nothing has the focus yet. One
// processor and one phone system are on sale.
void Open(RealInput& input) {
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    market_db::Install();
    for (int company : {2, 9, 10, 11})
        for (const char* line : {"CpuOnSale", "OSOnSale"}) Data::SetIntArray("Company" + std::to_string(company) + line, {});
    OnSale(2, 9, "Dim 1");
    OnSale(3, 2, "Droid 1", {0, 2});
    for (int id = 0; id < 62; ++id) Data::SetInt("SmartphoneCharLevel" + std::to_string(id), 2);
    shell::UIController::Instance->OpenApp(0);
    input.Seconds(1.5f);
}
// A phone named "Nova 1" by the keys alone: the first arrow gives the focus to the series field.
void NameByKeys(RealInput& input) {
    input.Key(Key::Down);
    input.Frames(2);
    EXPECT_EQ(RealInput::Selected(), Wizard().seriesInput->Owner());
    input.Type("Nova");
    input.Key(Key::Return);
    EXPECT_EQ(RealInput::Selected(), Wizard().modelInput->Owner());
    input.Type("1");
    input.Key(Key::Return);
    input.Frames(2);
    input.Key(Key::Return);  // the confirm button
    input.Seconds(1.0f);
}

// The design section's colour panel, opened from the first swatch row by the pointer.
engine::GameObject* ColourPanel(RealInput& input) {
    Open(input);
    auto& c = Wizard();
    c.seriesInput->SetText("Nova");
    c.modelInput->SetText("1");
    c.ConfirmName();
    input.Seconds(1.0f);
    input.Click(c.pageSelectionPanel->Find("Design/Icon"));
    input.Seconds(1.0f);
    for (int p = 0; auto* row = c.RowAt(p); ++p)
        if (row->colorButtons[0] && row->colorButtons[0]->ActiveInHierarchy()) {
            input.Click(row->colorButtons[0].Get());
            break;
        }
    input.Seconds(0.6f);
    return Pallete::Instance()->panel.Get();
}

const sweep::Add windows[] = {
    // The square takes the arrows for its colour; Submit on it goes on to the hue bar.
    {"wizard pages", "colour panel", ColourPanel, true, {[](RealInput& input) { input.Key(Key::Return); }}},
    {"wizard pages", "full-screen preview", [](RealInput& input) {
         Open(input);
         auto& c = Wizard();
         c.seriesInput->SetText("Nova");
         c.modelInput->SetText("1");
         c.ConfirmName();
         input.Seconds(1.0f);
         input.Click(c.pageSelectionPanel->Find("Design/Icon"));
         input.Seconds(1.0f);
         input.Click(c.designPage->Find("FullScreen"));
         input.Seconds(1.0f);
         return c.root.Get();
     }},
};

class CreationKeys : public CreationFixture {
};

}  // namespace

TEST_F(CreationKeys, APhoneFromItsNameToTheCreateButtonByTheKeysAlone) {
    RealInput input;
    Open(input);
    auto& c = Wizard();
    NameByKeys(input);
    ASSERT_EQ(c._productName, "Nova 1");
    ASSERT_TRUE(c._inComponents);
    // The confirm button went with the name page: the focus is on the processor's makers.
    auto* focus = RealInput::Selected();
    ASSERT_TRUE(focus);
    EXPECT_TRUE(focus->IsChildOf(c.componentsSelectionCg->Owner())) << sweep::PathOf(focus);

    // The next button walks the selectors, pages and sections up to the price.
    ASSERT_TRUE(WalkTo(input, c.nextButton.Get()));
    for (int i = 0; i < 40 && c._selSection != 2; ++i) {
        input.Key(Key::Return);
        input.Seconds(0.5f);
        if (c.noticePanel->Owner()->ActiveInHierarchy()) {
            // The design tip before the price takes the keys; its button gives them back.
            ASSERT_EQ(RealInput::Selected(), c.noticePanel->Owner()->Find("Ok"));
            input.Key(Key::Return);
            input.Seconds(0.5f);
            ASSERT_FALSE(c.noticePanel->Owner()->ActiveInHierarchy());
        }
        if (c._selSection != 2) {
            ASSERT_EQ(RealInput::Selected(), c.nextButton.Get()) << "page " << c.page << ": " << sweep::PathOf(RealInput::Selected());
        }
    }
    ASSERT_EQ(c._selSection, 2);
    // The next button hid with the bottom bar: the price slider has the keys, and the arrows step the price.
    input.Seconds(0.5f);
    ASSERT_EQ(RealInput::Selected(), c.priceSlider->Owner());
    const int price = c._price;
    input.Key(Key::Right);
    input.Key(Key::Right);
    EXPECT_EQ(c._price, price + 2);
    input.Key(Key::Left);
    EXPECT_EQ(c._price, price + 1);

    ASSERT_TRUE(WalkTo(input, Creation::priceCreateButton.Get())) << Creation::warningText->GetText();
    input.Key(Key::Return);
    input.Seconds(1.0f);
    EXPECT_EQ(Data::GetInt("SmartphoneAmount", 0), 1) << "the development started";
    EXPECT_FALSE(shell::UIController::Instance->appOpened);
}

TEST_F(CreationKeys, TheArrowsStepARowsSliderWithinItsCapAndItsButtonsStayForThePointer) {
    RealInput input;
    Open(input);
    auto& c = Wizard();
    NameByKeys(input);
    c.ClickSmartphoneSection(2);  // the first characteristic pages
    input.Seconds(1.0f);
    auto* row = c.RowAt(0);
    ASSERT_TRUE(row && row->slider);
    input.Key(Key::Down);
    ASSERT_TRUE(WalkTo(input, row->slider->Owner()));
    const int id = row->id;
    const int cap = static_cast<int>(row->slider->MaxValue());
    ASSERT_GE(cap, 1);
    // Down to the floor, then up to the researched level and one press past it.
    for (int i = 0; i <= cap; ++i) input.Key(Key::Left);
    EXPECT_EQ(c._values[static_cast<size_t>(id)], static_cast<int>(row->slider->MinValue()));
    const int floor = c._values[static_cast<size_t>(id)];
    input.Key(Key::Right);
    EXPECT_EQ(c._values[static_cast<size_t>(id)], floor + 1);
    for (int i = 0; i <= cap; ++i) input.Key(Key::Right);
    EXPECT_EQ(c._values[static_cast<size_t>(id)], cap);
    EXPECT_EQ(RealInput::Selected(), row->slider->Owner()) << "left and right never leave the slider";
    // The step buttons beside it are the pointer's: the arrows never stop on them.
    for (auto* part : {row->downButton.Get(), row->upButton.Get()})
        EXPECT_EQ(SelectableOf(part->Owner()->Parent())->Nav().mode, engine::NavigationLinks::Mode::None);
}

TEST_F(CreationKeys, CancelStepsBackClosesWhatIsOnTopAndFirstEndsAnEdit) {
    struct Case {
        const char* name;
        bool pad;
    };
    for (const Case& k : {Case{"keyboard", false}, Case{"pad", true}}) {
        SCOPED_TRACE(k.name);
        engine::World::Instance().Reset();
        engine::Navigation::Reset();
        RealInput input;
        Open(input);
        auto& c = Wizard();
        auto cancel = [&] {
            if (k.pad) input.Pad(engine::PadButton::B);
            else input.Key(Key::Escape);
            input.Seconds(0.6f);
        };
        // In the series field: the first Cancel ends the edit, the app stays.
        input.Key(Key::Down);
        input.Type("Nov");
        ASSERT_TRUE(c.seriesInput->IsFocused());
        cancel();
        EXPECT_FALSE(c.seriesInput->IsFocused());
        EXPECT_TRUE(shell::UIController::Instance->appOpened);
        c.seriesInput->SetText("Nova");
        c.modelInput->SetText("1");
        c.ConfirmName();
        input.Seconds(1.0f);
        c._clickDelay = 0;
        c.ClickCreationSectionButton(1);  // the design section
        input.Seconds(1.0f);
        // The unlock panel over the design: Cancel closes it and the wizard stays on its page.
        auto& prices = c.defaultDesigns->phone.backCoverDesignUnlockPrices;
        prices.assign(std::max<size_t>(prices.size(), 2), 0);
        prices[1] = 30;
        c._designValues[0] = 1;
        c.ClickUnlockDesign(false);
        input.Seconds(0.6f);
        ASSERT_TRUE(c.unlockDesignObject->Owner()->ActiveInHierarchy());
        const int page = c.page;
        cancel();
        EXPECT_FALSE(c.unlockDesignObject->Owner()->ActiveInHierarchy());
        EXPECT_EQ(c.page, page);
        // The full-screen preview: Cancel leaves it for the page it covered.
        c.FullScreen();
        input.Seconds(0.6f);
        ASSERT_TRUE(c._fullScreen);
        cancel();
        EXPECT_FALSE(c._fullScreen);
        EXPECT_EQ(c.page, page);
        // In a section Cancel goes back to the name page with the product kept, there it closes the app.
        cancel();
        input.Seconds(0.5f);
        EXPECT_EQ(c.page, 0);
        EXPECT_TRUE(shell::UIController::Instance->appOpened);
        cancel();
        EXPECT_FALSE(shell::UIController::Instance->appOpened);
    }
}

TEST_F(CreationKeys, TheMouseStillWorksAfterTheKeys) {
    RealInput input;
    Open(input);
    auto& c = Wizard();
    NameByKeys(input);
    c.ClickSmartphoneSection(2);
    input.Seconds(1.0f);
    input.Key(Key::Down);
    ASSERT_TRUE(engine::Navigation::KeysDriving());
    ASSERT_TRUE(engine::Navigation::Highlight()->ActiveSelf());
    EXPECT_TRUE(engine::Canvas::IsDrawn(*engine::Navigation::Highlight())) << "the keys' frame shows over the app";
    // A click on the second page button: the page changes and the keys' frame goes.
    auto* pageButton = c.smartphoneSectionSelectors[2].buttonFills[1]->Owner();
    input.MoveTo(RealInput::CentreOf(pageButton) + engine::Vector2{40, 30});
    input.Click(pageButton);
    input.Seconds(0.8f);
    EXPECT_EQ(c.page, 2);
    EXPECT_FALSE(engine::Navigation::Highlight()->ActiveSelf());
    // A row's step button still answers the pointer.
    auto* row = c.RowAt(0);
    ASSERT_TRUE(row && row->slider);
    row->slider->SetValue(row->slider->MinValue());
    const int before = c._values[static_cast<size_t>(row->id)];
    input.Click(row->upButton->Owner()->Parent());
    EXPECT_EQ(c._values[static_cast<size_t>(row->id)], before + 1);
}

// Pictures of the keys' frame for looking at, written only when PF_PICTURES names a folder.
TEST_F(CreationKeys, PicturesOfTheHighlightFrame) {
    const char* folder = std::getenv("PF_PICTURES");
    if (!folder) GTEST_SKIP() << "set PF_PICTURES to a folder to write the pictures";
    RealInput input;
    Open(input);
    auto& c = Wizard();
    input.Key(Key::Down);
    input.Frames(3);
    EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / "keys-name-page.png"));
    input.Type("Nova");
    input.Key(Key::Return);
    input.Type("1");
    input.Key(Key::Return);
    input.Frames(2);
    input.Key(Key::Return);
    input.Seconds(1.0f);
    input.Frames(3);
    EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / "keys-component-page.png"));
    c.ClickSmartphoneSection(2);
    input.Seconds(1.0f);
    input.Key(Key::Down);
    input.Seconds(0.3f);
    EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / "keys-row-slider.png"));
    c._clickDelay = 0;
    c.ClickCreationSectionButton(2);
    input.Seconds(1.0f);
    input.Key(Key::Right);
    input.Seconds(0.3f);
    EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / "keys-price.png"));
}

TEST_F(CreationKeys, ASwatchOpensTheColourPanelOnTheKeysAndCancelBringsTheFocusBack) {
    RealInput input;
    auto* panel = ColourPanel(input);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    input.Pad(engine::PadButton::B);  // closed again: from here on the keys alone
    input.Seconds(0.6f);
    ASSERT_FALSE(panel->ActiveInHierarchy());
    auto& c = Wizard();
    CreationChar* row = nullptr;
    for (int p = 0; (row = c.RowAt(p)) != nullptr; ++p)
        if (row->colorButtons[0] && row->colorButtons[0]->ActiveInHierarchy()) break;
    ASSERT_TRUE(row);
    auto* swatch = row->colorButtons[0].Get();
    input.Key(Key::Down);
    ASSERT_TRUE(WalkTo(input, swatch));
    input.Key(Key::Return);
    input.Seconds(0.6f);
    ASSERT_TRUE(panel->ActiveInHierarchy());
    auto* picker = Pallete::Instance()->colorPicker.Get();
    ASSERT_EQ(RealInput::Selected(), picker->Area()->Owner()) << "the keys start on the colour square";
    // The arrows pick on the square and the device's colour follows at once.
    const int colour = row->id;
    picker->SetHsv(0.5f, 0.5f, 0.5f);
    input.Key(Key::Right);
    input.Key(Key::Up);
    EXPECT_NEAR(picker->Saturation(), 0.55f, 1e-4f);
    EXPECT_NEAR(picker->Value(), 0.55f, 1e-4f);
    EXPECT_EQ(c.colors[static_cast<size_t>(colour)].r, picker->GetColor().r);
    // Submit goes on to the hue bar, whose arrows turn the hue.
    input.Key(Key::Return);
    ASSERT_EQ(RealInput::Selected(), picker->HueSlider()->Owner());
    input.Key(Key::Right);
    EXPECT_GT(picker->Hue(), 0.5f);
    // Cancel closes the panel with the colour kept and hands the keys back to the swatch.
    const engine::Color chosen = picker->GetColor();
    input.Key(Key::Escape);
    input.Seconds(0.6f);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_EQ(RealInput::Selected(), swatch);
    EXPECT_EQ(c.colors[static_cast<size_t>(colour)].g, chosen.g);
}

TEST_F(CreationKeys, AHandleRowMovesItsElementOnTheArrowsWhileItsPlaceIsBeingChanged) {
    RealInput input;
    Open(input);
    auto& c = Wizard();
    NameByKeys(input);
    input.Click(c.pageSelectionPanel->Find("Design/Icon"));
    input.Seconds(1.0f);
    CreationChar* row = nullptr;
    for (int p = 0; (row = c.RowAt(p)) != nullptr; ++p)
        if (row->changePositionButton && row->changePositionButton->ActiveInHierarchy()) break;
    ASSERT_TRUE(row && row->targetHandle);
    auto* handle = row->targetHandle->GetComponent<FloatingHandle>();
    ASSERT_TRUE(handle && handle->target);
    input.Key(Key::Down);
    ASSERT_TRUE(WalkTo(input, row->changePositionButton.Get()));
    input.Key(Key::Return);
    input.Frames(2);
    // The confirm button took the change button's place, and with it the keys.
    ASSERT_EQ(RealInput::Selected(), row->confirmPositionButton.Get());
    const engine::Vector2 before = handle->target->Transform().WorldPosition();
    input.Key(Key::Down);
    input.Key(Key::Down);
    const engine::Vector2 after = handle->target->Transform().WorldPosition();
    EXPECT_LT(after.y, before.y) << "the element moved down";
    EXPECT_EQ(RealInput::Selected(), row->confirmPositionButton.Get()) << "the arrows moved the element, not the focus";
    input.Key(Key::Return);
    input.Frames(2);
    EXPECT_FALSE(row->targetHandle->ActiveSelf());
    EXPECT_EQ(RealInput::Selected(), row->changePositionButton.Get());
}
