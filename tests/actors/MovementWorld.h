#pragma once
// The combat world with the pieces that move characters: an animation system, a player with a
// character controller and an animator that knows the movement parameters, and a stick whose
// vector the test sets.

#include "CombatWorld.h"
#include "actors/Movable.h"
#include "actors/PlayerMoveDriver.h"
#include "actors/PlayerSimpleMoveController.h"
#include "actors/ThirdPersonPlayerMoveDriver.h"
#include "core/assets/AnimationLookups.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/prefabs/Layers.h"
#include "core/settings/MovementSettings.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetStore.h"
#include "engine/physics/CharacterController.h"

#include <map>

namespace actors_test {

/// The on-screen stick, as the test holds it.
struct Stick final : core::IInputManager {
    glm::vec3 value{0.0f};
    glm::vec3 GetDestination() override { return value; }
};

/// Clips by name, filled by the test.
struct Clips final : core::IAddressedAnimationClipRepository {
    std::map<std::string, std::shared_ptr<const core::AnimationClip>, std::less<>> byName;
    std::shared_ptr<const core::AnimationClip> GetAnimationClip(std::string_view name) const override {
        auto it = byName.find(name);
        return it == byName.end() ? nullptr : it->second;
    }
    engine::Task LoadAssetsAsync() override { co_return; }
};

inline constexpr float kPlayerSpeed = 4.0f;

class MovementWorld : public CombatWorld {
protected:
    engine::AnimationSystem* animation = nullptr;
    std::shared_ptr<Stick> stick = std::make_shared<Stick>();
    std::shared_ptr<Clips> clips = std::make_shared<Clips>();
    /// Every configuration of `configs`; add to it and call Reconfigure.
    std::vector<std::shared_ptr<const core::IPrefabConfiguration>> catalogue;

    void Reconfigure() { configs = built.Configure(catalogue); }

    void SetUp() override {
        CombatWorld::SetUp();
        // Templates' controllers and clips come from the asset store when the test has one.
        animation = &world.AddModule(
            std::make_unique<engine::AnimationSystem>(world.FindModule<engine::AssetStore>()));
        catalogue = Catalogue();
        auto& all = catalogue;
        core::MovementSettings movement;
        movement.AnimationOverride = {{"Run", "RifleRun"}};
        auto hero = std::make_shared<TestConfig>("Walker.PlayerUnitActor");
        hero->Set(core::Config::Speed, kPlayerSpeed)
            .Set(core::Config::TurnSpeed, 10.0f)
            .Set(core::Config::MovementSettings, movement);
        all.push_back(hero);
        auto lame = std::make_shared<TestConfig>("Lame.PlayerUnitActor");
        lame->Set(core::Config::TurnSpeed, 10.0f);
        all.push_back(lame);
        Reconfigure();
        clips->byName["RifleRun"] = Clip("RifleRun");
    }

    static std::shared_ptr<const core::AnimationClip> Clip(const std::string& name) {
        auto clip = std::make_shared<core::AnimationClip>();
        clip->Name = name;
        clip->Length = 1.0f;
        return clip;
    }

    /// Idle and Run states over clips of those names, and the movement parameters.
    std::shared_ptr<const engine::AnimatorController> Locomotion() {
        auto controller = std::make_shared<engine::AnimatorController>("Locomotion");
        controller->AddParameter("Direction", engine::AnimatorParameterType::Float);
        controller->AddParameter("AnimationSpeed", engine::AnimatorParameterType::Float);
        controller->AddParameter("Gesture", engine::AnimatorParameterType::Trigger);
        engine::AnimatorLayer layer;
        layer.name = "Base";
        for (const char* name : {"Idle", "Run", "Gesture"}) {
            engine::AnimatorState state;
            state.name = name;
            state.clip = Clip(name);
            layer.states.push_back(state);
        }
        controller->AddLayer(std::move(layer));
        controller->CollectClips();
        return controller;
    }

    /// The player's two drivers, which move alike.
    enum class Driver { Player, ThirdPerson };

    /// A player standing on the floor at `position`, facing +z, driven by its own driver.
    actors::Movable& Player(glm::vec3 position = {0, 0, 0}, bool withAnimator = true,
                            const std::string& name = "Walker.PlayerUnitActor",
                            Driver driver = Driver::Player) {
        auto& o = Object(name, position);
        o.SetTag("Player");
        o.SetLayer(static_cast<int>(core::Layers::Player));
        auto& controller = o.AddComponent<engine::CharacterController>();
        controller.SetCenter({0, 1, 0});
        if (withAnimator)
            o.AddComponent<engine::Animator>().SetController(Locomotion());
        auto& movable = o.AddComponent<actors::Movable>();
        const core::IPrefabConfiguration& config = *configs->GetConfigFor(&o);
        if (driver == Driver::ThirdPerson)
            movable.Init(
                std::make_shared<actors::ThirdPersonPlayerMoveDriver>(&controller, config, configs, clips));
        else
            movable.Init(std::make_shared<actors::PlayerMoveDriver>(&controller, config, configs, clips));
        return movable;
    }

    /// A controller object under `character` that steers it by the stick every frame.
    actors::PlayerSimpleMoveController& Steering(engine::GameObject& character) {
        auto& o = character.CreateChild("SimpleMove.playerController");
        return o.AddComponent<actors::PlayerSimpleMoveController>(stick);
    }

    static float Yaw(const engine::GameObject& o) {
        const glm::vec3 forward = o.GetTransform().Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    }
};

}  // namespace actors_test
