/*
 * Builds the market's panels in code and shows them on behalf of the partnership and finance
 * controllers. Build creates the widgets, keeps references to them and wires clicks and slider
 * moves to the controllers; Start then registers this object as their view, and the controllers
 * answer through the Show, Open and Close methods. Both price talks follow one cycle: opening
 * resets the widgets, the result locks the offer and brings in the close button. Panels go through
 * the current PanelStack when there is one, otherwise they simply fade. Stage and StageOffer drive
 * the same widgets with sample data.
 */
#include "market/MarketPanels.h"

#include "core/Animations.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/PhraseFormat.h"
#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/RectTransform.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "market/News.h"
#include "ui/Builders.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"


namespace {

// A null button is skipped, so callers can pass a reference's Get() straight in.
void SetUsable(engine::Button* button, bool usable) {
    if (button) button->SetInteractable(usable);
}

// A whole-number slider: a rounded track with its fill and a round handle.
engine::Slider* BuildSlider(engine::GameObject* parent, engine::Vector2 position, engine::Vector2 size) {
    auto* object = ui::Placed(parent, "OfferSlider", {0.5f, 0.5f}, position, size);
    // A radius of half the height makes the track's ends half circles: a height of 18 gives 9.
    auto* track = ui::Rounded(object, ui::palette::Track, size.y / 2);
    (void)track;
    auto* fillArea = ui::Child(object, "FillArea");
    auto* fill = ui::Child(fillArea, "Fill");
    ui::Rounded(fill, ui::palette::Accent, size.y / 2);
    auto* handleArea = ui::Child(object, "HandleArea");
    // The handle stands out from the track at 1.8 times its height. With a height of 18 it is 32.4
    // square, and the radius of 16.2 below is half of that, which makes it a circle.
    auto* handle = ui::Placed(handleArea, "Handle", {0, 0.5f}, {0, 0}, {size.y * 1.8f, size.y * 1.8f});
    auto* handleImage = ui::Rounded(handle, ui::palette::Text, size.y * 0.9f);
    auto* slider = object->AddComponent<engine::Slider>();
    slider->SetFillRect(&fill->Transform());
    slider->SetHandleRect(&handle->Transform());
    slider->SetTargetGraphic(handleImage);
    // Suits offers counted in whole units; a slider over fractions has to turn this off again, as
    // the design wizard's talk does.
    slider->SetWholeNumbers(true);
    return slider;
}

// A talk's two buttons: the offer alone in the middle until it is answered, then beside the close button.
void PlaceTalkButtons(engine::Button* confirm, engine::Button* close, bool answered) {
    // The close button stays where Build put it, at x 160, so -160 mirrors it. With both 280 wide
    // they cover -300 to -20 and 20 to 300, which leaves a gap of 40. The height of 70 has to
    // match the one given in Build.
    confirm->Owner()->Transform().SetAnchoredPosition({answered ? -160.0f : 0.0f, 70});
    close->Owner()->SetActive(answered);
}

}  // namespace


void MarketPanels::Awake() { ClaimScreenInstance(); }

void MarketPanels::Start() {
    // Every object of the screen has woken: the partnership component exists now.
    if (PartnershipController::Instance()) PartnershipController::Instance()->SetView(this);
    // The month's hook is static, so unlike the partnership it needs no instance to be there.
    FinanceController::SetMonthUi(this);
}

// Takes back both registrations made in Start, so neither controller keeps a pointer to a
// destroyed view. The partnership component may already be gone when the screen is torn down,
// hence the check.
void MarketPanels::OnDestroy() {
    if (PartnershipController::Instance()) PartnershipController::Instance()->SetView(nullptr);
    FinanceController::SetMonthUi(nullptr);
}

// The stack is looked up on each call, so the panels also work on a screen that has none; there
// they get the fade but no cancel handling from the stack.
void MarketPanels::Open(engine::CanvasGroup* panel) {
    if (auto* stack = ui::PanelStack::Current())
        stack->Open(panel);
    else
        ui::Fade::In(panel);
}

