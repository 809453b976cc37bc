/*
 * Shows the feedback form and turns what the player typed into an e-mail with the contact details,
 * app version, save version and platform. Build creates the widgets and connects them to the
 * component. SendClick then checks the length, collects the attachments for a bug report, passes
 * the mail on and closes the form. The chosen subject is a number shared by the buttons, their
 * marks and the mail subjects, so these lists must keep the same order. A closing flag blocks
 * further sends until the panel is enabled again.
 */
#include "tools/Feedback.h"

#include "core/Animations.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "platform/Mail.h"
#include "ui/Builders.h"
#include "ui/Style.h"

namespace {

constexpr engine::Color kRed{1, 0, 0, 1};
// The colour that the message text ends on after the red flash, whatever it was before.
constexpr engine::Color kWhite{1, 1, 1, 1};
// The index is the subject number. The bug report has to stay first, because SendClick attaches
// the save data for subject 0.
constexpr const char* kSubjectKeys[3] = {"feedback_bug", "feedback_suggestion", "feedback_other"};
constexpr const char* kSubjectIcons[3] = {"sprites/tools/subject-bug", "sprites/tools/subject-suggestion", "sprites/tools/subject-other"};

}  // namespace

// Counts the UTF-16 units that a UTF-8 text would take by looking only at the first byte of each
// character. A text of "a", "é" and one emoji has 1 + 2 + 4 = 7 bytes and gives 1 + 1 + 2 = 4
// units. The input is not validated.
std::size_t Feedback::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // char may be signed, and then bytes from 0x80 up would be negative and the comparison
        // with 0xF0 would fail.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        units += c >= 0xF0 ? 2 : 1;        // four-byte sequences need a surrogate pair
    }
    return units;
}

// The player's message comes first and unchanged, followed by the details; these headings are
// fixed English text and are not translated.
std::string Feedback::Body(std::string_view message, std::string_view contact) {
    std::string body(message);
    body += "\n\n Contact information: ";
    body += contact;
    body += "\n\n App version: " + engine::Device::ApplicationVersion();
    body += "\n\nSave version: " + Data::GetString("SaveVersion", "1.2");
    body += "\n\n Platform: " + engine::Device::PlatformName();
    return body;
}

// Writes each attachment to a file in the data folder, since the mail takes paths and not
// contents. The names depend only on the position, so the next report overwrites the files of the
// last one. No list and an empty list both give a mail without attachments.
void Feedback::SendEmail(const std::string& subject, const std::string& body, const std::optional<std::vector<std::string>>& attachments) {
    platform::MailMessage message{subject, body, {}};
    if (attachments) {
        for (std::size_t i = 0; i < attachments->size(); ++i) {
            const auto path = engine::FileSystem::DataFolder() / ("attachment-" + std::to_string(i) + ".json");
            // A file that cannot be written is left out with a warning and the mail still goes;
            // the others keep their own numbers.
            if (engine::FileSystem::WriteAtomic(path, (*attachments)[i])) message.attachments.push_back(path);
            else engine::Log::Warning("Feedback attachment could not be written: " + path.filename().string());
        }
    }
    platform::Mail::Instance().Send(std::move(message));
}

void Feedback::Awake() { _current = this; }

void Feedback::Start() { SelectSubject(0); }

void Feedback::OnDestroy() {
    // Only the current form clears the pointer, so a form that replaced this one stays registered.
    if (_current == this) _current = nullptr;
}

void Feedback::OnEnable() { _closing = false; }  // opened again

// A number outside the list is ignored and the earlier choice stays. Otherwise the mark with the
// same index is shown and the others are hidden.
void Feedback::SelectSubject(int subject) {
    if (subject < 0 || subject >= static_cast<int>(_subjects.size())) return;
    _selSubject = subject;
    for (std::size_t i = 0; i < subjectHighlighters.size(); ++i)
        if (auto* mark = subjectHighlighters[i].Get()) mark->SetActive(static_cast<int>(i) == subject);
}

