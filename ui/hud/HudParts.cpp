/*
 * Finds template parts and writes their texts. Two helpers look at direct children whatever their
 * active state; the others search deeper and skip each inactive object together with everything
 * below it. Names must match exactly, unlike in the containment search used by the health bar.
 */
#include "ui/hud/HudParts.h"

#include <fmt/format.h>

namespace tarnwell::ui {
namespace {

// Skipping an inactive child also skips its branch: an active "Count" under an inactive panel is
// not collected. The root's own flag is not tested.
void CollectActive(const engine::GameObject& root, std::string_view name,
                   std::vector<engine::GameObject*>& out) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.Child(i);
        if (!child.ActiveSelf())
            continue;
        if (child.Name() == name)
            out.push_back(&child);
        CollectActive(child, name, out);
    }
}

}  // namespace

std::vector<engine::GameObject*> TaggedChildren(const engine::GameObject& object, std::string_view tag) {
    std::vector<engine::GameObject*> found;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).CompareTag(tag))
            found.push_back(&object.Child(i));
    }
    return found;
}

engine::GameObject* ChildNamed(const engine::GameObject& object, std::string_view name) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (object.Child(i).Name() == name)
            return &object.Child(i);
    }
    return nullptr;
}

engine::GameObject* OnlyActiveDescendant(const engine::GameObject& root, std::string_view name) {
    std::vector<engine::GameObject*> found;
    CollectActive(root, name, found);
    // Several matches give null rather than the first, so an ambiguous template yields no part
    // instead of an arbitrary one.
    return found.size() == 1 ? found.front() : nullptr;
}

engine::Text* FirstText(const engine::GameObject& object) {
    // Active by their own flags, so that a part of a hidden display is still found.
    if (!object.ActiveSelf())
        return nullptr;
    // The object's own text comes before those of its children, which are then searched depth
    // first.
    if (auto* text = object.GetComponent<engine::Text>())
        return text;
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (engine::Text* text = FirstText(object.Child(i)))
            return text;
    }
    return nullptr;
}

engine::Image* FirstImageNamed(const engine::GameObject& object, std::string_view name) {
    std::vector<engine::GameObject*> found;
    CollectActive(object, name, found);
    for (engine::GameObject* part : found) {
        // A matching object without an image of its own is passed over and the next match tried;
        // images further below it do not count.
        if (auto* image = part->GetComponent<engine::Image>())
            return image;
    }
    return nullptr;
}

void WriteText(engine::Text& text, const std::string& value) {
    if (text.GetText() != value)
        text.SetText(value);
}

std::string FormatCount(float count) {
    return fmt::format("{}", count);
}

}  // namespace tarnwell::ui
