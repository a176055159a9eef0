#pragma once
// What every front-end screen starts from: the leftovers of an earlier build removed, its canvas
// and the background canvas behind it, made from "BlankCanvas.UICanvas".

#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/game/IGameConstructsRepository.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"

#include <glm/vec2.hpp>

#include <initializer_list>
#include <string_view>

namespace tarnwell::screens {

struct ScreenCanvas {
    static constexpr const char* kCanvas = "BlankCanvas.UICanvas";
    static constexpr const char* kSkybox = "UI.skybox";
    static constexpr const char* kBackdrop = "MenuParticles.UIElement";
    static constexpr const char* kDialogHost = "ModalDialogController.GameConstruct";
    static constexpr const char* kMenuMusic = "ThemeTune.AudioClip";

    /// Destroys, at the end of the frame, every root object of the active scene whose lower-cased name
    /// contains one of the filters. Objects kept across scene loads are not roots of the active scene.
    static void DestroyLeftovers(engine::World& world, std::initializer_list<std::string_view> filters);
    /// A new canvas at the origin with scale one, named `name` unless empty; null after an error
    /// line when the template is missing or carries no canvas.
    static engine::Canvas* Create(core::IUiRepository& uiRepository, std::string_view name = {});
    /// A canvas at sorting order -1 holding the screen background with the particle backdrop;
    /// null as Create.
    static engine::Canvas* CreateBackground(core::IUiRepository& uiRepository,
                                            core::IGuiStrategy& guiStrategy, int padding);
    /// The start of the zone and level lists: the leftovers of canvases, skies and constructs
    /// removed, the canvas, the background canvas, the dialog host and the sky. Returns the
    /// canvas (null as Create).
    static engine::Canvas* CreateGridScreen(engine::World& world, core::IUiRepository& uiRepository,
                                            core::IGuiStrategy& guiStrategy,
                                            core::IGameConstructsRepository& constructs);
    /// The screen's size in pixels; zero without an interface.
    [[nodiscard]] static glm::ivec2 ScreenSize(const engine::World& world);
    /// The width of the canvas's rectangle; 0 without a canvas.
    [[nodiscard]] static float WidthOf(const engine::Canvas* canvas);
    /// The object's layout element, added when it has none.
    static engine::LayoutElement& LayoutOf(engine::GameObject& object);
    /// The panel laid out by a To group in place of its From group, which goes at once; nothing
    /// when it has no From group. A To group added here takes the From group's padding when
    /// `keepPadding`, else starts with none.
    template <class From, class To>
    static void SwapLayout(engine::GameObject& panel, bool keepPadding = false) {
        auto* from = panel.GetComponent<From>();
        if (from == nullptr)
            return;
        const auto padding = from->padding;
        from->SetEnabled(false);
        panel.RemoveComponent(*from);
        auto* to = panel.GetComponent<To>();
        if (to == nullptr) {
            to = &panel.AddComponent<To>();
            if (keepPadding)
                to->padding = padding;
        }
        to->SetEnabled(true);
    }
};

}  // namespace tarnwell::screens
