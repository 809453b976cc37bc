#pragma once
// The sandbox editor: a panel of the game screen, opened from the desktop menu, whose rows change stored
// values of the running game (SandboxChar) and whose date editor moves the calendar. A row's change
// marks the game as sandbox-used after the shop's one confirmation, so no achievement or leaderboard
// counts it any more; the date change needs none. While open it holds one count of the counting pause.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "progression/SandboxChar.h"

namespace engine {
class CanvasGroup;
class GameObject;
class InputField;
}  // namespace engine

class Sandbox : public engine::Component {
public:
    static inline Sandbox* Instance = nullptr;

    engine::Ref<engine::CanvasGroup> panel;
    std::vector<engine::Ref<SandboxChar>> chars;  // in panel order
    std::array<engine::Ref<engine::InputField>, 3> dateInputs;  // day, month, year
    engine::Ref<engine::GameObject> confirmDateButton, cancelDateButton;

    // The rows supplied with the game (resources/Progression/sandbox.json).
    static const std::vector<SandboxRowData>& Rows();
    static std::vector<SandboxRowData> ReadRows(const std::string& json);
    // The panel on its own layer of the game screen, with a row for each of Rows().
    static Sandbox* Build(engine::GameObject* parent);

    void Awake() override;
    void OnDestroy() override;

    void OpenSandbox();
    void CloseSandbox();
    void DateValueChanged();
    void ConfirmDateClick();
    void CancelDateClick();

    bool IsOpen() const { return _open; }
    bool DateValid() const { return _dateValid; }

private:
    void ShowDateButtons(bool shown, float duration);
    bool _open = false;
    bool _dateValid = false;
};
