/*
 * Runs the new-game wizard: company name, logo, mode and, once NewOfficesUnlocked is set, the
 * first product line. Each step keeps its choice in members and swaps panels through the panel
 * stack; the company is founded only when ApplyNewGame hands those choices to FoundingState and
 * loads the main scene. A gallery logo is decoded by a worker, and a ticket counter decides
 * whether its result still counts. The logo panel also edits the current slot's logo, with
 * editLogo_ telling the two uses apart.
 */
#include "shell/Initialization.h"

#include "core/AudioController.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/Png.h"
#include "engine/Sprite.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "platform/Gallery.h"
#include "shell/FoundingState.h"
#include "shell/MainMenuUI.h"
#include "shell/SceneController.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "ui/PanelStack.h"

namespace shell {

using engine::Color;

namespace {
// A null graphic is skipped, so callers can pass list entries that were never linked.
void FadeTo(engine::Graphic* g, Color c, float time = 0.25f) {
    if (!g) return;
    engine::Tweens::Colour([g] { return g->GetColor(); }, [g](Color v) { g->SetColor(v); }, c, time, g, g, "color");
}
const Color kLogoChosen{1, 0, 230.0f / 255.0f, 1};
const Color kModeIdle{1, 1, 1, 15.0f / 255.0f};
const Color kModeChosen{1, 1, 1, 50.0f / 255.0f};
}  // namespace

namespace {
ui::PanelStack* Panels() { return ui::PanelStack::Current(); }
void Open(engine::CanvasGroup* panel) {
    if (auto* panels = Panels()) panels->Open(panel);
}
void Close(engine::CanvasGroup* panel) {
    if (auto* panels = Panels()) panels->Close(panel);
}
// Without a scene controller this counts as not leaving.
bool Leaving() {
    auto* switcher = SceneController::Instance();
    return switcher && switcher->Switching();
}
}  // namespace

// The price in gems is 25 times the office's multiplier. Ids outside 0..3 take the nearest end, so
// 5 is priced as office 3.
int Initialization::LinePrice(int office) {
    return 25 * Variables::OfficeOpenMultipliers[static_cast<size_t>(std::clamp(office, 0, 3))];
}

void Initialization::Awake() { ClaimScreenInstance(); }

void Initialization::OnDestroy() {}

void Initialization::Start() {
    SelectLogo(0);
    // Without the stored unlock, PTGLevel 13 is the first that opens hard mode.
    hardModeAvailable_ = Data::GetBoolSetting("HardModeUnlocked") || Data::GetIntSetting("PTGLevel", 0) > 12;
    if (hardLock) hardLock->SetActive(!hardModeAvailable_);
    for (auto* image : modeImages)
        if (image) image->SetColor(kModeIdle);
    // Left and right between the mode cards skip the locked hard mode.
    auto button = [this](int m) {
        auto* image = modeImages[static_cast<size_t>(m)];
        return image ? image->Owner()->GetComponent<engine::Button>() : nullptr;
    };
    auto *normal = button(0), *easier = button(1), *hard = button(2);
    if (normal && easier && hard) {
        normal->Nav().right = hardModeAvailable_ ? hard : easier;
        easier->Nav().left = hardModeAvailable_ ? hard : normal;
        hard->Nav().left = normal;
        hard->Nav().right = easier;
        hard->SetInteractable(hardModeAvailable_);
    }
}

// The old panel closes first, so the wizard's steps replace one another instead of piling up on
// the stack.
void Initialization::Switch(engine::CanvasGroup* from, engine::CanvasGroup* to) {
    Close(from);
    Open(to);
}

void Initialization::OnPlayClick() {
    // With no saves, or with a finished game, play leads into the wizard; otherwise the current
    // game is saved and continued.
    if (Data::GetIntSetting("SavesAmount", 0) == 0 || Data::GetInt("GameFinished", 0) == 1) {
        Open(newGamePanel);  // the name field takes the keys
        return;
    }
    Data::Save();
    SceneController::LoadScene("MainScene");
}

void Initialization::ApplyCompanyName() {
    // Without a linked field the name already held is used; an empty name is refused either way
    // and the name panel stays open.
    std::string text = nameField ? nameField->GetText() : companyName_;
    if (text.empty()) {
        AudioController::PlaySound("error");
        if (nameField && nameField->Placeholder()) nameField->Placeholder()->SetColor(Color{1, 0, 0, 1});
        return;
    }
    companyName_ = text;
    AudioController::PlaySound("click");
    Switch(newGamePanel, logoPanel);
}

void Initialization::SelectLogo(int id) {
    if (id == logoId_ && !fromGallery_) {
        // The chosen logo again: the keys move on to the confirm button.
        if (logoConfirm) engine::EventSystem::Instance().SetSelectedGameObject(logoConfirm);
        return;
    }
    // With no buttons linked the limit is still 1, so logo 0 passes and can fill the preview.
    if (id < 0 || id >= static_cast<int>(std::max<size_t>(logoButtons.size(), 1))) return;
    ++galleryTicket_;  // a gallery picture still decoding no longer counts
    galleryLoading_ = false;
    if (logoPreview) {
        logoPreview->SetSprite(engine::Sprite::Load("sprites/logos/logo-" + std::to_string(id)));
        logoPreview->SetColor(Color{1, 1, 1, 1});
    }
    fromGallery_ = false;
    galleryPicture_.reset();
    // logoId_ still names the previous logo here. It is overwritten last, so that the old button
    // can be found and faded back.
    if (logoId_ >= 0 && logoId_ < static_cast<int>(logoButtons.size())) FadeTo(logoButtons[static_cast<size_t>(logoId_)], Color{1, 1, 1, 1});
    if (id < static_cast<int>(logoButtons.size())) FadeTo(logoButtons[static_cast<size_t>(id)], kLogoChosen);
    if (galleryStroke) galleryStroke->SetActive(false);
    logoId_ = id;
}

void Initialization::GetImageFromGallery() {
    galleryPictures_ = platform::Gallery::Instance().List();
    // Row i must show picture i, because PickGalleryPicture receives the row number. With 10
    // pictures and 7 rows, the last 3 are dropped.
    if (galleryPictures_.size() > galleryEntries.size()) galleryPictures_.resize(galleryEntries.size());
    for (size_t i = 0; i < galleryEntries.size(); ++i) {
        auto* entry = galleryEntries[i];
        bool shown = i < galleryPictures_.size();
        // The entry is only the label inside a button, so its parent is switched to hide the whole
        // row.
        entry->Owner()->Parent()->SetActive(shown);
        if (shown) entry->SetText(galleryPictures_[i].name);
    }
    if (galleryWhereText) {
        std::string places;
        for (const auto& place : platform::Gallery::Instance().Places()) places += (places.empty() ? "" : ", ") + place.string();
        std::string text = LanguageController::GetCapString("gallery_where");
        // The three characters of {0} give way to the folders joined by commas; a text without
        // that mark is shown unchanged.
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, places);
        galleryWhereText->SetText(text);
        galleryWhereText->Owner()->SetActive(!places.empty());
    }
    if (galleryNothingText) galleryNothingText->Owner()->SetActive(galleryPictures_.empty());
    Open(galleryPanel);
}

