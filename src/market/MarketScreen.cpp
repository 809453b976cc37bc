#include "market/MarketScreen.h"

#include "engine/GameObject.h"
#include "market/MarketPanels.h"
#include "market/News.h"
#include "market/PartnershipController.h"
#include "release/BenchmarksController.h"
#include "release/Rating.h"
#include "ui/PanelStack.h"

void MarketScreen::Build(engine::GameObject* root) {
    if (!Rating::Instance()) engine::GameObject::Create("Rating", root)->AddComponent<Rating>();
    if (!BenchmarksController::Instance())
        engine::GameObject::Create("BenchmarksController", root)->AddComponent<BenchmarksController>();
    auto* market = engine::GameObject::Create("Market", root);
    market->AddComponent<News>();
    market->AddComponent<PartnershipController>();
    if (!root->GetComponent<ui::PanelStack>()) root->AddComponent<ui::PanelStack>();
    MarketPanels::Build(root);
}
