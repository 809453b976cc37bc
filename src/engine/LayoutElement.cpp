/*
 * Answers what a layout should reserve for an object, trying sources in a fixed order: the first
 * enabled LayoutElement, then the first enabled LayoutGroup and, for preferred sizes only, the
 * object's Text. A group may in turn ask about its own children, so one query can descend through
 * nested layouts. The setters mark the world's layout dirty after storing their value.
 */
#include "engine/LayoutElement.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/Text.h"
#include "engine/World.h"

namespace engine {

namespace {
const LayoutElement* ElementOf(const GameObject& object) {
    for (auto* element : object.GetComponents<LayoutElement>())
        if (element->Enabled()) return element;
    return nullptr;
}
const LayoutGroup* GroupOf(const GameObject& object) {
    for (auto* group : object.GetComponents<LayoutGroup>())
        if (group->Enabled()) return group;
    return nullptr;
}
}  // namespace

void LayoutElement::SetIgnoreLayout(bool ignore) {
    ignoreLayout_ = ignore;
    World::Instance().MarkLayoutDirty();
}

void LayoutElement::Set(float& field, float value) {
    // NaN and infinity become -1, the unset mark, so they cannot spread through the size sums.
    field = std::isfinite(value) ? value : -1.0f;
    World::Instance().MarkLayoutDirty();
}

bool LayoutElement::Ignored(const GameObject& object) {
    if (!object.ActiveSelf()) return true;
    // Only the first enabled element counts; ignoreLayout on a later one has no effect.
    const LayoutElement* element = ElementOf(object);
    return element && element->IgnoreLayout();
}

float LayoutElement::MinSize(const GameObject& object, int axis) {
    if (const LayoutElement* element = ElementOf(object); element && element->Min(axis) >= 0.0f) return element->Min(axis);
    if (const LayoutGroup* group = GroupOf(object)) return group->MinSize(axis);
    return 0.0f;
}

float LayoutElement::PreferredSize(const GameObject& object, int axis) {
    const float min = MinSize(object, axis);
    // Zero counts as set and hides the group and the text. The minimum still wins: min 50 with
    // preferred 30 gives 50.
    if (const LayoutElement* element = ElementOf(object); element && element->Preferred(axis) >= 0.0f)
        return std::max(min, element->Preferred(axis));
    if (const LayoutGroup* group = GroupOf(object)) return std::max(min, group->PreferredSize(axis));
    if (const Text* text = object.GetComponent<Text>(); text && text->Enabled())
        return std::max(min, axis == 0 ? text->PreferredWidth() : text->PreferredHeight());
    return min;
}

float LayoutElement::FlexibleSize(const GameObject& object, int axis) {
    if (const LayoutElement* element = ElementOf(object); element && element->Flexible(axis) >= 0.0f) return element->Flexible(axis);
    if (const LayoutGroup* group = GroupOf(object)) return group->FlexibleSize(axis);
    return 0.0f;
}

}  // namespace engine
