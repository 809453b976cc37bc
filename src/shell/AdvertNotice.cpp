#include "shell/AdvertNotice.h"

#include "core/AudioController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "platform/RewardedAdverts.h"
#include "ui/Builders.h"
#include "ui/Fade.h"
#include "ui/Style.h"

namespace shell {

namespace {
AdvertNotice* current = nullptr;  // the running screen's notice
}

AdvertNotice* AdvertNotice::Build() {
    auto* layer = engine::GameObject::Create("AdvertNotice");
    layer->Transform().Stretch();
    layer->AddComponent<engine::Canvas>()->SetSortOrder(55);  // over every window, under the black cover
    auto* notice = layer->AddComponent<AdvertNotice>();
    auto* card = ui::Placed(layer, "Card", {0.5f, 0}, {0, 140}, {520, 96});
    ui::Rounded(card, ui::palette::PanelOpaque, 24);
    notice->text = ui::Label(card, {.name = "Text", .size = {480, 80}, .fontSize = ui::type::Body, .bold = true, .wrap = true});
    auto* group = card->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);  // a word, not a window: the pointer goes through to what is under it
    notice->group = group;
    card->SetActive(false);
    return notice;
}

void AdvertNotice::Start() {
    current = this;
    platform::RewardedAdverts::ShowError = [](const std::string& message) {
        if (current) current->Show(message);
    };
}

void AdvertNotice::OnDestroy() {
    if (current != this) return;
    current = nullptr;
    platform::RewardedAdverts::ShowError = nullptr;
}

void AdvertNotice::Show(const std::string& message) {
    if (auto* t = text.Get()) t->SetText(message);
    if (auto* g = group.Get()) ui::Fade::In(g);
    // The advert controller sounds its own error; a request that goes around it has only this one.
    if (!platform::RewardedAdverts::Requester) AudioController::PlaySound("error");
    shownFor_ = 0;
}

void AdvertNotice::Update() {
    if (shownFor_ < 0) return;
    shownFor_ += engine::Time::DeltaTime();
    if (shownFor_ < ShownSeconds) return;
    shownFor_ = -1;
    if (auto* g = group.Get()) ui::Fade::Out(g);
}

}  // namespace shell
