#pragma once
// The keys on the mock desktop: the taskbar is the default row, an open start panel or the front window
// takes them, and Cancel closes the toast, the start panel or the front window before it leaves.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

class OSPreview;

class OSDesktopKeys : public engine::Component {
public:
    engine::Ref<OSPreview> shell;
    engine::Ref<engine::GameObject> bootOverlay;
    std::function<engine::GameObject*()> taskbarRow;  // the current style's row
    std::function<void()> leave;

    void LateUpdate() override;
    // Cancel's action on the mock desktop.
    void Cancel();
    // The part the keys look in now.
    engine::GameObject* Scope() const;

private:
    engine::Ref<engine::GameObject> _scope;
};
