/*
 * Walks an object's descendants depth first, a parent before its children, and matches names by
 * containment; one walk stops at the first hit, the other gathers all hits.
 */
#include "ui/hud/DescendantSearch.h"

namespace tarnwell::ui {
namespace {

// Goes down a child's whole branch before its next sibling: a match deep under child 0 wins over
// child 1 itself.
engine::GameObject* First(const engine::GameObject& root, std::string_view text) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.Child(i);
        if (child.Name().find(text) != std::string::npos)
            return &child;
        if (engine::GameObject* found = First(child, text))
            return found;
    }
    return nullptr;
}

void All(const engine::GameObject& root, std::string_view text, std::vector<engine::GameObject*>& out) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.Child(i);
        if (child.Name().find(text) != std::string::npos)
            out.push_back(&child);
        // Descends even below a match, so nested matches are listed too, after their ancestor.
        All(child, text, out);
    }
}

}  // namespace

// Called by every health bar's refresh: walks without a list.
engine::GameObject* FirstDescendantNamed(const engine::GameObject& root, std::string_view text) {
    return First(root, text);
}

std::vector<engine::GameObject*> DescendantsNamed(const engine::GameObject& root, std::string_view text) {
    std::vector<engine::GameObject*> found;
    All(root, text, found);
    return found;
}

}  // namespace tarnwell::ui