void MarketPanels::Close(engine::CanvasGroup* panel) {
    // A panel may be visible without being on the current stack, for example when Open only faded
    // it in. The stack is therefore asked first, and the fade is used for a panel that is merely
    // active. For a panel that is neither, the call does nothing.
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(panel))
        stack->Close(panel);
    else if (panel->Owner()->ActiveSelf())
        ui::Fade::Out(panel);
}

// Creates the holder, the component and every panel, and returns the component. The root serves
// only to find the PanelStack for the cancel handlers at the end; with a null root, or one without
// a stack, that step is skipped and the panels are still built.
MarketPanels* MarketPanels::Build(engine::GameObject* root) {
    // A layer of its own over the app windows, under the tutorial's: the design app's price talk opens
    // while the desktop's layer is switched off behind the app.
    auto* holder = engine::GameObject::Create("MarketPanels");
    holder->Transform().Stretch();
    holder->AddComponent<engine::Canvas>()->SetSortOrder(30);
    auto* panels = holder->AddComponent<MarketPanels>();

    // ---- the offer -------------------------------------------------------------------------------
    {
        // The close callback looks the controller up when it runs and does nothing if there is
        // none, as do the other partnership callbacks below.
        ui::Panel p = ui::BuildPanel(holder, {.name = "PartnershipPanel", .titleKey = "partnership_title",
                                              .size = {860, 470},
                                              .onClose = [] {
                                                  if (PartnershipController::Instance())
                                                      PartnershipController::Instance()->ForceClosePartnership();
                                              }});
        panels->partnershipPanel = p.group;
        ui::Picture(p.content, {.name = "DealIcon", .sprite = "sprites/market/deal", .anchor = {0, 1},
                                .position = {110, -150}, .size = {112, 112}});
        panels->parthershipText = ui::Label(p.content, {.name = "OfferText", .anchor = {0.5f, 0.5f},
                                                        .position = {70, 25}, .size = {620, 230},
                                                        .align = engine::TextAnchor::MiddleLeft, .wrap = true});
        // Turns a controller method into a click handler. Only the method pointer is captured and
        // the instance is fetched at the click, so a button never holds on to a controller that
        // has been replaced or destroyed.
        auto call = [](void (PartnershipController::*method)()) {
            return [method] {
                if (auto* c = PartnershipController::Instance()) (c->*method)();
            };
        };
        panels->acceptButton = ui::Button(p.content, {.name = "Accept", .key = "accept", .anchor = {0.5f, 0},
                                                      .position = {-270, 70}, .size = {240, 64},
                                                      .onClick = call(&PartnershipController::ConfirmRequest),
                                                      .color = ui::palette::Success});
        panels->conversationButton = ui::Button(p.content, {.name = "Negotiate", .key = "negotiate",
                                                            .anchor = {0.5f, 0}, .position = {0, 70},
                                                            .size = {240, 64},
                                                            .onClick = call(&PartnershipController::ConversationClick)});
        // The negotiate button gets a group of its own, so ShowOffer can dim it without dimming
        // accept and refuse.
        panels->conversationButtonCg = panels->conversationButton->Owner()->AddComponent<engine::CanvasGroup>();
        panels->refuseButton = ui::Button(p.content, {.name = "Refuse", .key = "refuse", .anchor = {0.5f, 0},
                                                      .position = {270, 70}, .size = {240, 64},
                                                      .onClick = call(&PartnershipController::DenyRequest),
                                                      .color = ui::palette::Danger});
    }

    // ---- the negotiation -------------------------------------------------------------------------
    {
        // No onClose is given here. The exits wired in this class are the close button below and
        // the cancel handler set in OpenConversation, and both end in the controller's
        // CloseConversation.
        ui::Panel p = ui::BuildPanel(holder, {.name = "ConversationPanel", .titleKey = "negotiate",
                                              .size = {860, 620}});
        panels->conversationCg = p.group;
        panels->conversationTitleText = ui::Label(p.content, {.name = "Product", .anchor = {0.5f, 1},
                                                              .position = {0, -110}, .size = {760, 44},
                                                              .fontSize = ui::type::Heading, .bold = true});
        panels->conversationCompanyOfferText =
            ui::Label(p.content, {.name = "CompanyOffer", .anchor = {0.5f, 1}, .position = {0, -185}, .size = {760, 80},
                                  .color = ui::palette::TextDim, .wrap = true});
        panels->conversationOfferSlider = BuildSlider(p.content, {0, 35}, {640, 18});
        // The slider's limits differ for each talk and are set in OpenConversation. A move only
        // informs the controller; the line showing the player's offer is written by
        // SetPlayerOfferText.
        panels->conversationOfferSlider->onValueChanged.AddListener([](float value) {
            if (auto* c = PartnershipController::Instance()) c->OnConversationSliderChanged(value);
        });
        panels->conversationPlayerOfferText = ui::Label(p.content, {.name = "PlayerOffer", .anchor = {0.5f, 0.5f},
                                                                    .position = {0, -25}, .size = {760, 44},
                                                                    .fontSize = ui::type::Heading});
        panels->confirmOfferButton = ui::Button(p.content, {.name = "ConfirmOffer", .key = "confirm_offer",
                                                            .anchor = {0.5f, 0}, .position = {-160, 70},
                                                            .size = {280, 64}, .onClick = [] {
                                                                if (auto* c = PartnershipController::Instance())
                                                                    c->ConfirmConversationOffer();
                                                            }});
        panels->closeConversationButton = ui::Button(p.content, {.name = "CloseConversation", .key = "close",
                                                                 .anchor = {0.5f, 0}, .position = {160, 70},
                                                                 .size = {280, 64}, .onClick = [] {
                                                                     if (auto* c = PartnershipController::Instance())
                                                                         c->CloseConversation();
                                                                 },
                                                                 .color = ui::palette::Ghost});
        auto* result = ui::Placed(p.content, "Result", {0.5f, 0}, {0, 170}, {620, 84});
        ui::Rounded(result, ui::palette::PanelLight, 18);
        panels->conversationResultBg = result;
        // Both icons share one place in the strip. ShowConversationResult switches exactly one of
        // them on.
        panels->conversationAcceptedIcon = ui::Picture(result, {.name = "Accepted", .sprite = "sprites/market/accepted",
                                                                 .anchor = {0, 0.5f}, .position = {52, 0},
                                                                 .size = {60, 60}});
        panels->conversationDeniedIcon = ui::Picture(result, {.name = "Denied", .sprite = "sprites/market/denied",
                                                               .anchor = {0, 0.5f}, .position = {52, 0},
                                                               .size = {60, 60}});
        panels->conversationResultText = ui::Label(result, {.name = "ResultText", .anchor = {0.5f, 0.5f},
                                                            .position = {40, 0}, .size = {480, 60},
                                                            .fontSize = ui::type::Heading, .bold = true});
        // The strip stays hidden until there is an answer to show.
        result->SetActive(false);
    }

    // ---- the design wizard's price talk -----------------------------------------------------------
    {
        ui::Panel p = ui::BuildPanel(holder, {.name = "CreationConversationPanel", .titleKey = "price_talk_title",
                                              .size = {860, 560}});
        panels->creationConversationCg = p.group;
        panels->creationConversationTitleText = ui::Label(p.content, {.name = "Component", .anchor = {0.5f, 1},
                                                                      .position = {0, -110}, .size = {760, 44},
                                                                      .fontSize = ui::type::Heading, .bold = true});
        auto* slider = BuildSlider(p.content, {0, 70}, {640, 18});
        // BuildSlider turns whole numbers on, but this talk offers a fraction from 0.5 to 1.0, and
        // whole steps would leave nothing to choose between the two ends.
        slider->SetWholeNumbers(false);
        // The limits are fixed here once, so OpenCreationConversation only has to reset the value.
        // They are set before the value so that 1.0 is judged against the right range.
        slider->SetMinValue(0.5f);
        slider->SetMaxValue(1.0f);
        slider->SetValueWithoutNotify(1.0f);
        slider->onValueChanged.AddListener([](float value) {
            if (auto* c = PartnershipController::Instance()) c->CreationConversationSliderChanged(value);
        });
        panels->creationConversationOfferSlider = slider;
        panels->creationConversationOfferText = ui::Label(p.content, {.name = "Offer", .anchor = {0.5f, 0.5f},
                                                                      .position = {0, 10}, .size = {760, 44},
                                                                      .fontSize = ui::type::Heading});
        panels->creationConfirmOfferButton = ui::Button(p.content, {.name = "ConfirmCreationOffer", .key = "confirm_offer",
                                                                    .anchor = {0.5f, 0}, .position = {-160, 70},
                                                                    .size = {280, 64}, .onClick = [] {
                                                                        if (auto* c = PartnershipController::Instance())
                                                                            c->ConfirmCreationOffer();
                                                                    }});
        // This button closes the panel directly and does not tell the controller, unlike the one
        // in the negotiation above. Capturing the raw pointer works because the button lives under
        // the same holder as the component.
        panels->closeCreationConversationButton = ui::Button(
            p.content, {.name = "CloseCreationConversation", .key = "close", .anchor = {0.5f, 0}, .position = {160, 70},
                        .size = {280, 64},
                        .onClick = [panels] { panels->Close(panels->creationConversationCg.Get()); },
                        .color = ui::palette::Ghost});
        auto* result = ui::Placed(p.content, "Result", {0.5f, 0}, {0, 170}, {620, 84});
        ui::Rounded(result, ui::palette::PanelLight, 18);
        panels->creationConversationResultBg = result;
        panels->creationConversationAcceptedIcon = ui::Picture(result, {.name = "Accepted", .sprite = "sprites/market/accepted",
                                                                         .anchor = {0, 0.5f}, .position = {52, 0},
                                                                         .size = {60, 60}});
        panels->creationConversationDeniedIcon = ui::Picture(result, {.name = "Denied", .sprite = "sprites/market/denied",
                                                                       .anchor = {0, 0.5f}, .position = {52, 0},
                                                                       .size = {60, 60}});
        panels->creationConversationResultText = ui::Label(result, {.name = "ResultText", .anchor = {0.5f, 0.5f},
                                                                    .position = {40, 0}, .size = {480, 60},
                                                                    .fontSize = ui::type::Heading, .bold = true});
        result->SetActive(false);
    }

    // ---- the loan warning ------------------------------------------------------------------------
    {
        // The panel's close callback, the button below and the cancel handler all go to
        // FinanceController instead of hiding the panel here, so finance is told however the
        // warning is dismissed.
        ui::Panel p = ui::BuildPanel(holder, {.name = "LoanPanel", .titleKey = "loan_title", .size = {760, 440},
                                              .onClose = [] { FinanceController::CloseLoanPanel(); }});
        panels->loanCg = p.group;
        ui::Picture(p.content, {.name = "LoanIcon", .sprite = "sprites/market/loan", .anchor = {0.5f, 1},
                                .position = {0, -140}, .size = {96, 96}});
        panels->loanText = ui::Label(p.content, {.name = "LoanText", .anchor = {0.5f, 0.5f}, .position = {0, -45},
                                                 .size = {640, 130}, .wrap = true});
        panels->loanCloseButton = ui::Button(p.content, {.name = "LoanOk", .key = "close", .anchor = {0.5f, 0},
                                                         .position = {0, 65}, .size = {260, 64},
                                                         .onClick = [] { FinanceController::CloseLoanPanel(); }});
    }

    // ---- bankruptcy ------------------------------------------------------------------------------
    {
        ui::Panel p = ui::BuildPanel(holder, {.name = "BankruptPanel", .titleKey = "bankrupt_title",
                                              .size = {820, 520}});
        panels->bankruptPanel = p.group;
        ui::Picture(p.content, {.name = "BankruptIcon", .sprite = "sprites/market/bankrupt", .anchor = {0.5f, 1},
                                .position = {0, -165}, .size = {130, 130}});
        ui::Label(p.content, {.name = "BankruptText", .key = "bankrupt_text", .anchor = {0.5f, 0.5f},
                              .position = {0, -40}, .size = {700, 100}, .wrap = true});
        // The two buttons, each 320 wide, sit at -175 and 175 with a gap of 30. OpenBankruptPanel
        // hides this one and centres the other when there is nothing to restore.
        panels->loadLastMonthButton = ui::Button(p.content, {.name = "LoadLastMonth", .key = "bankrupt_restore",
                                                             .anchor = {0.5f, 0}, .position = {-175, 70},
                                                             .size = {320, 64},
                                                             .onClick = [] { FinanceController::LoadLastMonth(); }});
        panels->finishButton = ui::Button(p.content, {.name = "FinishGame", .key = "bankrupt_finish",
                                                      .anchor = {0.5f, 0}, .position = {175, 70}, .size = {320, 64},
                                                      .onClick = [] { FinanceController::FinishGame(); },
                                                      .color = ui::palette::Danger});
    }

    // Cancel does what each panel's close button does, so no answer is left pending.
    if (auto* stack = root ? root->GetComponent<ui::PanelStack>() : nullptr) {
        // These two handlers stay the same for every showing, so they are set once on the root's
        // stack. The negotiation and bankruptcy panels set theirs on the current stack each time
        // they open.
        stack->SetOnCancel(panels->partnershipPanel.Get(), [] {
            if (PartnershipController::Instance()) PartnershipController::Instance()->ForceClosePartnership();
        });
        stack->SetOnCancel(panels->loanCg.Get(), [] { FinanceController::CloseLoanPanel(); });
    }
    return panels;
}

