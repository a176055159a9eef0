#pragma once
// The bootstrap of every scene. When its object starts it switches the log by build flavour,
// shows the loading screen, opens "SnapshotScene" beside the scene, stores the first scene context
// on the very first arrival, picks the loader bound for the context's scene and runs it step by
// step while the loading screen shows the loader's text, then hides the screen and creates the
// game's plug-ins one per frame.
//
// A scene whose installers saw no scene context (the very first opening) cannot have bound its
// loader, so the bootstrap opens the scene once more: on the very first arrival that is the one
// background load of "Intro" that stores the first context, and nothing else is opened. A scene
// whose installers did see its context but bind no loader is not reopened: another opening
// would bind nothing either.

#include "core/contracts/ui/IUiRepository.h"
#include "core/game/IGameConstructsRepository.h"
#include "core/game/IGamePluginsRepository.h"
#include "core/game/ILoadable.h"
#include "core/game/SharedSceneLoad.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Container.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/time/Task.h"

#include <memory>
#include <string>

namespace tarnwell::core {

class Game : public engine::Component {
public:
    using Inject = engine::Deps<ISceneManager, IGameConstructsRepository, IGamePluginsRepository,
                                IUiRepository, engine::Container, SharedSceneLoad>;

    /// `container` is the scene's scope, asked for the scene's loader.
    Game(std::shared_ptr<ISceneManager> sceneManager,
         std::shared_ptr<IGameConstructsRepository> gameConstructsRepository,
         std::shared_ptr<IGamePluginsRepository> gamePluginRepository,
         std::shared_ptr<IUiRepository> uiRepository, engine::Container& container,
         std::shared_ptr<SharedSceneLoad> loadingScene);

    void Start() override;

    /// Development builds, once per scene start: tries the construct "Debugger.GameConstruct";
    /// a failure only logs "No Debugger prefab found or could not be initialised.".
    virtual void InitialiseGameForDevelopment();

    /// The loading screen made at start; null when its template is missing or it was destroyed.
    [[nodiscard]] engine::GameObject* LoadingScreen() const { return loadingScreen_.Get(); }
    /// The event system object found in the loaded scenes or made by this bootstrap itself; null
    /// when the event system construct made it, or before the loader runs.
    [[nodiscard]] engine::GameObject* EventSystemObject() const { return eventSystemGameObject_.Get(); }

private:
    void SwitchLog();
    void EnsureSceneContext();
    void AddAudioListener();
    void StartSceneLoad();
    engine::Task SceneLoadTask(std::shared_ptr<ILoadable> loader);
    /// Starts a background load of `scene` when forced or when another scene is active; true
    /// when it did.
    bool NavigateToScene(const std::string& scene, bool forced);
    void AddEventSystem();
    void ShowLoadingContext(const std::shared_ptr<ILoadable>& loader);
    engine::Task PluginTask();

    std::shared_ptr<ISceneManager> sceneManager_;
    std::shared_ptr<IGameConstructsRepository> gameConstructsRepository_;
    std::shared_ptr<IGamePluginsRepository> gamePluginRepository_;
    std::shared_ptr<IUiRepository> uiRepository_;
    engine::Container& container_;
    std::shared_ptr<SharedSceneLoad> loadingScene_;
    engine::Handle<engine::GameObject> loadingScreen_;
    engine::Handle<engine::GameObject> eventSystemGameObject_;
    /// Whether the scene's installers ran before any scene context existed.
    bool installersSawNoContext_;
    /// Whether this bootstrap stored the first context and opened "Intro" for it.
    bool openedFirstScene_ = false;
};

}  // namespace tarnwell::core
