/*
 * Runs one row of the app market, where a player opens, adds or removes a desktop app. Build
 * creates the row and wires its buttons, and Initialize then ties it to a slot and fills in its
 * texts and icon. What the row shows comes from two stored settings, unlocked and added, which
 * Refresh reads again whenever the row is enabled. A press on add or remove goes to the desktop
 * first and then cross-fades the two buttons.
 */
#include "shell/AppItem.h"

#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/MenuScreen.h"
#include "shell/DesktopStyle.h"
#include "shell/UIController.h"

namespace shell {

void AppItem::OnEnable() { Refresh(); }

void AppItem::Initialize(int slot) {
    id = slot;
    auto* desktop = UIController::Instance;
    // A negative slot, or one beyond the desktop's lists, leaves texts and icon as they were. The
    // button states below are still read under that number.
    if (desktop && slot >= 0) {
        if (auto* t = titleText.Get(); t && slot < static_cast<int>(desktop->appNames.size()))
            t->SetText(LanguageController::GetCapString(desktop->appNames[static_cast<size_t>(slot)]));
        if (auto* t = descriptionText.Get(); t && slot < static_cast<int>(desktop->appNames.size()))
            t->SetText(LanguageController::GetCapString(desktop->appNames[static_cast<size_t>(slot)] + "_info"));
        if (auto* i = icon.Get(); i && slot < static_cast<int>(desktop->appIcons.size()))
            i->SetSprite(desktop->appIcons[static_cast<size_t>(slot)]);
    }
    const bool added = Data::GetBoolSetting("AppAdded" + std::to_string(id), false);
    if (auto* b = downloadButton.Get()) b->Owner()->SetActive(!added);
    if (auto* b = removeButton.Get()) b->Owner()->SetActive(added);
    Refresh();
}

// Sets the row at once, without fades. A locked app shows the overlay and none of the three
// buttons; an unlocked one shows open plus either add or remove.
void AppItem::Refresh() {
    const bool unlocked = Data::GetBoolSetting("AppUnlocked" + std::to_string(id), false);
    const bool added = Data::GetBoolSetting("AppAdded" + std::to_string(id), false);
    if (auto* o = lockOverlay.Get()) o->SetActive(!unlocked);
    if (auto* o = openButton.Get()) o->SetActive(unlocked);
    auto* add = downloadButton.Get();
    auto* remove = removeButton.Get();
    auto show = [](engine::Image* image, bool on) {
        if (!image) return;
        // A fade started by Swap may still be running, and would go on changing the alpha set on
        // the next line.
        engine::Tweens::Kill(image);
        image->SetAlpha(on ? 1.0f : 0.0f);
        image->Owner()->SetActive(on);
    };
    if (!unlocked) {
        show(add, false);
        show(remove, false);
    } else {
        show(remove, added);
        show(add, !added);
    }
}

void AppItem::Open() {
    if (auto* desktop = UIController::Instance) desktop->OpenMarketApp(id);
}

namespace {
// Fades one button out and then the other in, 0.15 seconds each. The second is active from the
// start but invisible, as its fade waits for the first to end. Either image may be null.
void Swap(engine::Image* from, engine::Image* to) {
    if (from) {
        // The callback runs later, when the row may already be gone, so it holds a Ref and checks
        // it instead of keeping a bare pointer.
        engine::Ref<engine::GameObject> object = from->Owner();
        engine::Tweens::GraphicAlpha(from, 0.0f, 0.15f).OnComplete([object] {
            if (auto* o = object.Get()) o->SetActive(false);
        });
    }
    if (to) {
        to->Owner()->SetActive(true);
        to->SetAlpha(0.0f);
        engine::Tweens::GraphicAlpha(to, 1.0f, 0.15f).SetDelay(0.15f);
    }
}
}  // namespace

// The swap only changes the picture and runs even without a desktop. The next Refresh goes by the
// stored setting again, whatever the fade showed.
void AppItem::Download() {
    if (auto* desktop = UIController::Instance) desktop->AddApp(id);
    Swap(downloadButton.Get(), removeButton.Get());
}

void AppItem::Delete() {
    if (auto* desktop = UIController::Instance) desktop->RemoveApp(id);
    Swap(removeButton.Get(), downloadButton.Get());
}

// The row stretches across its parent's width, hangs from the top edge and is 54 high. It has no
// slot yet, so Initialize must follow before it shows a real app.
AppItem* AppItem::Build(engine::GameObject* parent) {
    auto* row = engine::GameObject::Create("AppItem", parent);
    row->Transform().SetAnchors({0, 1}, {1, 1});
    row->Transform().SetPivot({0.5f, 1});
    row->Transform().SetSizeDelta({0, 54});
    auto* item = row->AddComponent<AppItem>();
    auto* back = row->AddComponent<engine::RoundedImage>();
    back->SetRadius(16);
    back->SetColor({1, 1, 1, 0.06f});

    auto* iconImage = style::AddPicture(row, "Icon", "sprites/apps/app-0", {0, 0.5f}, {34, 0}, {44, 44});
    item->icon = iconImage;
    auto* title = style::AddLabel(row, "Title", "", 19, {0, 0.5f}, {0, 11}, {0, 26}, style::Text, true);
    // Re-anchoring to both sides makes the title grow with the row: it starts 68 units in, past
    // the icon, and ends 212 before the right edge.
    title->Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    title->Transform().SetOffsetMin({68, 2});
    title->Transform().SetOffsetMax({-212, 26});
    title->SetAlignment(engine::TextAnchor::MiddleLeft);
    item->titleText = title;
    // The description stops short of the buttons: it wraps to a second line and shrinks to fit.
    auto* info = style::AddLabel(row, "Description", "", 13, {0, 0.5f}, {0, -12}, {0, 22}, style::TextDim);
    info->Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
    info->Transform().SetOffsetMin({68, -26});
    info->Transform().SetOffsetMax({-212, 2});
    info->SetAlignment(engine::TextAnchor::UpperLeft);
    info->SetWrap(true);
    info->SetLineSpacing(0.9f);
    info->SetBestFit(true, 10, 13);
    item->descriptionText = info;

    auto* open = style::AddButton(row, "Open", LanguageController::GetCapString("market_open"), {1, 0.5f}, {-150, 0}, {96, 40},
                                       [item] { item->Open(); }, style::PanelLight, 18);
    item->openButton = open->Owner();
    // Add and remove sit on the same spot with the same size, so Refresh and Swap have to leave
    // just one of them showing.
    auto* add = style::AddButton(row, "Add", "+", {1, 0.5f}, {-50, 0}, {76, 40}, [item] { item->Download(); }, style::Success, 26);
    // The image is kept rather than the button, since the fades work on its alpha; its owner is
    // the object switched on and off.
    item->downloadButton = add->Owner()->GetComponent<engine::Image>();
    auto* remove = style::AddButton(row, "Remove", "-", {1, 0.5f}, {-50, 0}, {76, 40}, [item] { item->Delete(); }, style::Danger, 26);
    item->removeButton = remove->Owner()->GetComponent<engine::Image>();

    // Created after the buttons and laid over their area. Refresh switches it on only while the
    // app is locked.
    auto* lock = style::Placed(row, "Lock", {1, 0.5f}, {-100, 0}, {184, 44});
    auto* lockBack = lock->AddComponent<engine::RoundedImage>();
    lockBack->SetRadius(14);
    lockBack->SetColor({0, 0, 0, 0.35f});
    style::AddPicture(lock, "Icon", "sprites/icons/lock", {0, 0.5f}, {32, 0}, {30, 30});
    auto* lockText = style::AddLabel(lock, "Text", LanguageController::GetCapString("market_locked"), 17, {0, 0.5f}, {120, 0}, {130, 40},
                                     style::TextDim);
    lockText->SetAlignment(engine::TextAnchor::MiddleLeft);
    item->lockOverlay = lock;
    return item;
}

}  // namespace shell
