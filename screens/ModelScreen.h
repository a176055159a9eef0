#pragma once
// What the screens that show the player's character share. The loadout screen and the
// multiplayer lobby, which show it beside a grid or panel: their start (canvases, backdrop, sky,
// dialog host, menu music, game settings) and the asset groups they load. The two main menus: the
// loading of their asset groups, in steps a frame apart. All of them: the tick (a re-fit on a new
// canvas width, then the idle actions).

#include "core/assets/AnimationLookups.h"
#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IGestures.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/contracts/ui/IGuiStrategy.h"
#include "core/contracts/ui/IUiRepository.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "core/settings/GameSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"
#include "engine/time/Task.h"
#include "engine/ui/Canvas.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tarnwell::screens {

struct ModelScreen {
    /// Seconds the model waits between idle actions, on average.
    static constexpr int kGestureDelay = 21;

    struct Started {
        engine::Handle<engine::Canvas> canvas;
        engine::Handle<engine::Canvas> background;
    };

    /// The canvas, the background canvas with its backdrop, the sky, the dialog host and the menu
    /// music; `settings` from the configuration "Game". Missing parts are said in lines naming
    /// `screen`.
    static Started Start(const char* screen, core::IUiRepository& uiRepository,
                         core::IGuiStrategy& guiStrategy, core::IGameConstructsRepository& constructs,
                         core::ISoundDriver& soundDriver,
                         const core::IPrefabConfigurationProvider& configProvider,
                         core::GameSettings& settings);
    /// `settings` from the configuration "Game"; an error line naming `screen` without them.
    static void ReadSettings(const char* screen, const core::IPrefabConfigurationProvider& configProvider,
                             core::GameSettings& settings);
    /// The animation clips, then the character's asset groups, each step named in `context`.
    static engine::Task LoadAssets(core::IAddressedAnimationClipRepository& animationRepo,
                                   core::IGamePrefabRepository& prefabRepository, std::string& context);
    /// A main menu's loading, a frame between steps: the animation clips; `groups`; the
    /// character's animation groups with the kinds the game settings prewarm; then those kinds'
    /// effects prewarmed, when there are any. Each step named in `context`.
    static engine::Task LoadMenuAssets(core::IAddressedAnimationClipRepository& animationRepo,
                                       core::IGamePrefabRepository& prefabRepository,
                                       std::span<const char* const> groups,
                                       const core::GameSettings& settings, std::string& context);
    /// On a canvas width other than `lastWidth`: `refit` (when given), then the width is kept.
    /// Then the model's idle action, when there is a model.
    static void Tick(engine::World& world, const engine::Canvas* canvas, float& lastWidth,
                     const std::function<void()>& refit, engine::GameObject* model, double& lastActionTime,
                     const core::IPrefabConfigurationProvider& configProvider, core::IGestures& gestures);
};

}  // namespace tarnwell::screens
