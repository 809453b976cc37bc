/*
 * Shows the one widget layout that matches the taskbar style and copies its anchors, position and
 * size to the widget itself.
 */
#include "previews/OSWidget.h"

#include "engine/GameObject.h"

void OSWidget::Initialize(int taskbarDesignLevel) {
    Owner()->SetActive(true);
    // All layouts go off first, so a style without a layout shows none and the widget keeps its
    // previous placement.
    for (auto& layout : levelObjects)
        if (layout) layout->SetActive(false);
    if (taskbarDesignLevel >= 0 && taskbarDesignLevel < static_cast<int>(levelObjects.size())) {
        if (auto& layout = levelObjects[static_cast<std::size_t>(taskbarDesignLevel)]) {
            layout->SetActive(true);
            auto& rt = Transform();
            const auto& from = layout->Transform();
            rt.SetAnchors(from.AnchorMin(), from.AnchorMax());
            rt.SetAnchoredPosition(from.AnchoredPosition());
            rt.SetSizeDelta(from.SizeDelta());
        }
    }
    // Shadows belong to style 6 alone.
    for (auto& s : shadows)
        if (s) s->SetActive(taskbarDesignLevel == 6);
}