void Initialization::PickGalleryPicture(int index) {
    Close(galleryPanel);
    if (index < 0 || index >= static_cast<int>(galleryPictures_.size())) return;
    // A big picture takes a while to decode: a worker does it, the frame goes on, and the picture shows
    // when it is ready, unless the player chose something else meanwhile.
    const platform::GalleryPicture picture = galleryPictures_[static_cast<size_t>(index)];
    platform::Gallery* gallery = &platform::Gallery::Instance();
    // Each pick takes a new number. If picture A gets 1 and B then gets 2, A's late result no
    // longer matches and is dropped.
    const int ticket = ++galleryTicket_;
    galleryLoading_ = true;
    auto self = engine::Ref<Initialization>(this);
    using Loaded = std::optional<engine::Bitmap>;
    // The worker gets its own copy of the picture entry and does not touch the wizard, whose list
    // is refilled each time the gallery opens.
    engine::Task<Loaded>::Run([gallery, picture] { return gallery->Load(picture); }).Then([self, ticket](const engine::Task<Loaded>& task) {
        auto* wizard = self.Get();
        // The wizard may be gone by now. A stale result also leaves galleryLoading_ alone, since
        // that flag may belong to a newer pick.
        if (!wizard || ticket != wizard->galleryTicket_) return;
        wizard->galleryLoading_ = false;
        if (!task.Succeeded() || !task.Result()) return;  // a picture that does not load changes nothing
        wizard->ShowGalleryPicture(*task.Result());
    });
}

