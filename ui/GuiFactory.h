#pragma once
// Builds the layouts of screens, dialogs and in-level panels in code: plain, horizontal,
// vertical and grid panels with fixed padding rules, texts, pictures, scroll views, tab controls
// of sliding panels, the menu- and title-scene layouts, and buttons made from interface
// templates and bound to commands, whose look the per-verb overrides of the button template's
// configuration then adjust. It keeps no state of its own beyond the names of the templates it
// found missing: each call makes new scene objects (at the root of the active scene) and
// returns the root of what it built; the caller parents, keeps or destroys it.
//
// A missing template is logged once per name and the call returns null (a layout leaves that
// part out); callers skip it.

#include "core/commands/ICommand.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/ISnapshotFactory.h"
#include "core/contracts/ui/ISpriteRepository.h"
#include "core/contracts/ui/IUiElement.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/contracts/ui/PanelRectExtensions.h"
#include "core/contracts/ui/UIButtonType.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/ui/UiTypes.h"

#include <any>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace tarnwell::ui {

using TextAlignment = core::TextAlignment;

class GuiFactory final : public core::IGuiStrategy {
public:
    using Inject =
        engine::Deps<engine::Borrowed<engine::World>, engine::Maybe<core::IUiRepository>,
                     engine::Maybe<core::IEventManager>, engine::Maybe<core::IPrefabConfigurationProvider>,
                     engine::Maybe<core::ISpriteRepository>, engine::Maybe<core::ISnapshotFactory>>;

    GuiFactory(engine::World& world, std::shared_ptr<core::IUiRepository> uiRepository,
               std::shared_ptr<core::IEventManager> eventManager,
               std::shared_ptr<core::IPrefabConfigurationProvider> configProvider,
               std::shared_ptr<core::ISpriteRepository> spriteRepository = nullptr,
               std::shared_ptr<core::ISnapshotFactory> snapshotFactory = nullptr);

    // ----- panels -----
    /// A panel named `name` stretched exactly over its parent (anchors (0, 0) to (1, 1), no
    /// size of its own).
    engine::GameObject& GetOverlayPanel(const std::string& name);
    engine::GameObject& GetPanel(const std::string& name);
    engine::GameObject& GetPanel(engine::TextAnchor anchor, core::PivotPresets pivot, int padding,
                                 int spacing, std::optional<int> paddingTopAndBottom = std::nullopt) override;
    engine::GameObject& GetHorizontalPanel(engine::TextAnchor anchor, bool forceExpandWidth,
                                           core::PivotPresets pivot, int padding, int spacing,
                                           std::optional<int> paddingTopAndBottom,
                                           bool forceExpandHeight) override;
    engine::GameObject& GetVerticalPanel(engine::TextAnchor anchor, core::PivotPresets pivot, int padding,
                                         int spacing, std::optional<int> paddingTopAndBottom,
                                         bool forceExpandWidth) override;
    engine::GameObject& GetGridPanel(engine::TextAnchor alignMent, int cellHeight, int cellWidth, int padding,
                                     int paddingTopAndBottom) override;
    /// A picture (preferred height 65) beside a left-aligned, auto-sized label.
    engine::GameObject& GetHorizontalImageAndLabelPanel(const core::Picture& sprite,
                                                        const std::string& text) override;
    /// A picture over a bold-italic, centred, auto-sized label.
    engine::GameObject& GetVerticalImageAndLabelPanel(const core::Picture& sprite,
                                                      const std::string& text) override;
    engine::GameObject& GetDetailsItemPanel(engine::GameObject& item,
                                            const core::GameObjects& details) override;

    // ----- texts and pictures -----
    engine::GameObject& GetText(const std::string& toString, TextAlignment textAlignment, int size) override;
    engine::GameObject& GetImage(const core::Picture& sprite, bool ignoreLayout,
                                 core::AnchorPresets anchor) override;
    /// "MainBackground.Sprite" enveloping `panel` behind the layout, and an instance of
    /// `particleEffectPrefab` when it is named. Returns `panel`.
    engine::GameObject& WithImage(engine::GameObject& panel,
                                  const std::string& particleEffectPrefab) override;
    /// `panel` scrolls `listPanel` vertically (elastic, inertia, sensitivity 50) inside a mask,
    /// with an auto-hiding "Scrollbar.UIElement" on its right edge. Returns `panel`.
    engine::GameObject& WithScrollbar(engine::GameObject& panel, engine::GameObject& listPanel) override;

    // ----- buttons -----
    engine::GameObject* AddButtonTo(const std::shared_ptr<core::ICommand>& item, engine::GameObject& panel,
                                    core::UIButtonType buttonType, float preferedHeight, float preferedWidth,
                                    bool enableParticleEffect) override;
    engine::GameObject* GetButton(const std::shared_ptr<core::ICommand>& item, std::any commandParameter,
                                  core::UIButtonType buttonType, bool withSound, bool withParticles) override;
    /// Binds `item` to the element and applies the overrides of `config` for its verb (a
    /// picture override is a 64 x 64 thumbnail of the template it names; none without the
    /// thumbnail service).
    void InitialiseButton(const std::shared_ptr<core::ICommand>& item, bool enableParticleEffect,
                          core::IUiElement& buttonUiElement, const core::IPrefabConfiguration* config,
                          std::any commandParameter);

