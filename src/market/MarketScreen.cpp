#include "market/MarketScreen.h"

#include "engine/GameObject.h"
#include "market/MarketPanels.h"
#include "market/News.h"
#include "market/PartnershipController.h"
#include "release/BenchmarksController.h"
#include "release/Rating.h"
#include "shell/InputController.h"
#include "shell/InputPanel.h"
#include "ui/PanelStack.h"

void MarketScreen::Build(engine::GameObject* root) {
    if (!Rating::Instance()) engine::GameObject::Create("Rating", root)->AddComponent<Rating>();
    if (!BenchmarksController::Instance())
        engine::GameObject::Create("BenchmarksController", root)->AddComponent<BenchmarksController>();
    auto* market = engine::GameObject::Create("Market", root);
    market->AddComponent<News>();
    market->AddComponent<PartnershipController>();
    auto* stack = root->GetComponent<ui::PanelStack>();
    if (!stack) stack = root->AddComponent<ui::PanelStack>();
    // Every panel the screen's stack opens takes the keys as a navigable panel: chained to the app
    // window or panel that had them, so Cancel closes the panel alone and the keys go back where they were.
    if (!shell::InputController::IsMobile)
        stack->SetKeysMaker([](engine::GameObject* panel, engine::GameObject* first, std::function<void()> cancel) -> ui::PanelKeys* {
            auto* keys = shell::InputPanel::Attach(panel, nullptr, first);
            keys->closeAction = std::move(cancel);
            return keys;
        });
    MarketPanels::Build(root);
}
