/*
 * Carries a character screen through start, loading and ticking. Start creates the surroundings
 * and fills in the caller's settings, the loading coroutines bring in clips and asset groups, and
 * Tick then runs on the finished screen. Loading writes each step's name into the caller's string
 * before awaiting it, so that string tells which step was under way if one fails. All lasting
 * state, such as the settings, last width and last action time, is held by the caller.
 */
#include "screens/ModelScreen.h"

#include "core/prefabs/GamePrefabTypeName.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/log/Log.h"
#include "screens/MenuModel.h"
#include "screens/ScreenCanvas.h"

#include <vector>

namespace tarnwell::screens {

ModelScreen::Started ModelScreen::Start(const char* screen, core::IUiRepository& uiRepository,
                                        core::IGuiStrategy& guiStrategy,
                                        core::IGameConstructsRepository& constructs,
                                        core::ISoundDriver& soundDriver,
                                        const core::IPrefabConfigurationProvider& configProvider,
                                        core::GameSettings& settings) {
    Started started;
    started.canvas = ScreenCanvas::Create(uiRepository);
    started.background = ScreenCanvas::CreateBackground(uiRepository, guiStrategy, 9);
    // The returned sky is not kept, as nothing later in the start refers to it.
    uiRepository.GetPrefabInstance(ScreenCanvas::kSkybox);
    // The start goes on without a host; only the feedback dialogs are lost.
    if (auto host = constructs.GetPrefabInstance(ScreenCanvas::kDialogHost); !host)
        engine::Log::Warning("{0}: no dialog host, so no feedback dialogs: {1}", screen,
                             host.Error().message);
    soundDriver.PlayAudioClip(ScreenCanvas::kMenuMusic, false);
    ReadSettings(screen, configProvider, settings);
    return started;
}

void ModelScreen::ReadSettings(const char* screen, const core::IPrefabConfigurationProvider& configProvider,
                               core::GameSettings& settings) {
    // The settings are copied into the caller's object. When none are found, that object keeps the
    // values it already had.
    if (const core::GameSettings* found = core::FindGameSettings(configProvider))
        settings = *found;
    else
        engine::Log::Error("{0}: the configuration Game has no game settings", screen);
}

// The repositories and the context string are references used across suspensions, so they must
// outlive the task.
engine::Task ModelScreen::LoadAssets(core::IAddressedAnimationClipRepository& animationRepo,
                                     core::IGamePrefabRepository& prefabRepository, std::string& context) {
    context = "Loading animation clips";
    co_await animationRepo.LoadAssetsAsync();
    context = "Loading assets";
    std::vector<std::string> groups;
    for (const char* group : {"PlayerUnitActor", "Platform", "Weapon", "Animator", "Avatar", "Visual"})
        groups.emplace_back(group);
    co_await prefabRepository.LoadAssetsGroupsAsync(std::move(groups));
}

// The span owns nothing and is read only after the first waits, so the array behind it must still
// exist then; the same goes for the settings.
engine::Task ModelScreen::LoadMenuAssets(core::IAddressedAnimationClipRepository& animationRepo,
                                         core::IGamePrefabRepository& prefabRepository,
                                         std::span<const char* const> groups,
                                         const core::GameSettings& settings, std::string& context) {
    context = "Loading animation clips";
    co_await animationRepo.LoadAssetsAsync();
    // Gives up the rest of the frame, so the menu can keep drawing between the loading steps.
    co_await engine::EndOfFrame();

    context = "Loading asset groups";
    co_await prefabRepository.LoadAssetsGroupsAsync(std::vector<std::string>(groups.begin(), groups.end()));
    co_await engine::EndOfFrame();

    context = "Loading animation asset groups";
    std::vector<std::string> animationGroups;
    for (const char* group : {"PlayerUnitActor", "Animator", "Avatar"}) animationGroups.emplace_back(group);
    // Each kind to prewarm adds its group to the three fixed ones, so two kinds make five groups.
    // They have to be loaded here, ahead of the prewarming below.
    for (core::GamePrefabType kind : settings.PrewarmAssets)
        animationGroups.emplace_back(core::GamePrefabTypeName(kind));
    co_await prefabRepository.LoadAssetsGroupsAsync(std::move(animationGroups));
    co_await engine::EndOfFrame();

    // With nothing to prewarm the context keeps the previous step's name, and only the final wait
    // remains.
    if (!settings.PrewarmAssets.empty()) {
        context = "Loading visual effects";
        co_await prefabRepository.PreWarmAssetGroups(settings.PrewarmAssets);
    }
    co_await engine::EndOfFrame();
}

void ModelScreen::Tick(engine::World& world, const engine::Canvas* canvas, float& lastWidth,
                       const std::function<void()>& refit, engine::GameObject* model, double& lastActionTime,
                       const core::IPrefabConfigurationProvider& configProvider, core::IGestures& gestures) {
    // The exact float comparison works because the stored value comes from the same WidthOf call.
    if (canvas != nullptr && ScreenCanvas::WidthOf(canvas) != lastWidth) {
        // Calling an empty std::function would throw, so a screen without a refit only has its
        // width recorded.
        if (refit)
            refit();
        // Read again after the refit, so a width that the refit itself changed does not trigger
        // another one next time.
        lastWidth = ScreenCanvas::WidthOf(canvas);
    }
    // Checked after the width, so the canvas is refitted even while there is no model.
    if (model == nullptr)
        return;
    // The shared generator is seeded with the whole second, so every frame of a second draws the
    // same wait.
    const double now = world.GetClock().Time();
    // The same delay goes to the draw and to the action, which keeps the drawn range of 11 to 30
    // in line with the raise band of 15 to 27.
    MenuModel::IdleAction(*model, kGestureDelay, MenuModel::DrawWait(kGestureDelay, now), now, lastActionTime,
                          configProvider, gestures);
}

}  // namespace tarnwell::screens