// Prepares the negotiate button and the text, then opens the panel. Accept and refuse are not
// touched here; SetOfferButtonsUsable switches those.
void MarketPanels::ShowOffer(const std::string& text, bool negotiable) {
    SetUsable(conversationButton.Get(), negotiable);
    conversationButtonCg->SetAlpha(negotiable ? 1.0f : 0.3f);
    // Emptied before the panel opens, or the previous offer would be readable until the animation
    // starts to write the new one.
    parthershipText->SetText("");
    Open(partnershipPanel.Get());
    Animations::TextAnim(parthershipText.Get(), text, 1.0f, 0.25f);
}

void MarketPanels::HideOffer() { Close(partnershipPanel.Get()); }

void MarketPanels::SetOfferButtonsUsable(bool usable) {
    SetUsable(acceptButton.Get(), usable);
    SetUsable(refuseButton.Get(), usable);
    // The controller's flag is read again so that switching the buttons back on does not enable
    // negotiating for an offer that excludes it. Without a controller the button stays off.
    const bool negotiable = PartnershipController::Instance() && PartnershipController::Instance()->_negotiable;
    SetUsable(conversationButton.Get(), usable && negotiable);
}

// The same widgets serve every talk, so this undoes what the last ShowConversationResult left
// behind: the result strip, the moved buttons and the locked slider. Only the close button's
// usable state is left alone; it is hidden here and enabled again with the result.
void MarketPanels::OpenConversation(const std::string& title, const std::string& companyOffer, int sliderMin,
                                    int sliderMax) {
    conversationTitleText->SetText(title);
    conversationCompanyOfferText->SetText(companyOffer);
    conversationResultText->SetText("");
    conversationResultBg->SetActive(false);
    PlaceTalkButtons(confirmOfferButton.Get(), closeConversationButton.Get(), false);
    conversationOfferSlider->SetMinValue(static_cast<float>(sliderMin));
    // The upper limit never falls below the lower one. With a minimum of 500 and a maximum of 300
    // both ends become 500, and the slider has a single value.
    conversationOfferSlider->SetMaxValue(static_cast<float>(std::max(sliderMin, sliderMax)));
    // Starts at the lowest offer without calling the listener, so the reset does not reach the
    // controller as a move by the player. The text for this first value has to come through
    // SetPlayerOfferText.
    conversationOfferSlider->SetValueWithoutNotify(static_cast<float>(sliderMin));
    conversationOfferSlider->SetInteractable(true);
    SetUsable(confirmOfferButton.Get(), true);
    if (auto* stack = ui::PanelStack::Current()) {
        // Cancel leaves the talk as its close button does: an unanswered or refused talk refuses the offer.
        stack->SetOnCancel(conversationCg.Get(), [] {
            if (auto* c = PartnershipController::Instance()) c->CloseConversation();
        });
        // Keyboard or gamepad input starts on the slider, the first thing to decide in a talk.
        stack->SetFirstSelected(conversationCg.Get(), conversationOfferSlider->Owner());
    }
    // Opened last, when the widgets, the cancel handler and the first selection are all in place.
    Open(conversationCg.Get());
}

