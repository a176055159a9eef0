#pragma once
// A headless game: the real scene files, loading screen and event system construct copied into a
// temporary asset folder, removed afterwards (so a test can add plug-ins or change a scene), a world set up
// as the program sets it up, and test loaders bound for the scenes a test names.

#include "core/game/Game.h"
#include "core/game/ILoadable.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "game/GameWorld.h"
#include "game/SceneInstallers.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell::game::testing {

namespace fs = std::filesystem;

constexpr float kFrame = 0.1f;

/// What the test loaders did, shared by every loader a test binds.
struct LoaderJournal {
    struct Step {
        std::string text;
        double time;
        std::uint64_t frame;
    };
    int made = 0;
    int loads = 0;
    int finished = 0;
    std::vector<std::string> loadedIn;  // the scene context's scene at each Load()
    std::vector<Step> steps;
    std::uint64_t finishedFrame = 0;
};

/// One step of a scripted loader: the text it shows and what it waits for afterwards.
struct LoaderStep {
    std::string text;
    std::function<engine::WaitRequest()> wait = [] { return engine::NextFrame(); };
};

/// A loader under any scene contract: runs its steps, notes each one in the journal.
template <class Contract>
class ScriptedLoader : public Contract {
public:
    ScriptedLoader(engine::World& world, std::shared_ptr<LoaderJournal> journal,
                   std::vector<LoaderStep> steps, std::string scene)
        : world_(world), journal_(std::move(journal)), steps_(std::move(steps)), scene_(std::move(scene)) {
        ++journal_->made;
    }

    engine::Task Load() override {
        ++journal_->loads;
        journal_->loadedIn.push_back(scene_);
        for (const LoaderStep& step : steps_) {
            context_ = step.text;
            journal_->steps.push_back({step.text, world_.GetClock().Time(), world_.GetClock().FrameCount()});
            co_await step.wait();
        }
        ++journal_->finished;
        journal_->finishedFrame = world_.GetClock().FrameCount();
    }
    [[nodiscard]] int Progress() const override { return 0; }
    [[nodiscard]] std::string LoadingContext() const override { return context_; }

private:
    engine::World& world_;
    std::shared_ptr<LoaderJournal> journal_;
    std::vector<LoaderStep> steps_;
    std::string scene_;
    std::string context_;
};

/// The packaged asset folder of the source tree.
inline fs::path SourceAssets() {
    if (const char* env = std::getenv("TARNWELL_ASSETS"))
        return env;
    return engine::AssetStore::DefaultRoot();
}

class GameScenario : public ::testing::Test {
protected:
    // Before the world, so that it is removed after the world has ended.
    testing_io::TempFolder temp;
    fs::path root = temp.Path();
    std::unique_ptr<engine::World> world;
    engine::InstallerRegistry* installers = nullptr;
    std::shared_ptr<LoaderJournal> journal = std::make_shared<LoaderJournal>();
    std::vector<std::string> opened;  // every scene scope built, in order

    void SetUp() override {
        const fs::path source = SourceAssets();
        for (const char* folder : {"Scenes", "Prefabs/UI", "Prefabs/GameConstructs"}) {
            fs::create_directories(root / folder);
            fs::copy(source / folder, root / folder, fs::copy_options::recursive);
        }
        // Only the game's own construct: other constructs of the folder are not this test's.
        for (const auto& entry : fs::directory_iterator(root / "Prefabs/GameConstructs")) {
            if (entry.path().filename() != "GameEventSystem.GameConstruct.prefab.json")
                fs::remove(entry.path());
        }
    }
    void TearDown() override { world.reset(); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    void Remove(const std::string& path) { fs::remove(root / path); }

    /// Where the game keeps its saves and preferences during the test.
    [[nodiscard]] fs::path DataPath() const { return root / "tarnwell"; }

    /// Sets the world up over the temporary folder; call after the files are in place.
    void Boot() {
        world = std::make_unique<engine::World>();
        installers = &SetUpGameWorld(*world, root, engine::DataFolder(DataPath()));
        Decorate("CommonSceneInstaller",
                 [this](engine::Container& scope) { opened.push_back(scope.Name()); });
    }

    /// Runs `extra` after the named installer.
    void Decorate(const std::string& name, std::function<void(engine::Container&)> extra) {
        engine::Installer previous = *installers->Find(name);
        installers->Register(name, [previous, extra](engine::Container& scope) {
            previous(scope);
            extra(scope);
        });
    }

    /// Binds a scripted loader under `Contract` in `scene`, when the context names that scene.
    template <class Contract, class Loader = ScriptedLoader<Contract>>
    void BindLoader(const std::string& scene, std::vector<LoaderStep> steps) {
        Decorate("CommonSceneInstaller", [this, scene, steps](engine::Container& scope) {
            if (!SceneContextNames(scope, scene))
                return;
            scope.Bind<Contract, core::ILoadable>().template FromMethod<Loader>(
                [this, scene, steps](engine::Container&) {
                    return std::make_shared<Loader>(*world, journal, steps, scene);
                });
        });
    }

    [[nodiscard]] core::ISceneManager& Scenes() const {
        return *world->AppScope().Resolve<core::ISceneManager>();
    }
    /// Stores a context for `scene`, as a navigation would.
    void SetContext(const std::string& scene) const {
        auto context = std::make_shared<core::SceneContext>();
        context->SetCurrentScene(scene);
        Scenes().SetContext(context);
    }
    /// Opens `scene` the way a plain navigation does, with its context already stored.
    void OpenWithContext(const std::string& scene) {
        SetContext(scene);
        world->LoadScene(scene);
        world->Step(kFrame);
    }

    /// Opens the scene and returns its scope, built and started, before its bootstrap acts.
    engine::Container& OpenScope(const std::string& scene) {
        world->LoadScene(scene);
        world->Step(kFrame);
        EXPECT_EQ(world->ActiveSceneName(), scene);
        return *world->ActiveScene()->Scope();
    }

    /// True while the active scene's loading screen is up.
    [[nodiscard]] bool Loading() const {
        for (core::Game* game : world->FindObjectsOfType<core::Game>()) {
            engine::GameObject* screen = game->LoadingScreen();
            if (&game->Owner().GetScene() == world->ActiveScene() && screen != nullptr &&
                screen->ActiveInHierarchy())
                return true;
        }
        return false;
    }

    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world->Step(kFrame);
    }

    [[nodiscard]] int Opened(const std::string& scene) const {
        return static_cast<int>(std::count(opened.begin(), opened.end(), scene));
    }

    /// Root objects of every loaded scene whose name starts with `prefix`.
    [[nodiscard]] std::vector<engine::GameObject*> Roots(const std::string& prefix) const {
        std::vector<engine::GameObject*> out;
        for (engine::Scene* scene : world->LoadedScenes()) {
            for (engine::GameObject* object : scene->RootObjects()) {
                if (object->Alive() && object->Name().rfind(prefix, 0) == 0)
                    out.push_back(object);
            }
        }
        return out;
    }
};

}  // namespace tarnwell::game::testing
