#include "ui/hud/DescendantSearch.h"

namespace tarnwell::ui {
namespace {

// Stops at the first match when `first` is set.
bool Walk(const engine::GameObject& root, std::string_view text, bool first,
          std::vector<engine::GameObject*>& out) {
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        engine::GameObject& child = root.Child(i);
        if (child.Name().find(text) != std::string::npos) {
            out.push_back(&child);
            if (first)
                return true;
        }
        if (Walk(child, text, first, out) && first)
            return true;
    }
    return false;
}

}  // namespace

engine::GameObject* FirstDescendantNamed(const engine::GameObject& root, std::string_view text) {
    std::vector<engine::GameObject*> found;
    Walk(root, text, true, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<engine::GameObject*> DescendantsNamed(const engine::GameObject& root, std::string_view text) {
    std::vector<engine::GameObject*> found;
    Walk(root, text, false, found);
    return found;
}

}  // namespace tarnwell::ui