void MarketPanels::SetPlayerOfferText(const std::string& text) { conversationPlayerOfferText->SetText(text); }

// Locks the slider and the offer button first, so an answered offer can be neither changed nor
// sent again, and then shows the answer and the way out.
void MarketPanels::ShowConversationResult(bool accepted, const std::string& text) {
    conversationOfferSlider->SetInteractable(false);
    SetUsable(confirmOfferButton.Get(), false);
    conversationResultBg->SetActive(true);
    conversationAcceptedIcon->Owner()->SetActive(accepted);
    conversationDeniedIcon->Owner()->SetActive(!accepted);
    conversationResultText->SetColor(accepted ? ui::palette::Success : ui::palette::Danger);
    conversationResultText->SetText("");
    Animations::TextAnim(conversationResultText.Get(), text, 0.5f, 0.0f);
    PlaceTalkButtons(confirmOfferButton.Get(), closeConversationButton.Get(), true);
    // CloseConversationPanel disabled this button at the end of the previous talk. Without this
    // line the second talk of a session could not be left by its button.
    SetUsable(closeConversationButton.Get(), true);
    // The selection may still be on the slider or the offer button, both just disabled, so it
    // moves to the close button. PlaceTalkButtons has to activate that button before this.
    if (auto* events = &engine::EventSystem::Instance()) events->SetSelectedGameObject(closeConversationButton->Owner());
}

