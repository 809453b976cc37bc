#include "market/MarketScreen.h"

#include "engine/GameObject.h"
#include "market/DesktopFinanceUi.h"
#include "market/MarketPanels.h"
#include "market/News.h"
#include "market/PartnershipController.h"
#include "ui/InputController.h"
#include "ui/InputPanel.h"
#include "ui/PanelStack.h"

void MarketScreen::Build(engine::GameObject* root) {
    auto* market = engine::GameObject::Create("Market", root);
    // The desktop's slot-6 builder makes the news component with its window; without a desktop it is made here.
    if (!News::Built) market->AddComponent<News>();
    market->AddComponent<PartnershipController>();
    market->AddComponent<DesktopFinanceUi>();
    auto* stack = root->GetComponent<ui::PanelStack>();
    if (!stack) stack = root->AddComponent<ui::PanelStack>();
    // Every panel the screen's stack opens takes the keys as a navigable panel: chained to the app
    // window or panel that had them, so Cancel closes the panel alone and the keys go back where they were.
    if (!ui::InputController::IsMobile)
        stack->SetKeysMaker([](engine::GameObject* panel, engine::GameObject* first, std::function<void()> cancel) -> ui::PanelKeys* {
            auto* keys = ui::InputPanel::Attach(panel, nullptr, first);
            keys->closeAction = std::move(cancel);
            return keys;
        });
    MarketPanels::Build(root);
}
