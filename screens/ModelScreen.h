#pragma once
// What the screens that show the player's character beside a grid or panel share (the loadout
// screen and the multiplayer lobby): their start (canvases, backdrop, sky, dialog host, menu
// music, game settings), the asset groups they load, and their tick (a re-fit on a new canvas
// width, then the idle actions), which the flat main menu shares too.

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
#include <string>

namespace tarnwell::screens {

struct ModelScreen {
    static constexpr const char* kMenuMusic = "ThemeTune.AudioClip";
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
    /// On a canvas width other than `lastWidth`: `refit`, then the width is kept. Then the model's
    /// idle action, when there is a model.
    static void Tick(engine::World& world, const engine::Canvas* canvas, float& lastWidth,
                     const std::function<void()>& refit, engine::GameObject* model, double& lastActionTime,
                     const core::IPrefabConfigurationProvider& configProvider, core::IGestures& gestures);
};

}  // namespace tarnwell::screens
