/*
 * Looks up one theme row by name when the button starts and writes its values into the button, its
 * layout and the texts below it. The values are copied into the components, so the table can be
 * dropped as soon as Start returns.
 */
#include "ui/ThemedButton.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "ui/Style.h"

#include <algorithm>

namespace tarnwell::ui {
namespace {

constexpr const char* kDefaultStyle = "Default";

}  // namespace

void ThemedButton::Start() {
    // The namespace is spelled out because the button's own string member Style hides the
    // component type of that name.
    const auto* style = Owner().GetComponent<ui::Style>();
    const std::string wanted = style != nullptr ? style->Name : kDefaultStyle;
    const std::vector<StyleStrategy> table = StyleStrategy::Table();
    // Names must match exactly, including case.
    const auto row =
        std::find_if(table.begin(), table.end(), [&](const StyleStrategy& s) { return s.Style == wanted; });
    if (row == table.end()) {
        engine::Log::Warning("ThemedButton: {0} names no style {1}", Owner().Name(), wanted);
        return;
    }
    ApplyStyle(*row);
}

void ThemedButton::ApplyStyle(const StyleStrategy& row) {
    SetColors(row.Colour);
    if (auto* own = Owner().GetComponent<engine::HorizontalLayoutGroup>()) {
        own->padding = engine::RectOffset{row.Padding, row.Padding, row.Padding, row.Padding};
        own->childAlignment = row.ChildAlignment;
    }
    // Nested layouts receive the alignment only; their own padding stays as it was made.
    for (engine::HorizontalLayoutGroup* group :
         Owner().GetComponentsInChildren<engine::HorizontalLayoutGroup>())
        group->childAlignment = row.ChildAlignment;
    for (engine::Text* text : Owner().GetComponentsInChildren<engine::Text>()) {
        text->SetAlignment(row.ChildAlignment);
        text->SetColor(row.Foreground);
        text->SetFontSize(static_cast<float>(row.FontSize));
        text->SetLineSpacing(static_cast<float>(row.LineSpacing));
    }
}

}  // namespace tarnwell::ui
