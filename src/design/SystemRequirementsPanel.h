#pragma once
// The requirements of an operating system in design: the least hardware a device needs to run it, in
// four blocks (processor, graphics, memory, storage). The wizard's requirements button toggles it;
// choosing a section, cancelling or its close button close it.
#include <array>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

class SystemRequirementsPanel : public engine::Component {
public:
    static SystemRequirementsPanel* Build(engine::GameObject* parent);

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::array<engine::Ref<engine::Text>, 4> osSystemRequirementsTexts;
    bool forTablets = false;
    // Its close button: the wizard's closing when set (the button look and the section shown go back).
    std::function<void()> onClose;

    void UpdateSystemRequirements(const std::vector<int>& levels);
    // The button: opens with these levels, or closes when open.
    void Toggle(const std::vector<int>& levels);
    // Fills and fades in (nothing when open already).
    void Show(const std::vector<int>& levels);
    void Close();
    bool Open() const { return _open; }

private:
    bool _open = false;
};