void Initialization::ShowGalleryPicture(engine::Bitmap bitmap) {
    galleryPicture_ = std::move(bitmap);
    // logoId_ keeps the last built-in logo. With fromGallery_ set, choosing that same logo again
    // replaces the picture instead of moving the keys to the confirm button.
    fromGallery_ = true;
    if (logoPreview) {
        logoPreview->SetSprite(engine::Sprite::Create(engine::Texture::FromBitmap(*galleryPicture_)));
        logoPreview->SetColor(Color{1, 1, 1, 1});
    }
    if (logoId_ >= 0 && logoId_ < static_cast<int>(logoButtons.size())) logoButtons[static_cast<size_t>(logoId_)]->SetColor(Color{1, 1, 1, 1});
    if (galleryStroke) galleryStroke->SetActive(true);
}

void Initialization::ConfirmLogo() {
    if (galleryLoading_) return;  // the picked picture shows first
    if (editLogo_) {
        // Cleared at once, so the next confirmation belongs to the wizard unless EditLogoClick
        // sets it again.
        editLogo_ = false;
        // The current slot's logo changes; its file is written for a gallery picture.
        if (fromGallery_ && galleryPicture_) {
            auto png = engine::Png::Encode(*galleryPicture_);
            // The file is written before the flag is set, so the slot does not point at a picture
            // that failed to save. On failure the logo rows and LogoSprite stay as they were, and
            // the panel still closes.
            if (png && engine::FileSystem::WriteAtomic(Data::LogoFile(Data::SaveId()), *png)) {
                Data::SetInt("LogoFromGallery", 1);
                Data::LogoSprite = Data::Logo{Data::Logo::Source::File, 0, std::make_shared<const std::vector<std::uint8_t>>(*png)};
            } else {
                MainMenuUI::ShowLogoNotLoaded();
            }
        } else {
            Data::SetInt("LogoFromGallery", 0);
            Data::SetInt("LogoID", std::max(0, logoId_));
            Data::LogoSprite = Data::Logo{Data::Logo::Source::BuiltIn, std::max(0, logoId_), nullptr};
        }
        Data::Save();
        Close(logoPanel);
        if (onLogoEdited) onLogoEdited();
        return;
    }
    Switch(logoPanel, modePanel);
}

void Initialization::EditLogoClick() {
    editLogo_ = true;
    Open(logoPanel);
}

void Initialization::ClickMode(int id) {
    if (id < 0 || id > 2) return;
    if (id == 2 && !hardModeAvailable_) return;
    // The first click on a mode marks it and a second on the same one confirms it. Starting from
    // -1, clicking 1 sets selectedMode_ to 1, and clicking 1 again goes on.
    if (id == selectedMode_) {
        Data::SetBoolSetting("SmartphoneUnlocked", true);  // smartphones never cost gems
        if (!Data::GetBoolSetting("NewOfficesUnlocked")) {
            ApplyNewGame(0);
        } else {
            Switch(modePanel, productPanel);
            SelectComponent(0);
        }
        return;
    }
    if (selectedMode_ >= 0) FadeTo(modeImages[static_cast<size_t>(selectedMode_)], kModeIdle);
    FadeTo(modeImages[static_cast<size_t>(id)], kModeChosen);
    selectedMode_ = id;
}

