// The market's panels played on the keys alone and on a pad alone: each opens over the control the
// player stands on, takes the focus at once, answers the keys inside, and Cancel closes it alone and
// gives the focus back to the control that opened it (the app or panel under it keeps the keys).
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "MarketScreenFixture.h"
#include "core/TimeController.h"
#include "design/Creation.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "engine/Selectable.h"
#include "engine/Slider.h"
#include "fixtures/market-db/MarketDb.h"
#include "market/FinanceController.h"
#include "market/MarketPanels.h"
#include "market/PartnershipController.h"
#include "shell/FoundingState.h"
#include "ui/InputController.h"
#include "ui/InputPanel.h"
#include "shell/UIController.h"
#include "support/RealInput.h"

namespace {

// The player's hands: the keyboard, or a pad's d-pad and buttons.
struct Hands {
    RealInput& input;
    bool pad;
    void Press(engine::Key key, engine::PadButton button) {
        if (pad) input.Pad(button);
        else input.Key(key);
    }
    void Down() { Press(engine::Key::Down, engine::PadButton::DpadDown); }
    void Right() { Press(engine::Key::Right, engine::PadButton::DpadRight); }
    void Submit() { Press(engine::Key::Return, engine::PadButton::A); }
    void Cancel() { Press(engine::Key::Escape, engine::PadButton::B); }
};

MarketPanels* Panels() { return MarketPanels::Instance(); }
PartnershipController* Partnership() { return PartnershipController::Instance(); }
engine::GameObject* Selected() { return RealInput::Selected(); }
engine::GameObject* OwnerOf(engine::Component* c) { return c ? c->Owner() : nullptr; }

// A key user on the desktop: the focus on its default control.
engine::GameObject* OnTheDesktop(RealInput& input) {
    engine::Screens::Load("MainScene");
    input.Seconds(0.5f);
    auto* desktop = shell::UIController::Instance;
    if (!desktop || !desktop->defaultSelectable) return nullptr;
    input.Key(engine::Key::Down);  // the first arrow gives the desktop the focus
    return Selected() == desktop->defaultSelectable->Owner() ? Selected() : nullptr;
}

// A key user in the design app on a new phone's processor page, standing on the negotiate button
// of a rival's chip.
engine::GameObject* OnTheNegotiateButton(RealInput& input) {
    shell::NewGameChoice choice;
    choice.companyName = "Nimbus Labs";
    if (!shell::FoundingState::ApplyNewGame(choice)) return nullptr;
    Data::SetBool("StartRelease", true);
    Data::SetBoolSetting("TrainingFinished", true);
    engine::Screens::Load("MainScene");
    input.Seconds(0.5f);
    market_db::Install();
    OneRivalChipOnSale();
    if (!shell::UIController::Instance) return nullptr;
    shell::UIController::Instance->OpenApp(0);
    input.Seconds(1.5f);
    Creation* c = Creation::Instance;
    if (!c) return nullptr;
    c->SelectOffice(0);
    c->seriesInput->SetText("Nova");
    c->modelInput->SetText("1");
    c->ConfirmName();
    input.Seconds(0.6f);
    c->ClickSmartphoneSection(0);
    input.Seconds(0.6f);
    engine::GameObject* negotiate = c->partnershipButton.Get();
    if (!negotiate || !negotiate->ActiveInHierarchy()) return nullptr;
    // The arrows' way through the wizard is the design app's own sweep: the player stands on it now.
    engine::EventSystem::Instance().SetSelectedGameObject(negotiate);
    engine::Navigation::SetKeysDriving(true);
    input.Frames(2);
    return negotiate;
}

bool AppShown() { return shell::UIController::Instance && shell::UIController::Instance->appOpened; }

ui::InputPanel* AppKeys() {
    auto* desktop = shell::UIController::Instance;
    shell::App* app = desktop ? desktop->GetApp(0) : nullptr;
    return app && app->canvas ? app->canvas->GetComponent<ui::InputPanel>() : nullptr;
}

struct Case {
    std::string name;
    // Brings the game to where the panel opens; returns the control the player stands on.
    std::function<engine::GameObject*(RealInput&)> before;
    // Opens the panel from there (the player's press, or the game's own event); returns it.
    std::function<engine::CanvasGroup*(RealInput&, Hands&)> open;
    std::function<engine::GameObject*()> first;  // where the panel's keys start
    // Presses something inside and checks its answer.
    std::function<void(RealInput&, Hands&)> inside;
    // What else holds once Cancel has closed it.
    std::function<void(RealInput&, Hands&)> after;
    // Where the focus is then (default: the control the player stood on).
    std::function<bool(engine::GameObject* opener)> focusBack = {};
};

engine::CanvasGroup* OpenOffer(RealInput& input) {
    if (!Partnership() || !Partnership()->PrepareRequest(4, 2, 0, 50'000, 0.8f, 0.9f, false)) return nullptr;
    input.Seconds(1.5f);
    return Panels()->partnershipPanel.Get();
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"price talk over the design app", OnTheNegotiateButton,
         [](RealInput& input, Hands& hands) {
             hands.Submit();
             input.Seconds(0.5f);
             return Panels()->creationConversationCg.Get();
         },
         [] { return OwnerOf(Panels()->creationConversationOfferSlider.Get()); },
         [](RealInput&, Hands& hands) {
             auto* slider = Panels()->creationConversationOfferSlider.Get();
             hands.Press(engine::Key::Left, engine::PadButton::DpadLeft);
             EXPECT_LT(slider->Value(), 1.0f) << "the arrows along the track lower the share";
             hands.Down();
             EXPECT_EQ(Selected(), OwnerOf(Panels()->creationConfirmOfferButton.Get()));
         },
         [](RealInput&, Hands&) {
             // Only the talk closed: the design app is open and has the keys back (its own Cancel steps
             // back through the wizard).
             EXPECT_TRUE(AppShown());
             ASSERT_TRUE(ui::InputController::Instance);
             EXPECT_EQ(ui::InputController::Instance->panel.Get(), AppKeys());
             EXPECT_TRUE(AppKeys() && AppKeys()->IsActive());
         }},
        {"answered price talk over the design app", OnTheNegotiateButton,
         [](RealInput& input, Hands& hands) {
             hands.Submit();
             input.Seconds(0.5f);
             return Panels()->creationConversationCg.Get();
         },
         [] { return OwnerOf(Panels()->creationConversationOfferSlider.Get()); },
         [](RealInput& input, Hands& hands) {
             hands.Down();
             hands.Submit();
             input.Seconds(0.8f);
             EXPECT_TRUE(Panels()->creationConversationAcceptedIcon->Owner()->ActiveSelf());
             EXPECT_EQ(Selected(), OwnerOf(Panels()->closeCreationConversationButton.Get()));
         },
         [](RealInput&, Hands&) { EXPECT_TRUE(AppShown()); },
         // The negotiate button hides once a talk is answered: the keys stay in the app's window.
         [](engine::GameObject*) {
             auto* app = shell::UIController::Instance ? shell::UIController::Instance->GetApp(0) : nullptr;
             return Selected() && app && app->canvas && Selected()->IsChildOf(app->canvas.Get()) && Selected()->ActiveInHierarchy();
         }},
        {"rival's offer on the desktop", OnTheDesktop, [](RealInput& input, Hands&) { return OpenOffer(input); },
         [] { return OwnerOf(Panels()->acceptButton.Get()); },
         [](RealInput&, Hands& hands) {
             hands.Right();
             EXPECT_EQ(Selected(), OwnerOf(Panels()->conversationButton.Get()));
         },
         [](RealInput&, Hands&) {
             // Refused as its close button refuses it: the presentation waiting for the answer goes on.
             EXPECT_EQ(Partnership()->_requestStatus, 0);
             EXPECT_EQ(Data::GetLong("CpuCopiesSold0"), 0);
         }},
        {"negotiation over the offer",
         [](RealInput& input) -> engine::GameObject* {
             if (!OnTheDesktop(input) || !OpenOffer(input)) return nullptr;
             Hands keys{input, false};
             keys.Right();
             return Selected() == OwnerOf(Panels()->conversationButton.Get()) ? Selected() : nullptr;
         },
         [](RealInput& input, Hands& hands) {
             hands.Submit();
             input.Seconds(0.5f);
             return Panels()->conversationCg.Get();
         },
         [] { return OwnerOf(Panels()->conversationOfferSlider.Get()); },
         [](RealInput&, Hands& hands) {
             const float before = Panels()->conversationOfferSlider->Value();
             hands.Right();
             EXPECT_FLOAT_EQ(Panels()->conversationOfferSlider->Value(), before + 1);
         },
         [](RealInput&, Hands&) {
             EXPECT_EQ(Partnership()->_requestStatus, 0);  // an unanswered talk refuses the offer
             EXPECT_TRUE(Panels()->partnershipPanel->Owner()->ActiveInHierarchy());
         }},
        {"loan warning on the desktop", OnTheDesktop,
         [](RealInput& input, Hands&) {
             Data::SetLong("Balance", 1'000'000);
             FinanceController::RemoveMonthlyMoney(3'000'000);
             input.Seconds(0.5f);
             return Panels()->loanCg.Get();
         },
         [] { return OwnerOf(Panels()->loanCloseButton.Get()); }, [](RealInput&, Hands&) {},
         [](RealInput&, Hands&) { EXPECT_EQ(TimeController::Instance()->PanelCount(), 0) << "its pause ends with it"; }},
    };
    return cases;
}

class MarketPanelKeys : public MarketScreenFixture, public ::testing::WithParamInterface<std::tuple<std::size_t, bool>> {};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<std::size_t, bool>>& info) {
    std::string out;
    bool upper = true;
    for (char c : Cases()[std::get<0>(info.param)].name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            upper = false;
        } else {
            upper = true;
        }
    }
    return out + (std::get<1>(info.param) ? "Pad" : "Keys");
}

}  // namespace