    // ----- tabs of sliding panels -----
    /// "SlidingPanelLeft.UIElement" for VertStretchLeft, else "SlidingPanelRight.UIElement",
    /// anchored by `anchor` and named `name`; null when the template is missing.
    engine::GameObject* GetSlidingPanel(float width, const std::string& name, core::AnchorPresets anchor);
    /// Each panel slides out beside the tab column, its list scrolling from its first entry; a tab
    /// opens its panel and slides away the others this factory made, or closes its panel when open.
    /// Null when a template is missing or lacks exactly one "ButtonsPanel", "ContentPanel" or
    /// "HeaderText" (logged); what it built so far is destroyed.
    engine::GameObject* GetSlidingPanelItemsControl(float width, const core::GameObjects& panels,
                                                    core::AnchorPresets anchor) override;

    // ----- screen layouts -----
    engine::GameObject& CreateGeneralGridMenuSceneUi(
        engine::GameObject& canvas, const core::Commands& topLevelNavigationCommands,
        const core::Commands& gridCommands, core::UIButtonType buttonType, int cellHeight, int cellWidth,
        int padding, engine::GameObject* contentPanel, int contentRatio, int gridRatio) override;
    engine::GameObject& CreateGeneralGridTitleSceneUi(
        engine::GameObject& canvas, const core::Commands& topLevelNavigationCommands,
        const core::Commands& gridCommands, core::UIButtonType buttonType, int cellHeight, int cellWidth,
        int padding, engine::GameObject* contentPanel, engine::GameObject* topRightContentPanel,
        int contentRatio, int gridRatio) override;
    /// The menu row of top-level buttons, then the content group; returns the content group.
    engine::GameObject& CreateGeneralMenuSceneUi(engine::GameObject& canvas, engine::GameObject& mainContent,
                                                 const core::Commands& topLevelNavigationCommands,
                                                 core::UIButtonType buttonType, int cellHeight, int cellWidth,
                                                 int padding, engine::GameObject* contentPanel,
                                                 int contentRatio, int gridRatio) override;
    /// Menu, title and top-right rows over the top of the main panel, outside its layout, then
    /// the content group padded 125 at the top; returns the content group.
    engine::GameObject& CreateGeneralTitleSceneUi(engine::GameObject& canvas, engine::GameObject& mainContent,
                                                  const core::Commands& topLevelNavigationCommands,
                                                  core::UIButtonType buttonType, int cellHeight,
                                                  int cellWidth, int padding,
                                                  engine::GameObject* contentPanel,
                                                  engine::GameObject* topRightPanel, int contentRatio,
                                                  int gridRatio) override;
    /// "GridPanel" scrolling a grid of one button per command.
    engine::GameObject& GetCommonGridPanel(int cellHeight, int cellWidth, int padding, int gridRatio,
                                           const core::Commands& gridCommands, core::UIButtonType buttonType);
    /// "ContentGroupPanel" in `mainPanel`: `contentPanel` (over the main panel, outside the
    /// layout, when `contentRatio` is negative) and `mainContent`.
    engine::GameObject& GetContentGroupPanel(engine::GameObject& mainContent, int padding,
                                             engine::GameObject* contentPanel, int contentRatio,
                                             int gridRatio, engine::GameObject& mainPanel,
                                             int paddingTopAndBottom);
    /// Places the main panel at its parent's origin at scale 1 and lays both out at once.
    void RefreshPanel(engine::GameObject& mainPanel, engine::GameObject& contentGroupPanel);
    /// A plain copy of the object (at the root of the active scene).
    engine::GameObject& Get(const engine::GameObject& objectToInstansiate);

    /// Anchors over the whole parent, pivot bottom-left, no offsets.
    static void StretchAll(engine::RectTransform& rect);

private:
    /// An instance of the template, or null after logging its name once.
    engine::GameObject* Instance(const std::string& templateName);
    /// The one descendant of that name; null, logged, when there is none or more than one.
    engine::GameObject* OnlyDescendant(engine::GameObject& root, std::string_view name);
    /// The top-level navigation row of a layout, filled with one button per command.
    engine::GameObject& MainPanel(engine::GameObject& canvas, int padding);

    engine::World& world_;
    std::shared_ptr<core::IUiRepository> uiRepository_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    std::shared_ptr<core::ISpriteRepository> spriteRepository_;
    std::shared_ptr<core::ISnapshotFactory> snapshotFactory_;
    std::set<std::string, std::less<>> reportedMissing_;
    /// Every sliding panel made here: a tab opening one closes the others.
    std::shared_ptr<std::vector<engine::Handle<engine::GameObject>>> slidingPanels_ =
        std::make_shared<std::vector<engine::Handle<engine::GameObject>>>();
};

}  // namespace tarnwell::ui
