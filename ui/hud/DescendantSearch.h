#pragma once
// Finding the parts of a heads-up display by a text in their names, as the display's components
// do on every call: among the descendants of an object (not the object itself), in hierarchy
// order, inactive ones included.

#include "engine/scene/GameObject.h"

#include <string_view>
#include <vector>

namespace tarnwell::ui {

/// The first descendant whose name contains `text`, else null.
engine::GameObject* FirstDescendantNamed(const engine::GameObject& root, std::string_view text);
/// Every descendant whose name contains `text`, in hierarchy order.
std::vector<engine::GameObject*> DescendantsNamed(const engine::GameObject& root, std::string_view text);

}  // namespace tarnwell::ui
