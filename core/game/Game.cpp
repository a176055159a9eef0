/*
 * Splits a scene's start in two: Start does the immediate set-up in a fixed order, and
 * SceneLoadTask spreads the rest over frames. Both work on the scene context, which
 * EnsureSceneContext must have stored before AddAudioListener and StartSceneLoad read it without a
 * null check. Two flags steer the task: installersSawNoContext_, taken at construction, and
 * openedFirstScene_, set with the first context. Background loads started here go into
 * loadingScene_, which the task waits on before it runs a loader.
 */
#include "core/game/Game.h"

#include "core/contracts/ui/IUiElement.h"
#include "core/game/IIntro.h"
#include "core/game/ILevelMapGenerator.h"
#include "core/game/ILevelUiManager.h"
#include "core/game/ILoadoutUiManager.h"
#include "core/game/IMainMenu.h"
#include "core/game/IMapToolBuilder.h"
#include "core/game/IMultiplayerUiManager.h"
#include "core/game/IStatisticsUiManager.h"
#include "core/game/IStoreUiManager.h"
#include "core/game/IZoneUiManager.h"
#include "core/game/InputEventSystem.h"
#include "core/scene/SceneContext.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <cassert>
#include <exception>
#include <string_view>
#include <utility>

namespace tarnwell::core {
namespace {

constexpr const char* kIntro = "Intro";
constexpr const char* kSnapshotScene = "SnapshotScene";
constexpr const char* kLevel = "Level";
constexpr const char* kLoadingScreen = "LoadingScreen.UIElement";
constexpr const char* kEventSystemConstruct = "GameEventSystem.GameConstruct";
constexpr const char* kDebuggerConstruct = "Debugger.GameConstruct";

using LoaderLookup = std::shared_ptr<ILoadable> (*)(engine::Container&);

// Gives every contract the same function signature, so that one table can hold loaders of
// unrelated interfaces. The result is null when nothing is bound; SceneLoadTask deals with that
// case.
template <class Contract>
std::shared_ptr<ILoadable> TryLoader(engine::Container& container) {
    return container.TryResolve<Contract>();
}

struct SceneLoader {
    std::string_view scene;
    LoaderLookup lookup;
};

// Scene names compare exactly. "Multiplayer" is listed although nothing binds its loader yet.
constexpr SceneLoader kSceneLoaders[] = {
    {"Intro", &TryLoader<IIntro>},
    {"MainMenu", &TryLoader<IMainMenu>},
    {"Loadout", &TryLoader<ILoadoutUiManager>},
    {"Store", &TryLoader<IStoreUiManager>},
    {"Zones", &TryLoader<IZoneUiManager>},
    {"Zone", &TryLoader<ILevelUiManager>},
    {"MapBuilder2", &TryLoader<IMapToolBuilder>},
    {"Level", &TryLoader<ILevelMapGenerator>},
    {"Multiplayer", &TryLoader<IMultiplayerUiManager>},
    {"Statistics", &TryLoader<IStatisticsUiManager>},
};

// Returns a pointer into the constant table, so it stays valid. For a name outside the table, such
// as "SnapshotScene", the result is null and StartSceneLoad starts no task, so no plug-ins are
// made either.
const SceneLoader* FindSceneLoader(std::string_view scene) {
    for (const SceneLoader& entry : kSceneLoaders) {
        if (entry.scene == scene)
            return &entry;
    }
    return nullptr;
}

}  // namespace

// installersSawNoContext_ must be sampled here, since Start may store a context later and the
// difference would be lost. It reads the member, not the parameter, which has been moved from by
// then; sceneManager_ must therefore stay declared before it. Its null check runs ahead of the
// assert in the body.
Game::Game(std::shared_ptr<ISceneManager> sceneManager,
           std::shared_ptr<IGameConstructsRepository> gameConstructsRepository,
           std::shared_ptr<IGamePluginsRepository> gamePluginRepository,
           std::shared_ptr<IUiRepository> uiRepository, engine::Container& container,
           std::shared_ptr<SharedSceneLoad> loadingScene)
    : sceneManager_(std::move(sceneManager)),
      gameConstructsRepository_(std::move(gameConstructsRepository)),
      gamePluginRepository_(std::move(gamePluginRepository)),
      uiRepository_(std::move(uiRepository)),
      container_(container),
      loadingScene_(std::move(loadingScene)),
      installersSawNoContext_(sceneManager_ != nullptr && sceneManager_->SceneContext() == nullptr) {
    assert(sceneManager_ && gameConstructsRepository_ && gamePluginRepository_ && uiRepository_ &&
           loadingScene_);
}

void Game::Start() {
    // Comes first because it decides whether the messages logged further down are written.
    SwitchLog();
    loadingScreen_ = uiRepository_->GetPrefabInstance(kLoadingScreen);
    if (loadingScreen_.Get() == nullptr)
        engine::Log::Error("Game: no loading screen ({0}); scenes load without one", kLoadingScreen);
    engine::World& world = GetWorld();
    // Additive keeps the current scene open; the check avoids a second copy when the scene is
    // already loaded.
    if (!world.IsSceneLoaded(kSnapshotScene))
        world.LoadScene(kSnapshotScene, engine::LoadSceneMode::Additive);
    EnsureSceneContext();
    AddAudioListener();
    StartSceneLoad();
}

void Game::InitialiseGameForDevelopment() {
    if (!gameConstructsRepository_->GetPrefabInstance(kDebuggerConstruct))
        engine::Log::Info("No Debugger prefab found or could not be initialised.");
}

void Game::SwitchLog() {
#ifdef TARNWELL_DEVELOPMENT_BUILD
    // On first, so that the debugger's own line can be read.
    engine::Log::SetEnabled(true);
    InitialiseGameForDevelopment();
#else
    engine::Log::SetEnabled(false);
#endif
}

void Game::EnsureSceneContext() {
    if (sceneManager_->SceneContext() != nullptr)
        return;
    auto context = std::make_shared<SceneContext>();
    // Named before it is stored, so that nobody can read a context without a scene from the
    // manager.
    context->SetCurrentScene(kIntro);
    sceneManager_->SetContext(std::move(context));
    // The one navigation of the first start: the "Intro" it opens sees the context and binds its
    // loader. Remembered, so that this scene's load task waits for it instead of opening another.
    loadingScene_->SetLoadingScene(GetWorld().LoadSceneAsync(kIntro));
    openedFirstScene_ = true;
}

void Game::AddAudioListener() {
    if (sceneManager_->SceneContext()->CurrentScene() == kLevel)
        return;
    if (Owner().GetComponent<engine::AudioListener>() == nullptr)
        Owner().AddComponent<engine::AudioListener>();
}

void Game::StartSceneLoad() {
    const SceneLoader* entry = FindSceneLoader(sceneManager_->SceneContext()->CurrentScene());
    if (entry == nullptr)
        return;
    StartTask(SceneLoadTask(entry->lookup(container_)));
}

// Takes the loader by value: the coroutine keeps its own reference across frames, while a
// reference parameter could dangle after the first wait.
engine::Task Game::SceneLoadTask(std::shared_ptr<ILoadable> loader) {
    const std::string scene = sceneManager_->SceneContext()->CurrentScene();
    if (loader == nullptr && !installersSawNoContext_) {
        engine::Log::Warning("Game: no loader is bound for the scene {0}", scene);
    }
    // True means a scene is being opened and the loader must not run here. On the first arrival
    // openedFirstScene_ short-circuits the call. With "Store" active and its loader bound, nothing
    // is opened and the loader runs. With no loader and no context at install time, "Store" is
    // opened again although it is active.
    const bool started =
        openedFirstScene_ || NavigateToScene(scene, loader == nullptr && installersSawNoContext_);
    while (!loadingScene_->IsDone()) co_await engine::NextFrame();

    if (loader != nullptr && !started) {
        AddEventSystem();
        engine::Task load = loader->Load();
        // A failing step throws out of this task: the loading screen stays and no plug-ins come.
        while (load.Step()) {
            // Set before the wait, so that the text of the step just run is up while its wait
            // lasts.
            ShowLoadingContext(loader);
            co_await load.CurrentWait();
        }
        // Looked up again through the handle, because the screen may have been destroyed during
        // the load.
        if (engine::GameObject* screen = loadingScreen_.Get())
            screen->SetActive(false);
    }
    // Outside the branch above, so plug-ins also come when no loader ran.
    co_await PluginTask();
    co_await engine::NextFrame();
}

bool Game::NavigateToScene(const std::string& scene, bool forced) {
    engine::World& world = GetWorld();
    if (!forced && world.ActiveSceneName() == scene)
        return false;
    loadingScene_->SetLoadingScene(world.LoadSceneAsync(scene));
    return true;
}

// Tries three sources in order: an event system already in the loaded scenes, the packaged
// construct, then a plain object with the two input components. Looking first avoids a second one.
void Game::AddEventSystem() {
    engine::World& world = GetWorld();
    if (auto* existing = world.FindObjectOfType<InputEventSystem>()) {
        eventSystemGameObject_ = &existing->Owner();
        return;
    }
    const auto made = gameConstructsRepository_->GetPrefabInstance(kEventSystemConstruct);
    if (made)
        return;
    engine::Log::Warning("Game: {0}; making a plain event system", made.Error().message);
    engine::GameObject& object = world.CreateGameObject(kEventSystemConstruct);
    object.AddComponent<InputEventSystem>();
    object.AddComponent<StandaloneInputModule>();
    eventSystemGameObject_ = &object;
}

// Binds a function instead of a fixed string, so the text is read from the loader when the element
// asks, and is empty once the loader is gone. Without a screen or an IUiElement on it, loading
// simply goes on without text.
void Game::ShowLoadingContext(const std::shared_ptr<ILoadable>& loader) {
    engine::GameObject* screen = loadingScreen_.Get();
    if (screen == nullptr)
        return;
    auto* element = screen->GetComponent<IUiElement>();
    if (element == nullptr)
        return;
    // Weak: the element must not keep the scene's loader alive.
    element->SetDisplayTextBinding([weak = std::weak_ptr<ILoadable>(loader)](const IUiElement&) {
        const auto alive = weak.lock();
        return alive ? alive->LoadingContext() : std::string();
    });
}

engine::Task Game::PluginTask() {
    // Advancing the loop is what creates each plug-in, so the wait in the body spreads the cost
    // over frames. The pointer must not be used after that wait.
    for (engine::GameObject* plugin : gamePluginRepository_->GetAllPlugins()) {
        (void)plugin;
        co_await engine::NextFrame();
    }
}

}  // namespace tarnwell::core