// Either refuses a message that is too short, with a flash of its text, or sends it and closes the
// form. A missing input field counts as an empty message.
void Feedback::SendClick() {
    if (_closing) return;  // the form is already on its way out
    auto* field = messageInput.Get();
    const std::string message = field ? field->GetText() : std::string();
    if (Utf16Length(message) < MinimumLength) {
        if (auto* text = field ? field->TextComponent() : nullptr) {
            _flashing = true;
            engine::Ref<Feedback> self(this);
            // Red within 0.25 s, held for 0.5 s, then white within 0.25 s: the flash lasts about
            // one second.
            engine::Tweens::GraphicColor(text, kRed, 0.25f).OnComplete([text, self] {
                engine::Tweens::GraphicColor(text, kWhite, 0.25f).SetDelay(0.5f).OnComplete([self] {
                    if (auto* f = self.Get()) f->_flashing = false;
                });
            });
        }
        return;
    }
    const std::string subject = _subjects[static_cast<std::size_t>(_selSubject)];
    // Stays without a value for the other subjects, so save data leaves the device only with a bug
    // report.
    std::optional<std::vector<std::string>> attachments;
    if (_selSubject == 0) {
        Data::Save();  // skipped while saving is locked: the attachments then carry the last stored save
        auto& store = engine::PreferenceStore::Instance();
        // The settings come first and the save of the current slot second, so they become
        // attachment-0.json and attachment-1.json. An entry that is not stored gives an empty
        // text.
        attachments = std::vector<std::string>{store.GetString(Data::SettingsEntry, ""),
                                               store.GetString(Data::SaveEntry(Data::GetIntSetting("SaveId", 0)), "")};
    }
    auto* contact = contactInfoInput.Get();
    SendEmail(subject, Body(message, contact ? contact->GetText() : std::string()), attachments);

    // Set before the transition starts, because the form can still be clicked while it fades and a
    // second click would send the mail twice.
    _closing = true;
    // Used by both branches below. It may run after the transition, so it holds a Ref and stops if
    // the form is gone by then. The fields are emptied so that the form opens blank next time.
    auto close = [self = engine::Ref<Feedback>(this)] {
        auto* f = self.Get();
        if (!f) return;
        if (auto* m = f->messageInput.Get()) m->SetTextWithoutNotify("");
        if (auto* c = f->contactInfoInput.Get()) c->SetTextWithoutNotify("");
        if (f->closeAction) f->closeAction();
    };
    auto* panel = feedbackPanel.Get();
    if (auto* animations = Animations::Instance(); animations && panel) {
        // The transition receives the panel and calls close itself; without an Animations object
        // the branch below closes and hides the panel directly.
        animations->BlackTransition({}, {panel->Owner()}, close);
    } else {
        close();
        if (panel) panel->Owner()->SetActive(false);
    }
}

Feedback* Feedback::Build(engine::GameObject* root, std::function<void()> close) {
    using namespace ui::palette;
    // Takes a copy of close for the panel's own closing; the original is moved into closeAction
    // only afterwards, so this order matters.
    auto panel = ui::BuildPanel(root, {.name = "FeedbackPanel", .titleKey = "feedback", .size = {940, 660}, .onClose = close});
    // Sits on the panel's own object, so OnEnable runs when the panel is shown again and lifts the
    // closing flag.
    auto* form = panel.group->Owner()->AddComponent<Feedback>();
    form->feedbackPanel = panel.group;
    form->closeAction = std::move(close);
    auto* card = panel.content;
    engine::Ref<Feedback> self(form);
    // The button centres are at -290, 0 and 290; with a width of 260 this leaves gaps of 30.
    for (int i = 0; i < 3; ++i) {
        auto* button = ui::Button(card, {.name = std::string("Subject") + std::to_string(i), .anchor = {0.5f, 1},
                                         .position = {-290.0f + 290.0f * static_cast<float>(i), -150}, .size = {260, 110},
                                         .onClick = [self, i] { if (auto* f = self.Get()) f->SelectSubject(i); }, .color = Ghost});
        auto* label = ui::ButtonLabel(button);
        label->SetText(LanguageController::GetCapString(kSubjectKeys[i]));
        // Moved to the right and narrowed to make room for the icon at the button's left edge.
        label->Owner()->Transform().SetAnchoredPosition({30, 0});
        label->Owner()->Transform().SetSizeDelta({170, 60});
        ui::Picture(button->Owner(), {.name = "Icon", .sprite = kSubjectIcons[i], .anchor = {0, 0.5f}, .position = {52, 0}, .size = {64, 64}});
        // The chosen subject's mark: an accent frame under the button's label.
        auto* mark = ui::Placed(button->Owner(), "Chosen", {0.5f, 0}, {0, 8}, {200, 6});
        ui::Rounded(mark, AccentCyan, 3)->SetRaycastTarget(false);
        // Added in loop order, so the index of a mark equals its subject number, as SelectSubject
        // expects.
        form->subjectHighlighters.emplace_back(mark);
    }
    ui::Label(card, {.name = "Note", .key = "feedback_bug_note", .anchor = {0.5f, 1}, .position = {0, -240}, .size = {840, 40},
                     .fontSize = ui::type::Small, .color = TextDim, .wrap = true});
    ui::Label(card, {.name = "MessageLabel", .key = "feedback_message", .anchor = {0.5f, 1}, .position = {0, -290}, .size = {840, 34},
                     .fontSize = ui::type::Small, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    // The field itself enforces the upper limit; the minimum is checked only when Send is pressed.
    form->messageInput = ui::Field(card, {.name = "Message", .placeholderKey = "feedback_message_hint", .anchor = {0.5f, 1},
                                          .position = {0, -340}, .size = {840, 64}, .fontSize = 24, .characterLimit = MessageLimit});
    ui::Label(card, {.name = "ContactLabel", .key = "feedback_contact", .anchor = {0.5f, 1}, .position = {0, -395}, .size = {840, 34},
                     .fontSize = ui::type::Small, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    form->contactInfoInput = ui::Field(card, {.name = "Contact", .placeholderKey = "feedback_contact_hint", .anchor = {0.5f, 1},
                                              .position = {0, -445}, .size = {840, 64}, .fontSize = 24, .characterLimit = ContactLimit});
    ui::Button(card, {.name = "Send", .key = "feedback_send", .anchor = {0.5f, 0}, .position = {0, 70}, .size = {300, 66},
                      .onClick = [self] { if (auto* f = self.Get()) f->SendClick(); }});
    // The three marks are created visible, so this hides all but the first before the form is
    // seen.
    form->SelectSubject(0);
    return form;
}
