#pragma once
// A campaign level played headless over a given data folder, as the program plays it: the world
// set up by the game's own wiring, the level's scene opened through the scene manager, and a
// player steered by the arrow keys in a square while the game aims and fires for it. When the
// level ends (won or lost) it is opened again. For the programs run by hand (the kill loop and
// the long run), not for the test command.

#include "core/contracts/progress/ILevelRepository.h"
#include "core/events/EventType.h"
#include "core/events/IEventManager.h"
#include "core/events/Listener.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestLevel.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace tarnwell::hardening {

class PlayedLevel {
public:
    PlayedLevel(const std::filesystem::path& data, std::string level, std::string zone)
        : level_(std::move(level)), zone_(std::move(zone)) {
        test_.Modules(tarnwell_testing::EngineModules{.render = true});
        auto source = std::make_unique<engine::ScriptedInput>();
        keys_ = source.get();
        test_.world.AddModule(std::make_unique<engine::Input>(std::move(source)));
        engine::UiSettings settings;
        settings.headlessScreenSize = {1280, 720};
        test_.world.AddModule(std::make_unique<engine::UiSystem>(test_.world, settings));
        tarnwell_testing::UseGameWorld(test_, engine::AssetStore::DefaultRoot(), data);
        bus_ = test_.world.AppScope().Resolve<core::IEventManager>();
        for (const auto type :
             {core::EventType::LevelLoaded, core::EventType::LevelComplete, core::EventType::LevelFailed}) {
            bus_->StartListening(type, core::EventListener::FromClosure(
                                           [this, type](const core::EventPayloadPtr&) { Note(type); }));
        }
    }

    /// Opens the level and steps until it has loaded; false after `frames` without.
    bool Open(int frames = 3000) {
        auto scenes = test_.world.AppScope().Resolve<core::ISceneManager>();
        auto levels = test_.world.AppScope().Resolve<core::ILevelRepository>();
        auto context = std::make_shared<core::SceneContext>();
        context->SetCurrentScene("Level");
        context->SetCurrentLevel(levels->GetLevel(level_, zone_).Value());
        scenes->SetContext(context);
        loaded_ = false;
        ended_ = false;
        // The game's start turns the information lines on in development builds; the caller's
        // choice holds again once the level has loaded.
        const bool logging = engine::Log::Enabled();
        test_.world.LoadScene("Level");
        for (int i = 0; i < frames && !loaded_; ++i) test_.Steps(1);
        engine::Log::SetEnabled(logging);
        ++opened_;
        return loaded_;
    }

    /// One frame of play: the player walks a square of 2 s a side. A level that has ended is
    /// opened again after 3 s.
    void Step() {
        if (ended_ && ++sinceEnd_ > kReopenFrames) {
            sinceEnd_ = 0;
            (void)Open();
            return;
        }
        if (frame_ % kSideFrames == 0) {
            static constexpr engine::KeyCode kSides[] = {engine::KeyCode::RightArrow,
                                                         engine::KeyCode::UpArrow, engine::KeyCode::LeftArrow,
                                                         engine::KeyCode::DownArrow};
            const int side = (frame_ / kSideFrames) % 4;
            keys_->KeyUp(kSides[(side + 3) % 4]);
            keys_->KeyDown(kSides[side]);
        }
        ++frame_;
        test_.Steps(1);
    }

    [[nodiscard]] engine::World& World() { return test_.world; }
    [[nodiscard]] engine::Container* Scope() const {
        engine::Scene* scene = test_.world.ActiveScene();
        return scene != nullptr ? scene->Scope() : nullptr;
    }
    [[nodiscard]] int Opened() const { return opened_; }
    [[nodiscard]] int Won() const { return won_; }
    [[nodiscard]] int Lost() const { return lost_; }

private:
    static constexpr int kSideFrames = 100;  // 2 s at the test world's 50 frames a second
    static constexpr int kReopenFrames = 150;

    void Note(core::EventType type) {
        if (type == core::EventType::LevelLoaded) {
            loaded_ = true;
        } else if (!ended_) {
            ended_ = true;
            (type == core::EventType::LevelComplete ? won_ : lost_) += 1;
        }
    }

    tarnwell_testing::TestWorld test_;
    engine::ScriptedInput* keys_ = nullptr;
    std::shared_ptr<core::IEventManager> bus_;
    std::string level_;
    std::string zone_;
    bool loaded_ = false;
    bool ended_ = false;
    int sinceEnd_ = 0;
    int frame_ = 0;
    int opened_ = 0;
    int won_ = 0;
    int lost_ = 0;
};

}  // namespace tarnwell::hardening
