// The sound driver's tick starting many queued sounds at once, and the mixer's cost: 32 sources
// playing together (half placed in the world, music streamed among them) rendered for one second
// of audio on the loopback device, as a share of one core. And the allocations of a shot's sound
// once its clip has been read, from the event to the tick that starts it.
#include "bench/AllocationCounter.h"
#include "core/assets/AudioRepositories.h"
#include "core/config/PrefabConfigurationBase.h"
#include "core/events/EventManager.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/scene/SceneContextManager.h"
#include "core/settings/WeaponSettings.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/World.h"
#include "feedback/SoundDriver.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace tarnwell;

struct SoundBenchWorld {
    SoundBenchWorld() {
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        audio = &world.AddModule(engine::AudioSystem::OpenLoopback(44100));
        assets = &world.AddModule(
            std::make_unique<engine::AssetStore>(engine::AssetStore::DefaultRoot(), world.Registry()));
        world.CreateEmptyScene("Bench");
        world.CreateGameObject("Ears").AddComponent<engine::AudioListener>();
    }
    engine::World world;
    engine::AudioSystem* audio = nullptr;
    engine::AssetStore* assets = nullptr;
};

void BM_SoundDriverTickWithQueuedSounds(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SoundBenchWorld bench;
    engine::World& world = bench.world;
    feedback::SoundDriver driver(std::make_shared<core::EventManager>(world.GetClock()),
                                 std::make_shared<core::AddressedAudioClipRepository>(*bench.assets, world),
                                 std::make_shared<core::SceneContextManager>(), world);
    // Four clips, so most of the queue repeats a name within the window and draws a pitch.
    std::vector<std::shared_ptr<const engine::AudioClip>> clips;
    for (const char* name : {"etfx_shoot_laser.AudioClip", "SwordImpact.AudioClip", "collectcoin.AudioClip",
                             "footstep_concrete_run_15.AudioClip"})
        clips.push_back(core::LoadAudioClip(*bench.assets, name).Value());
    std::vector<core::SoundClip*> made;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < n; ++i) {
            auto& sound = core::MakeSoundObject(world, clips[static_cast<std::size_t>(i) % clips.size()],
                                                glm::vec3(static_cast<float>(i % 7), 0.0f, 1.0f));
            driver.PushClip(&sound);
            made.push_back(&sound);
        }
        state.ResumeTiming();
        driver.Tick();
        state.PauseTiming();
        for (auto* sound : made) world.Destroy(sound->Owner());
        made.clear();
        world.Step(0.001f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SoundDriverTickWithQueuedSounds)->Arg(16)->Arg(256)->Unit(benchmark::kMicrosecond);

// A gun of the game's kind: its configuration names the sound of a shot.
class GunConfig final : public core::PrefabConfigurationBase {
public:
    explicit GunConfig(std::string fireSound) : PrefabConfigurationBase("Gun.weapon") {
        core::WeaponSettings weapon;
        weapon.FireSound = std::move(fireSound);
        AddConfig(core::Config::WeaponSettings, std::move(weapon));
    }
};

// Ten shots a second for a while first, so that the clip is read and played sound objects are
// back in the pool; then each iteration is one shot: the event, the driver's tick that starts it,
// and the frames until the next shot.
void BM_ShotSoundOfAClipAlreadyRead(benchmark::State& state) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr int kFramesPerShot = 6;
    SoundBenchWorld bench;
    engine::World& world = bench.world;
    auto bus = std::make_shared<core::EventManager>(world.GetClock());
    feedback::SoundDriver driver(bus,
                                 std::make_shared<core::AddressedAudioClipRepository>(*bench.assets, world),
                                 std::make_shared<core::SceneContextManager>(), world);
    driver.Initialize();
    const GunConfig gun("etfx_shoot_laser.AudioClip");
    engine::GameObject& muzzle = world.CreateGameObject("Gun");
    muzzle.GetTransform().SetPosition(glm::vec3(2.0f, 0.0f, 1.0f));
    const core::EventPayloadPtr shot =
        std::make_shared<core::GameObjectEventPayload>(&muzzle, &gun, std::any(), nullptr, nullptr);
    const auto fire = [&](long& eventAndTick) {
        const long before = bench::Allocations();
        bus->TriggerEvent(core::EventType::WeaponFired, shot);
        driver.Tick();
        eventAndTick += bench::Allocations() - before;
        for (int f = 0; f < kFramesPerShot; ++f) world.Step(kFrame);
    };
    long warmUp = 0;
    for (int i = 0; i < 300; ++i) fire(warmUp);
    long eventAndTick = 0;
    const long before = bench::Allocations();
    for (auto _ : state) fire(eventAndTick);
    const auto shots = static_cast<double>(state.iterations());
    state.counters["allocations_per_shot"] = static_cast<double>(eventAndTick) / shots;
    state.counters["allocations_per_shot_with_frames"] =
        static_cast<double>(bench::Allocations() - before) / shots;
}
BENCHMARK(BM_ShotSoundOfAClipAlreadyRead)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_Mix32SourcesForOneSecond(benchmark::State& state) {
    SoundBenchWorld bench;
    auto music = core::LoadAudioClip(*bench.assets, "LevelLoopA.AudioClip").Value();
    for (int i = 0; i < 32; ++i) {
        auto& object = bench.world.CreateGameObject("Source");
        object.GetTransform().SetPosition(glm::vec3(static_cast<float>(i % 9) - 4.0f, 0.0f, 2.0f));
        auto& source = object.AddComponent<engine::AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetLoop(true);
        source.SetVolume(0.05f);
        if (i == 0) {
            source.SetClip(music);
        } else {
            source.SetClip(std::make_shared<engine::AudioClip>(
                engine::AudioClip::Tone("Tone", 110.0f + 37.0f * static_cast<float>(i), 1.0f, 22050)));
            source.SetSpatialBlend(i % 2 == 0 ? 1.0f : 0.0f);
            source.SetMaxDistance(10.0f);
            source.SetRolloffMode(engine::AudioRolloffMode::Linear);
        }
        source.Play();
    }
    // A second of audio in frames of 1/60 s, as the game renders it, streams topped up between.
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60; ++frame) bench.world.Step(1.0f / 60.0f);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["core_share_percent"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Mix32SourcesForOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
