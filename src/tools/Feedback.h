#pragma once
// The feedback form: a bug report, a suggestion or another message to the game's makers, with an
// optional contact. A bug report saves first and carries the settings and the current save as they are
// stored. The mail goes through platform::Mail, which never blocks a frame.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class InputField;
class Text;
}  // namespace engine

class Feedback : public engine::Component {
public:
    static constexpr std::array<const char*, 3> _subjects{"bug", "suggestion", "other"};
    static constexpr int MessageLimit = 4000;
    static constexpr int ContactLimit = 200;
    static constexpr int MinimumLength = 6;  // UTF-16 units

    int _selSubject = 0;
    std::vector<engine::Ref<engine::GameObject>> subjectHighlighters;
    engine::Ref<engine::InputField> messageInput;
    engine::Ref<engine::InputField> contactInfoInput;
    engine::Ref<engine::CanvasGroup> feedbackPanel;
    std::function<void()> closeAction;  // how the screen closes the panel

    // The form of the current screen, if one was built.
    static Feedback* Current() { return _current; }
    // The form's hidden panel "FeedbackPanel" under `root`, with this component on its root object.
    static Feedback* Build(engine::GameObject* root, std::function<void()> close);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SelectSubject(int subject);
    void SendClick();
    bool Closing() const { return _closing; }
    bool Flashing() const { return _flashing; }

    // Sends one mail and returns at once; each attachment text is written to the data folder as
    // "attachment-" + index + ".json" first and attached from there.
    static void SendEmail(const std::string& subject, const std::string& body,
                          const std::optional<std::vector<std::string>>& attachments = std::nullopt);
    static std::string Body(std::string_view message, std::string_view contact);
    static std::size_t Utf16Length(std::string_view utf8);

private:
    static inline Feedback* _current = nullptr;
    bool _closing = false;
    bool _flashing = false;
};