// The button is disabled before the panel closes, so a second click while it fades out does not
// call the controller's CloseConversation again.
void MarketPanels::CloseConversationPanel() {
    SetUsable(closeConversationButton.Get(), false);
    Close(conversationCg.Get());
}

// The design wizard's counterpart of OpenConversation. It resets the same kinds of widgets but
// takes no limits, since Build fixed them.
void MarketPanels::OpenCreationConversation(const std::string& title) {
    creationConversationTitleText->SetText(title);
    creationConversationResultText->SetText("");
    creationConversationResultBg->SetActive(false);
    PlaceTalkButtons(creationConfirmOfferButton.Get(), closeCreationConversationButton.Get(), false);
    // Back to the top of the range without notifying the controller; the matching text comes
    // through SetCreationOfferText.
    creationConversationOfferSlider->SetValueWithoutNotify(1.0f);
    creationConversationOfferSlider->SetInteractable(true);
    SetUsable(creationConfirmOfferButton.Get(), true);
    Open(creationConversationCg.Get());
}

void MarketPanels::SetCreationOfferText(const std::string& text) { creationConversationOfferText->SetText(text); }

// Works as ShowConversationResult does, on the wizard's own set of widgets: lock the input, show
// the answer, then bring in the close button and select it.
void MarketPanels::ShowCreationResult(bool accepted, const std::string& text) {
    creationConversationOfferSlider->SetInteractable(false);
    SetUsable(creationConfirmOfferButton.Get(), false);
    creationConversationResultBg->SetActive(true);
    creationConversationAcceptedIcon->Owner()->SetActive(accepted);
    creationConversationDeniedIcon->Owner()->SetActive(!accepted);
    creationConversationResultText->SetColor(accepted ? ui::palette::Success : ui::palette::Danger);
    creationConversationResultText->SetText("");
    Animations::TextAnim(creationConversationResultText.Get(), text, 0.5f, 0.0f);
    PlaceTalkButtons(creationConfirmOfferButton.Get(), closeCreationConversationButton.Get(), true);
    SetUsable(closeCreationConversationButton.Get(), true);
    engine::EventSystem::Instance().SetSelectedGameObject(closeCreationConversationButton->Owner());
}

