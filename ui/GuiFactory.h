#pragma once
// Builds the layouts of screens, dialogs and in-level panels in code: plain, horizontal,
// vertical and grid panels with fixed padding rules, texts, pictures, and buttons made from
// interface templates and bound to commands, whose look the per-verb overrides of the button
// template's configuration then adjust. It keeps no state of its own beyond the names of the
// templates it found missing: each call makes new scene objects (at the root of the active
// scene) and returns the root of what it built; the caller parents, keeps or destroys it.
//
// A missing template is logged once per name and the call returns null; callers skip it.

#include "core/commands/ICommand.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/ui/IUiElement.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/PanelRectExtensions.h"
#include "core/contracts/ui/UIButtonType.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTypes.h"

#include <any>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace tarnwell::ui {

/// Horizontal alignment of a text made by the factory.
enum class TextAlignment { Left, Center, Right };

class GuiFactory final {
public:
    using Inject =
        engine::Deps<engine::Borrowed<engine::World>, engine::Maybe<core::IUiRepository>,
                     engine::Maybe<core::IEventManager>, engine::Maybe<core::IPrefabConfigurationProvider>>;

    GuiFactory(engine::World& world, std::shared_ptr<core::IUiRepository> uiRepository,
               std::shared_ptr<core::IEventManager> eventManager,
               std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    /// A panel named `name` stretched over its parent (anchors (0, 0) to (1, 1)).
    engine::GameObject& GetOverlayPanel(const std::string& name);
    engine::GameObject& GetPanel(const std::string& name);
    /// A plain "Panel": the arguments have no effect and it has no layout group.
    engine::GameObject& GetPanel(engine::TextAnchor anchor, core::PivotPresets pivot, int padding,
                                 int spacing, std::optional<int> paddingTopAndBottom = std::nullopt);
    /// Left and right padding `padding`; top and bottom `paddingTopAndBottom`, else `padding`.
    engine::GameObject& GetHorizontalPanel(engine::TextAnchor anchor, bool forceExpandWidth,
                                           core::PivotPresets pivot, int padding, int spacing,
                                           std::optional<int> paddingTopAndBottom, bool forceExpandHeight);
    /// Left and right padding `padding`; with `paddingTopAndBottom` the top takes it and the
    /// bottom half of it (15 gives 7), else both `padding`. `pivot` has no effect.
    engine::GameObject& GetVerticalPanel(engine::TextAnchor anchor, core::PivotPresets pivot, int padding,
                                         int spacing, std::optional<int> paddingTopAndBottom,
                                         bool forceExpandWidth);
    /// Cells of (`cellWidth`, `cellHeight`) with spacing (12, 12).
    engine::GameObject& GetGridPanel(engine::TextAnchor alignMent, int cellHeight, int cellWidth, int padding,
                                     int paddingTopAndBottom);
    /// An object named as the text showing it; `size` 0 keeps the text's font size.
    engine::GameObject& GetText(const std::string& toString, TextAlignment textAlignment, int size);
    engine::GameObject& GetImage(const core::Picture& sprite, bool ignoreLayout, core::AnchorPresets anchor);

    /// A button of `buttonType` bound to `item`, appended to `panel`, with preferred height
    /// `preferedHeight` and, unless 0, preferred width `preferedWidth`. Null when the template
    /// is missing.
    engine::GameObject* AddButtonTo(const std::shared_ptr<core::ICommand>& item, engine::GameObject& panel,
                                    core::UIButtonType buttonType, float preferedHeight, float preferedWidth,
                                    bool enableParticleEffect);
    /// An unparented button bound to `item`, run with `commandParameter`; null when the
    /// template is missing.
    engine::GameObject* GetButton(const std::shared_ptr<core::ICommand>& item, std::any commandParameter,
                                  core::UIButtonType buttonType, bool withSound, bool withParticles);
    /// Binds `item` to the element and applies the overrides of `config` for its verb.
    void InitialiseButton(const std::shared_ptr<core::ICommand>& item, bool enableParticleEffect,
                          core::IUiElement& buttonUiElement, const core::IPrefabConfiguration* config,
                          std::any commandParameter);

    /// Anchors over the whole parent, pivot bottom-left, no offsets.
    static void StretchAll(engine::RectTransform& rect);

private:
    /// An instance of the template, or null after logging its name once.
    engine::GameObject* Instance(const std::string& templateName);

    engine::World& world_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace tarnwell::ui
