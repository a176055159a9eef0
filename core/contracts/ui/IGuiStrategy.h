#pragma once
// The interface factory as the other subsystems see it: panels, texts, pictures, buttons bound
// to commands, scroll views, tab controls and the screen layouts of menu and title scenes. Each
// call makes new scene objects at the root of the active scene and returns the root of what it
// built, which the caller parents, keeps or destroys. A call that needs a missing interface
// template logs its name once and returns null (or leaves that part out).

#include "core/commands/ICommand.h"
#include "core/contracts/ui/PanelRectExtensions.h"
#include "core/contracts/ui/UIButtonType.h"
#include "core/settings/StyleSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTypes.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::core {

using Commands = std::vector<std::shared_ptr<ICommand>>;
using GameObjects = std::vector<engine::GameObject*>;

class IGuiStrategy {
public:
    virtual ~IGuiStrategy() = default;

    /// Cells of (`cellWidth`, `cellHeight`) with spacing (12, 12).
    virtual engine::GameObject& GetGridPanel(engine::TextAnchor alignMent, int cellHeight, int cellWidth,
                                             int padding, int paddingTopAndBottom) = 0;
    /// A button of `buttonType` bound to `item`, appended to `panel`, with preferred height
    /// `preferedHeight` and, unless 0, preferred width `preferedWidth`.
    virtual engine::GameObject* AddButtonTo(const std::shared_ptr<ICommand>& item, engine::GameObject& panel,
                                            UIButtonType buttonType, float preferedHeight,
                                            float preferedWidth, bool enableParticleEffect) = 0;
    /// Left and right padding `padding`; with `paddingTopAndBottom` the top takes it and the
    /// bottom half of it (15 gives 7), else both `padding`. `pivot` has no effect.
    virtual engine::GameObject& GetVerticalPanel(engine::TextAnchor anchor, PivotPresets pivot, int padding,
                                                 int spacing, std::optional<int> paddingTopAndBottom,
                                                 bool forceExpandWidth) = 0;
    virtual engine::GameObject& GetHorizontalImageAndLabelPanel(const Picture& sprite,
                                                                const std::string& text) = 0;
    /// `item` in a shaded square beside a shaded column of `details`.
    virtual engine::GameObject& GetDetailsItemPanel(engine::GameObject& item, const GameObjects& details) = 0;
    virtual engine::GameObject& GetVerticalImageAndLabelPanel(const Picture& sprite,
                                                              const std::string& text) = 0;
    /// A plain "Panel": the arguments have no effect and it has no layout group.
    virtual engine::GameObject& GetPanel(engine::TextAnchor anchor, PivotPresets pivot, int padding,
                                         int spacing, std::optional<int> paddingTopAndBottom) = 0;
    /// Left and right padding `padding`; top and bottom `paddingTopAndBottom`, else `padding`.
    virtual engine::GameObject& GetHorizontalPanel(engine::TextAnchor anchor, bool forceExpandWidth,
                                                   PivotPresets pivot, int padding, int spacing,
                                                   std::optional<int> paddingTopAndBottom,
                                                   bool forceExpandHeight) = 0;
    /// The screen background (and, when named, an effect template) added to `panel`.
    virtual engine::GameObject& WithImage(engine::GameObject& panel,
                                          const std::string& particleEffectPrefab) = 0;
    /// An unparented button bound to `item`, run with `commandParameter`.
    virtual engine::GameObject* GetButton(const std::shared_ptr<ICommand>& item, std::any commandParameter,
                                          UIButtonType buttonType, bool withSound, bool withParticles) = 0;
    virtual engine::GameObject& CreateGeneralGridMenuSceneUi(
        engine::GameObject& canvas, const Commands& topLevelNavigationCommands, const Commands& gridCommands,
        UIButtonType buttonType, int cellHeight, int cellWidth, int padding, engine::GameObject* contentPanel,
        int contentRatio, int gridRatio) = 0;
    virtual engine::GameObject& CreateGeneralGridTitleSceneUi(
        engine::GameObject& canvas, const Commands& topLevelNavigationCommands, const Commands& gridCommands,
        UIButtonType buttonType, int cellHeight, int cellWidth, int padding, engine::GameObject* contentPanel,
        engine::GameObject* topRightContentPanel, int contentRatio, int gridRatio) = 0;
    virtual engine::GameObject& CreateGeneralTitleSceneUi(
        engine::GameObject& canvas, engine::GameObject& mainContent,
        const Commands& topLevelNavigationCommands, UIButtonType buttonType, int cellHeight, int cellWidth,
        int padding, engine::GameObject* contentPanel, engine::GameObject* topRightPanel, int contentRatio,
        int gridRatio) = 0;
    virtual engine::GameObject& CreateGeneralMenuSceneUi(
        engine::GameObject& canvas, engine::GameObject& mainContent,
        const Commands& topLevelNavigationCommands, UIButtonType buttonType, int cellHeight, int cellWidth,
        int padding, engine::GameObject* contentPanel, int contentRatio, int gridRatio) = 0;
    /// A tab control with one sliding panel (under a tab button) per panel; null when one of
    /// its templates is missing or lacks the parts it needs.
    virtual engine::GameObject* GetSlidingPanelItemsControl(float width, const GameObjects& panels,
                                                            AnchorPresets anchor) = 0;
    /// `panel` becomes a vertical scroll view over `listPanel`.
    virtual engine::GameObject& WithScrollbar(engine::GameObject& panel, engine::GameObject& listPanel) = 0;
    /// An object named as the text showing it; `size` 0 keeps the text's font size.
    virtual engine::GameObject& GetText(const std::string& toString, TextAlignment textAlignment,
                                        int size) = 0;
    virtual engine::GameObject& GetImage(const Picture& sprite, bool ignoreLayout, AnchorPresets anchor) = 0;
};

}  // namespace tarnwell::core
