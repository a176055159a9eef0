#pragma once
// The parts of the inventory bar's and the weapon control's templates, found by exact names and
// tags among active objects, and the writes that leave an unchanged text alone (a text lays
// itself out again on every change).

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace tarnwell::ui {

inline constexpr std::string_view kLinkContentTag = "Link Content";
inline constexpr std::string_view kIconPart = "Icon";
inline constexpr std::string_view kCountPart = "Count";
inline constexpr std::string_view kMetaDataPanelPart = "MetaDataPanel";
inline constexpr std::string_view kMetaDataPart = "MetaData";
inline constexpr std::string_view kBorderPart = "Border";

/// The direct children of `object` with that tag, in order.
std::vector<engine::GameObject*> TaggedChildren(const engine::GameObject& object, std::string_view tag);
/// The direct child of that exact name, active or not; null when none.
engine::GameObject* ChildNamed(const engine::GameObject& object, std::string_view name);
/// The active descendant of that exact name when there is exactly one; null for none or several.
engine::GameObject* OnlyActiveDescendant(const engine::GameObject& root, std::string_view name);
/// The first active text on `object` or below it.
engine::Text* FirstText(const engine::GameObject& object);
/// The first active image below `object` on an object of that exact name.
engine::Image* FirstImageNamed(const engine::GameObject& object, std::string_view name);
/// Sets the text only when it differs.
void WriteText(engine::Text& text, const std::string& value);
/// A count as the general number format writes it: 30 as "30", 2.5 as "2.5".
std::string FormatCount(float count);

}  // namespace tarnwell::ui