// The text arrives ready to show, with its amount already filled in by the caller.
void MarketPanels::OpenLoanPanel(const std::string& text) {
    loanText->SetText(text);
    Open(loanCg.Get());
}

// Only hides the panel. The player's clicks go to FinanceController first and do not call this
// directly.
void MarketPanels::CloseLoanPanel() { Close(loanCg.Get()); }

void MarketPanels::OpenBankruptPanel(bool canRestore) {
    loadLastMonthButton->Owner()->SetActive(canRestore);
    // Set on every call because the panel is reused: 0 centres the button when it stands alone,
    // and 175 puts it back beside the restore button.
    finishButton->Owner()->Transform().SetAnchoredPosition({canRestore ? 175.0f : 0.0f, 70});
    if (auto* stack = ui::PanelStack::Current()) {
        stack->SetOnCancel(bankruptPanel.Get(), [] {});  // the player chooses: restore or finish
        stack->OpenBehindBlack(bankruptPanel.Get());
    }
    else
        ui::Fade::In(bankruptPanel.Get());
}

// The name is taken by value on purpose: the routine goes on after Stage has returned, when a
// reference to the caller's string could be dangling.
engine::Routine MarketPanels::StageOffer(std::string panel) {
    // After the first release: the end of each of its presentations closes an offer panel.
    co_await engine::WaitUntil([] { return !News::Instance() || !News::Instance()->FirstReleaseRunning(); });
    // Fetched after the wait, since the component may have come or gone in the meantime.
    auto* partnership = PartnershipController::Instance();
    if (!partnership) co_return;
    // A search limited to position 0 is a prefix test, so this branch takes both "price-talk" and
    // "price-talk-result".
    if (panel.rfind("price-talk", 0) == 0) {
        // The talk over a rival's processor, as the design wizard's negotiate button opens it.
        if (Data::GetComponentsNumber(2, 1) == 0) co_return;
        // Office 2 and company 1 are the pair whose count was just checked, so there is a product
        // to talk about.
        partnership->StartCreationConversation(2, 1, 0);
        co_await engine::WaitSeconds(0.5);
        // SetValue, unlike the silent setter used when opening, runs the listener, so the
        // controller receives 0.9 as if the player had dragged the handle.
        creationConversationOfferSlider->SetValue(0.9f);
        if (panel == "price-talk-result") partnership->ConfirmCreationOffer();
        co_return;
    }
    // A sample processor of the player that a rival wants (in memory only).
    Data::SetInt("CpuPrice0", 1000);
    Data::SetInt("CpuProductionCost0", 400);
    Data::SetString("CpuName0", "Foundry F1");
    // The sample product's price, cost and name have to be stored before the request that is about
    // it.
    partnership->PrepareRequest(4, 2, 0, 50'000, 0.8f, 0.9f, false);
    co_await engine::NextFrame();
    if (panel == "offer") co_return;
    co_await engine::WaitSeconds(1.5);
    // The same method the negotiate button calls, so the talk opens by the player's own route.
    partnership->ConversationClick();
    // An offer of 880 against the sample price of 1000, passed on through the slider's listener.
    // For "negotiation" the routine ends here, with the offer set but not sent.
    conversationOfferSlider->SetValue(880);
    if (panel == "negotiation-result") {
        co_await engine::WaitSeconds(0.5);
        partnership->ConfirmConversationOffer();
    }
}

// Exact names only. The list has to match the branches in Stage: a name added only there is turned
// away by this check, and one added only here falls through to the final false.
bool MarketPanels::IsStaged(const std::string& panel) {
    for (const char* name : {"offer", "negotiation", "negotiation-result", "price-talk", "price-talk-result", "loan", "bankrupt"})
        if (panel == name) return true;
    return false;
}

// True means that the staging has begun, not that the panel is already visible: the offer and talk
// panels wait in StageOffer, while the loan and bankruptcy panels open at once. The partnership
// component is required for all of them.
bool MarketPanels::Stage(const std::string& panel) {
    if (!IsStaged(panel)) return false;
    auto* panels = Instance();
    auto* partnership = PartnershipController::Instance();
    if (!panels || !partnership) return false;
    if (panel == "offer" || panel == "negotiation" || panel == "negotiation-result") {
        panels->StartRoutine(panels->StageOffer(panel));
        return true;
    }
    if (panel == "price-talk" || panel == "price-talk-result") {
        panels->StartRoutine(panels->StageOffer(panel));
        return true;
    }
    if (panel == "loan") {
        std::string text = LanguageController::GetString("loan_text");
        try {
            // If formatting throws, the assignment never happens and the panel shows the phrase
            // with its placeholder unfilled.
            text = PhraseFormat::Format(text, {CustomMath::FormatInt(-10'000'000)});
        } catch (const std::exception&) {
        }
        panels->OpenLoanPanel(text);
        return true;
    }
    if (panel == "bankrupt") {
        // Staged with a month to restore, so that both buttons are in the picture.
        panels->OpenBankruptPanel(true);
        return true;
    }
    return false;
}
