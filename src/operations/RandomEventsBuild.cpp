// The two event panels: a plain event's announcement and the dilemma with its four answers. Both are
// modal, lie over the app windows and the market's panels, and under the not-enough-money notice that a
// refused answer opens.
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "operations/RandomEvents.h"
#include "ui/Builders.h"

namespace {
// The nine pictures of one panel, in a frame at the top of its card; only one shows at a time.
std::vector<engine::Ref<engine::Image>> BackgroundPictures(engine::GameObject* card, engine::Vector2 position, engine::Vector2 size) {
    // The anchor is the middle of the card's top edge, so the negative y in both calls moves the
    // frame down into the card.
    auto* frame = ui::Placed(card, "Backgrounds", {0.5f, 1}, position, size);
    std::vector<engine::Ref<engine::Image>> pictures;
    for (int i = 0; i < RandomEvents::Backgrounds; ++i) {
        auto* picture = ui::Picture(frame, {.name = "Background" + std::to_string(i), .sprite = "sprites/events/background" + std::to_string(i),
                                            .size = size});
        // A picture takes no clicks, so it cannot swallow one meant for a control of the panel.
        picture->SetRaycastTarget(false);
        // Picture 0 is active from the start, so the frame is not blank before an event chooses
        // its own background.
        picture->Owner()->SetActive(i == 0);
        pictures.emplace_back(picture);
    }
    return pictures;
}
}  // namespace

RandomEvents* RandomEvents::Build(engine::GameObject*) {
    auto* layer = engine::GameObject::Create("RandomEvents");
    layer->Transform().Stretch();
    layer->AddComponent<engine::Canvas>()->SetSortOrder(32);
    // The controller is added before the panels because their button handlers capture this
    // pointer.
    auto* events = layer->AddComponent<RandomEvents>();

    {
        ui::Panel p = ui::BuildPanel(layer, {.name = "RandomEventPanel", .titleKey = "random_event_title", .size = {1000, 660}});
        events->randomEventPanel = p.group;
        events->randomEventBackgrounds = BackgroundPictures(p.content, {0, -241}, {920, 262});
        events->randomEventText = ui::Label(p.content, {.name = "Text", .anchor = {0.5f, 1}, .position = {0, -462}, .size = {900, 130},
                                                        .color = ui::palette::Text, .wrap = true, .fit = true});
        events->randomEventCloseButton = ui::Button(p.content, {.name = "Close", .key = "close", .anchor = {0.5f, 0}, .position = {0, 62},
                                                                .size = {280, 64}, .onClick = [events] { events->CloseRandomEvent(); }});
    }
    {
        ui::Panel p = ui::BuildPanel(layer, {.name = "DilemmaPanel", .titleKey = "dilemma_title", .size = {1100, 800}});
        events->dilemmaPanel = p.group;
        events->dilemmaBackgrounds = BackgroundPictures(p.content, {0, -255}, {1020, 290});
        events->dilemmaText = ui::Label(p.content, {.name = "Text", .anchor = {0.5f, 1}, .position = {0, -480}, .size = {1000, 150},
                                                    .color = ui::palette::Text, .wrap = true, .fit = true});
        // The answers form a grid filled by rows: 0 and 1 above, 2 and 3 below, so a question with
        // two answers needs only the upper row. The columns stand 524 apart for buttons 508 wide,
        // a gap of 16, and the rows 78 apart for a height of 66, a gap of 12.
        for (int i = 0; i < 4; ++i) {
            const float x = i % 2 == 0 ? -262.0f : 262.0f;
            const float y = i < 2 ? 182.0f : 104.0f;
            // The index is captured by value, so each button keeps its own number and passes it on
            // as the id that the answer handlers switch on.
            auto* button = ui::Button(p.content, {.name = "Answer" + std::to_string(i), .anchor = {0.5f, 0}, .position = {x, y},
                                                  .size = {508, 66}, .onClick = [events, i] { events->ClickDilemmaButton(i); },
                                                  .color = i == 0 ? ui::palette::PanelLight : ui::palette::Accent, .fontSize = 20});
            auto* label = ui::ButtonLabel(button);
            // Answers range from a plain "no" to a sentence with a price, so the font may shrink
            // from 20 to 14. The label box is 28 narrower than the button, which keeps long text
            // off its edges.
            label->SetBestFit(true, 14, 20);
            label->Owner()->Transform().SetSizeDelta({480, 60});
            events->dilemmaButtons[static_cast<size_t>(i)] = button;
            events->dilemmaButtonTexts[static_cast<size_t>(i)] = label;
        }
        auto* close = ui::Button(p.content, {.name = "Close", .key = "close", .anchor = {0.5f, 0}, .position = {0, 62},
                                             .size = {280, 64}, .onClick = [events] { events->CloseDilemma(); }});
        // Hidden at first because a question opens with its answers. The close button also
        // overlaps the lower row of answers, so the two must not show together.
        close->Owner()->SetActive(false);
        events->dilemmaCloseButton = close;
    }
    return events;
}
