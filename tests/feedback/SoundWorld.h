#pragma once
// The game's world as the program sets it up, with a loopback sound device, so real mixing runs
// headless, and a recording haptics device: the application scope's sound and haptics drivers
// are the ones the installers bind. A scene "Arena" is open with the listener at the origin.

#include "core/assets/SoundClip.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"
#include "core/scene/SceneContext.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/io/DataFolder.h"
#include "engine/scene/World.h"
#include "engine/services/HapticFeedback.h"
#include "feedback/SoundDriver.h"
#include "game/GameWorld.h"
#include "tests/engine/io/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace tarnwell_testing {

class RecordingHaptics final : public engine::HapticFeedback {
public:
    void CreateEngine() override { ++engines; }
    void Play(const engine::HapticRequest& request) override { requests.push_back(request); }

    int engines = 0;
    std::vector<engine::HapticRequest> requests;
};

class SoundWorld {
public:
    static constexpr float kStep = 0.02f;
    static constexpr int kFrequency = 22050;

    SoundWorld() {
        audio = &world.AddModule(engine::AudioSystem::OpenLoopback(kFrequency));
        haptics = static_cast<RecordingHaptics*>(
            &world.AddModule<engine::HapticFeedback>(std::make_unique<RecordingHaptics>()));
        tarnwell::game::SetUpGameWorld(world, engine::AssetStore::DefaultRoot(),
                                       engine::DataFolder(data.Path()));
        engine::Container& app = world.AppScope();
        bus = app.Resolve<tarnwell::core::IEventManager>();
        sceneManager = app.Resolve<tarnwell::core::ISceneManager>();
        driver = std::dynamic_pointer_cast<tarnwell::feedback::SoundDriver>(
            app.Resolve<tarnwell::core::ISoundDriver>());
        for (const char* name : {"Arena", "Menu"}) world.RegisterScene(name, [](engine::Scene&) {});
        world.CreateEmptyScene("Arena");
        Listen();
        EnterScene("Level");
    }

    /// The scene context names this scene, as navigation leaves it.
    void EnterScene(const std::string& name) {
        auto context = std::make_shared<tarnwell::core::SceneContext>();
        context->SetCurrentScene(name);
        sceneManager->SetContext(context);
    }
    /// A single load of an empty scene, done at the end of the next frame.
    void LoadScene(const std::string& name) {
        world.LoadScene(name);
        Frames(2);
        Listen();
    }
    void Listen() {
        if (world.FindObjectOfType<engine::AudioListener>() == nullptr)
            world.CreateGameObject("Ears").AddComponent<engine::AudioListener>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kStep);
    }
    void Raise(tarnwell::core::EventType kind, tarnwell::core::EventPayloadPtr payload = nullptr) {
        bus->TriggerEvent(kind, std::move(payload));
    }

    /// The sound objects now playing, in the order they were made.
    [[nodiscard]] std::vector<tarnwell::core::SoundClip*> Playing() const {
        std::vector<tarnwell::core::SoundClip*> playing;
        for (auto* sound : world.FindObjectsOfType<tarnwell::core::SoundClip>()) {
            const auto* source = sound->Owner().GetComponent<engine::AudioSource>();
            if (source != nullptr && source->IsPlaying())
                playing.push_back(sound);
        }
        return playing;
    }
    [[nodiscard]] std::vector<std::string> PlayingNames() const {
        std::vector<std::string> names;
        for (auto* sound : Playing()) names.push_back(sound->Owner().Name());
        return names;
    }

    /// A sound heard while frames ran: its object's name, place and pitch when it started.
    struct Heard {
        std::string name;
        glm::vec3 at{0.0f};
        float pitch = 1.0f;
    };
    /// Runs the frames and lists, in the order they started, the sounds that played in any of
    /// them, so that even a click shorter than the frames is heard.
    std::vector<Heard> HeardOver(int frames) {
        std::vector<Heard> heard;
        std::vector<engine::Handle<tarnwell::core::SoundClip>> seen;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            for (auto* sound : Playing()) {
                const engine::Handle<tarnwell::core::SoundClip> handle(sound);
                if (std::find(seen.begin(), seen.end(), handle) != seen.end())
                    continue;
                seen.push_back(handle);
                heard.push_back({sound->Owner().Name(), sound->Owner().GetTransform().Position(),
                                 sound->Owner().GetComponent<engine::AudioSource>()->Pitch()});
            }
        }
        return heard;
    }
    std::vector<std::string> NamesHeardOver(int frames) {
        std::vector<std::string> names;
        for (const auto& h : HeardOver(frames)) names.push_back(h.name);
        return names;
    }
    /// Ends every sound object, so the next case starts from silence.
    void Hush() {
        for (auto* sound : world.FindObjectsOfType<tarnwell::core::SoundClip>(true))
            world.Destroy(sound->Owner());
        Frames(1);
    }

    /// Root mean square of one channel of the last frame's mix, 0 to 1.
    [[nodiscard]] double LastRms() const {
        const auto& mix = audio->LastRendered();
        double sum = 0.0;
        for (std::size_t i = 0; i < mix.size(); i += 2) sum += static_cast<double>(mix[i]) * mix[i];
        return mix.empty() ? 0.0 : std::sqrt(sum / (mix.size() / 2.0)) / 32768.0;
    }

    testing_io::TempFolder data;
    engine::World world;
    engine::AudioSystem* audio = nullptr;
    RecordingHaptics* haptics = nullptr;
    std::shared_ptr<tarnwell::core::IEventManager> bus;
    std::shared_ptr<tarnwell::core::ISceneManager> sceneManager;
    std::shared_ptr<tarnwell::feedback::SoundDriver> driver;
};

}  // namespace tarnwell_testing