TEST_P(MarketPanelKeys, OpensOnTheKeysAnswersThemAndCancelGivesTheFocusBack) {
    const Case& c = Cases()[std::get<0>(GetParam())];
    RealInput input;
    ASSERT_TRUE(input.Started());
    Hands hands{input, std::get<1>(GetParam())};
    engine::GameObject* opener = c.before(input);
    ASSERT_NE(opener, nullptr) << "the player never stood where the panel opens";
    const engine::Ref<engine::GameObject> openerRef(opener);

    engine::CanvasGroup* panel = c.open(input, hands);
    ASSERT_TRUE(panel && Shown(panel)) << "the panel did not open";
    EXPECT_EQ(Selected(), c.first()) << "the keys start at " << (Selected() ? Selected()->Name() : "nothing");
    c.inside(input, hands);

    hands.Cancel();
    input.Seconds(0.5f);
    EXPECT_FALSE(panel->Owner()->ActiveInHierarchy()) << "Cancel left the panel open";
    if (c.focusBack) EXPECT_TRUE(c.focusBack(openerRef.Get())) << "the focus is on " << (Selected() ? Selected()->Name() : "nothing");
    else EXPECT_EQ(Selected(), openerRef.Get()) << "the focus is on " << (Selected() ? Selected()->Name() : "nothing");
    c.after(input, hands);
}

INSTANTIATE_TEST_SUITE_P(Panels, MarketPanelKeys, ::testing::Combine(::testing::Range<std::size_t>(0, Cases().size()), ::testing::Bool()),
                         CaseName);

// The bankruptcy panel is the player's choice to make: Cancel leaves it open with the focus inside.
class MarketBankruptKeys : public MarketScreenFixture {};

TEST_F(MarketBankruptKeys, CancelLeavesThePanelOpen) {
    RealInput input;
    ASSERT_TRUE(input.Started());
    ASSERT_TRUE(OnTheDesktop(input));
    Data::MonthBackup();
    Data::SetLong("Balance", -9'000'000);
    FinanceController::RemoveMonthlyMoney(3'000'000);
    input.Seconds(1.5f);
    auto* panel = Panels()->bankruptPanel.Get();
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(Selected(), Panels()->loadLastMonthButton->Owner());
    for (bool pad : {false, true}) {
        Hands{input, pad}.Cancel();
        input.Seconds(0.5f);
        EXPECT_TRUE(Shown(panel));
        EXPECT_TRUE(Selected() && Selected()->IsChildOf(panel->Owner()));
    }
}