void Initialization::SelectMode(int id) {
    // Only marks a mode: passing on the one already marked would count as its confirming second
    // click.
    if (id != selectedMode_) ClickMode(id);
}

void Initialization::DeselectMode() {
    if (selectedMode_ >= 0) FadeTo(modeImages[static_cast<size_t>(selectedMode_)], kModeIdle);
    // With -1 no mode is marked, so the next click marks again rather than confirming.
    selectedMode_ = -1;
}

void Initialization::SelectComponent(int id) {
    if (id < 0 || id > 3) return;
    // The previous line is faded back only if it differs, as otherwise the same button would be
    // sent to both looks.
    if (selectedComponent_ >= 0 && selectedComponent_ != id) {
        FadeTo(productButtons[static_cast<size_t>(selectedComponent_)], Color{1, 1, 1, 30.0f / 255.0f});
        FadeTo(productIcons[static_cast<size_t>(selectedComponent_)], Color{1, 1, 1, 1});
    }
    FadeTo(productButtons[static_cast<size_t>(id)], Color{1, 1, 1, 1});
    FadeTo(productIcons[static_cast<size_t>(id)], Color{0, 0, 0, 1});
    selectedComponent_ = id;
    if (productTitle) productTitle->SetText(Variables::OfficeTitle(id, true));
    if (!priceLabel) return;
    const std::string office(Variables::OfficeKeys[static_cast<size_t>(id)]);
    if (Data::GetBoolSetting(office + "Unlocked")) {
        priceLabel->SetText(LanguageController::GetCapString("select"));
        return;
    }
    const int price = LinePrice(id), gems = Data::GetIntSetting("Gems", 0);
    std::string priceText = std::to_string(price) + "^";
    // The price alone turns red when gems fall short: price 50 with 30 gems reads 50^ / 30^.
    // Exactly 50 gems stays uncoloured, matching the test in SelectComponentClick.
    if (gems < price) priceText = CustomMath::ColorString(priceText, 1.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f);
    priceLabel->SetText(priceText + " / " + std::to_string(gems) + "^");
}

void Initialization::SelectComponentClick() {
    // ApplyNewGame checks for a running switch too, but only after the payment below, so a
    // repeated submit has to stop here before it can spend gems.
    if (selectedComponent_ < 0 || Leaving()) return;
    const std::string office(Variables::OfficeKeys[static_cast<size_t>(selectedComponent_)]);
    if (!Data::GetBoolSetting(office + "Unlocked")) {
        const int price = LinePrice(selectedComponent_);
        // Too few gems ends the click with nothing spent, unlocked or founded.
        if (Data::GetIntSetting("Gems", 0) < price) return;
        Data::AddIntSetting("Gems", -price, 0);
        Data::SetBoolSetting(office + "Unlocked", true);  // open for every later new game
    }
    ApplyNewGame(selectedComponent_);
}

void Initialization::ApplyNewGame(int component) {
    // A submit that reaches a button while the screen is already switching (a repeated key, a gamepad)
    // would found a second company in one more slot.
    if (Leaving()) return;
    NewGameChoice choice;
    choice.companyName = companyName_;
    choice.mode = selectedMode_;
    choice.component = component;
    // The built-in logo goes along even with a gallery picture, because the founding falls back on
    // it when the picture cannot be written.
    choice.logoId = std::max(0, logoId_);
    if (fromGallery_) choice.galleryPicture = galleryPicture_;
    choice.version = engine::Device::ApplicationVersion();
    // A false result concerns only the logo. The slot is complete, so the notice is shown and the
    // game loads anyway.
    if (!FoundingState::ApplyNewGame(choice)) MainMenuUI::ShowLogoNotLoaded();
    SceneController::LoadScene("MainScene");
}

}  // namespace shell
