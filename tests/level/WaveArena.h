#pragma once
// A wave level headless: the fight arena (real floor, navigation mesh, player, templates and
// composers) with wave objectives of the test's own settings, made by the game's objective
// composer, a level named "Waves" in the scene context, and a record of what the objectives and
// waves raise.

#include "actors/UnitActor.h"
#include "composers/ObjectComposers.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/events/payloads/InGameUIProgressUpdatePayload.h"
#include "core/levels/WaveObjectiveSettings.h"
#include "core/scene/ISceneManager.h"
#include "core/settings/ColliderSettings.h"
#include "level/WaveObjective.h"
#include "tests/support/FightArena.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell_testing {

/// One wave of `enemies` around the player, spread over `duration` seconds.
inline tarnwell::core::EnemyWaveSettings Wave(std::vector<std::string> enemies, int duration = 20,
                                              float startDelay = 0.0f, std::string boss = "") {
    using namespace tarnwell::core;
    return EnemyWaveSettings(EnemySpawnType::SpawnType::SequentialAroundPlayer, std::move(enemies),
                             std::chrono::seconds(duration), 2.0f, startDelay, 1, "Wave Complete!", 6.0f, "",
                             "", std::move(boss));
}

inline std::shared_ptr<TestConfig> WaveConfig(const std::string& name,
                                              std::vector<tarnwell::core::EnemyWaveSettings> waves) {
    using namespace tarnwell::core;
    WaveObjectiveSettings settings(true);
    settings.Waves = std::move(waves);
    auto config = std::make_shared<TestConfig>(name);
    ColliderSettings box;
    box.Size = {1.0f, 1.0f, 1.0f};
    config->Set(Config::ColliderSettings, box).Set(Config::ObjectiveSettings, std::move(settings));
    return config;
}

/// What one kind of event carried, with the game time it came at.
struct Raised {
    double time = 0.0;
    tarnwell::core::EventPayloadPtr payload;
};

class WaveArena {
public:
    explicit WaveArena(Configurations objectives, int gridEnemies = 0)
        : arena_(data_.Path(), Settings(std::move(objectives), gridEnemies)) {
        auto scenes = arena_.world.AppScope().Resolve<tarnwell::core::ISceneManager>();
        scenes->SceneContext()->CurrentLevel()->SetLevelName("Waves");
        for (auto kind :
             {tarnwell::core::EventType::InGameUIUpdate, tarnwell::core::EventType::ObjectiveSpawned,
              tarnwell::core::EventType::ObjectiveComplete, tarnwell::core::EventType::ObjectiveWaveStarted,
              tarnwell::core::EventType::ObjectiveWaveComplete,
              tarnwell::core::EventType::ObjectiveProgressUpdated, tarnwell::core::EventType::BossSpawned}) {
            arena_.Bus().StartListening(kind,
                                        tarnwell::core::EventListener::FromClosure(
                                            [this, kind](const tarnwell::core::EventPayloadPtr& payload) {
                                                raised_.push_back({kind, {Now(), payload}});
                                            }));
        }
    }

    /// A wave objective composed from its configuration, started by one frame.
    tarnwell::level::WaveObjective& Objective(const std::string& name) {
        engine::GameObject& object = arena_.world.CreateGameObject(name);
        tarnwell::core::AsObjective(object, arena_.Scope());
        arena_.Step();
        return *object.GetComponent<tarnwell::level::WaveObjective>();
    }
    void LevelLoaded() { arena_.Bus().TriggerEvent(tarnwell::core::EventType::LevelLoaded); }

    /// Every living character the waves (or the arena) made, the player left out.
    [[nodiscard]] std::vector<tarnwell::core::IDamageable*> Living() const {
        std::vector<tarnwell::core::IDamageable*> living;
        for (auto* actor : arena_.world.FindObjectsOfType<tarnwell::actors::UnitActor>()) {
            if (&actor->Owner() != arena_.Player() && !actor->IsDead())
                living.push_back(actor);
        }
        return living;
    }
    /// Kills `count` living characters (all: -1), through their own death.
    void Kill(int count = -1) {
        for (auto* victim : Living()) {
            if (count-- == 0)
                break;
            victim->TakeDamage(1e9f);
        }
        arena_.Step();
    }

    [[nodiscard]] std::vector<Raised> Of(tarnwell::core::EventType kind) const {
        std::vector<Raised> out;
        for (const auto& [k, r] : raised_) {
            if (k == kind)
                out.push_back(r);
        }
        return out;
    }
    /// The heads-up items sent under `name`, in order.
    [[nodiscard]] std::vector<const tarnwell::core::InGameUIProgressUpdatePayload*> Items(
        const std::string& name) const {
        std::vector<const tarnwell::core::InGameUIProgressUpdatePayload*> out;
        for (const auto& r : Of(tarnwell::core::EventType::InGameUIUpdate)) {
            const auto* item =
                dynamic_cast<const tarnwell::core::InGameUIProgressUpdatePayload*>(r.payload.get());
            if (item != nullptr && item->Name == name)
                out.push_back(item);
        }
        return out;
    }
    [[nodiscard]] double Now() const { return arena_.world.GetClock().Time(); }
    FightArena& Arena() { return arena_; }

private:
    static FightSettings Settings(Configurations objectives, int gridEnemies) {
        FightSettings settings;
        settings.enemies = gridEnemies;
        settings.health = 1e7f;
        // The player does not shoot: the test decides who dies.
        settings.playerRoundCount = 0;
        settings.configurations = std::move(objectives);
        return settings;
    }

    testing_io::TempFolder data_;
    FightArena arena_;
    std::vector<std::pair<tarnwell::core::EventType, Raised>> raised_;
};

}  // namespace tarnwell_testing
