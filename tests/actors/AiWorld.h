#pragma once
// A headless level for the AI: real Bullet physics and Recast navigation over a floor of boxes,
// a headless renderer with a camera that sees the fight, the event bus, the scene's detection
// and movement services and the behaviour factory. Enemies are composed as in a level: a
// navigation agent, an AI system, the AI tick, a movable over the navigation driver, a damage
// side and a body that the camera sees.

#include "CombatWorld.h"
#include "actors/Movable.h"
#include "actors/ai/AIDetection.h"
#include "actors/ai/AIMovement.h"
#include "actors/ai/AISystem.h"
#include "actors/ai/AiBehaviorFactory.h"
#include "actors/ai/AiBehaviourBindings.h"
#include "actors/ai/AiInputController.h"
#include "actors/ai/NavMeshDriver.h"
#include "core/contracts/actors/IMovable.h"
#include "core/contracts/actors/IShootController.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/UnitActorEventPayload.h"
#include "core/settings/AgentSettings.h"
#include "core/settings/AnimationGestureSettings.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

#include <functional>
#include <map>

namespace actors_test {

/// Counts the moves handed to the driver it wraps.
struct CountingDriver final : core::IMoveDriver {
    explicit CountingDriver(std::shared_ptr<core::IMoveDriver> inner) : inner(std::move(inner)) {}
    void Move(const glm::vec3& destination, engine::GameObject& movable,
              engine::Animator* animator) override {
        ++moves;
        inner->Move(destination, movable, animator);
    }
    [[nodiscard]] bool IsMoving() const override { return inner->IsMoving(); }
    std::shared_ptr<core::IMoveDriver> inner;
    int moves = 0;
};

/// Counts what the AI asks of the automatic aiming and firing controller.
struct ShooterDouble final : engine::Component, core::IShootController {
    engine::GameObject* FindTarget() override { return nullptr; }
    void Shoot() override {}
    void Init(engine::GameObject&) override {}
    void SetConfig(float, float, std::vector<std::int32_t>) override {}
    void Enable() override {
        ++enables;
        enabled = true;
    }
    void Disable() override {
        ++disables;
        enabled = false;
    }
    int enables = 0;
    int disables = 0;
    bool enabled = false;
};

/// A clip repository without clips: gestures play the placeholder clip.
struct NoClips final : core::IAddressedAnimationClipRepository {
    [[nodiscard]] std::shared_ptr<const core::AnimationClip> GetAnimationClip(
        std::string_view) const override {
        return nullptr;
    }
    engine::Task LoadAssetsAsync() override { co_return; }
};

/// The states a behaviour asked for, in order.
struct Requests {
    std::vector<core::BehaviouralState> states;
    core::BehaviouralChangeCallback Callback() {
        return [this](core::BehaviouralState s, bool) { states.push_back(s); };
    }
};

class AiWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 50.0f;

    tarnwell_testing::TestWorld built;
    engine::World& world = built.world;
    engine::PhysicsWorld* physics = nullptr;
    engine::NavigationSystem* nav = nullptr;
    engine::RenderSystem* render = nullptr;
    std::shared_ptr<core::IEventManager> bus;
    std::shared_ptr<core::PrefabConfigurationProvider> configs;
    std::shared_ptr<actors::AIDetection> detection;
    std::shared_ptr<actors::AIMovement> movement;
    engine::Container scope;
    std::shared_ptr<actors::AiBehaviorFactory> factory;
    /// The characters whose gesture events were raised, in order.
    std::vector<std::string> gestures;
    std::vector<core::BehaviouralState> changes;
    engine::GameObject* terrain = nullptr;
    engine::LogCapture log;

    /// Enemy tuning: alert radius 7, attack range 5, reaction 0.5 s, search radius 30.
    static core::AgentSettings GruntSettings() {
        core::AgentSettings s;
        s.RunSpeed = 4.0f;
        s.WalkSpeed = 2.0f;
        s.AnimationRunSpeed = 1.5f;
        s.AnimationWalkSpeed = 1.0f;
        s.AlertRadius = 7.0f;
        s.DefaultAttackRange = 5.0f;
        s.ReactionTime = 0.5f;
        s.TurnSpeed = 30.0f;
        s.InteractionRadius = 3.0f;
        s.NeutralInteractionRadius = 6.0f;
        return s;
    }

    /// Extra configurations a test registers before SetUp ends.
    virtual void AddConfigs(tarnwell_testing::Configurations& /*all*/) {}

    void SetUp() override {
        built.Modules({.render = true,
                       .physics = true,
                       .navigation = true,
                       .components = {engine::RegisterPhysicsComponents}});
        physics = built.physics;
        nav = built.nav;
        render = built.render;
        world.GetClock().SetMaximumDeltaTime(10.0f);
        built.Scene("Level");
        bus = built.OwnBus();
        tarnwell_testing::Configurations all;
        auto add = [&all](std::string name) -> TestConfig& {
            auto made = std::make_shared<TestConfig>(std::move(name));
            all.push_back(made);
            return *made;
        };
        // Gestures for the behaviours that play them; none of these states is one a behaviour
        // asks for only when the character can gesture it.
        core::AnimationGestureSettings gruntGestures;
        for (const char* state : {"ByStanding", "Alert", "Oblivious"})
            gruntGestures.AnimationOverride[state] = {core::AnimationSetting{}};
        add("Grunt.Enemy")
            .Set(core::Config::AgentSettings, GruntSettings())
            .Set(core::Config::Radius, 30.0f)
            .Set(core::Config::AnimationGestureSettings, gruntGestures);
        add("Scout.Enemy").Set(core::Config::AgentSettings, GruntSettings()).Set(core::Config::Radius, 1.0f);
        add("Hero.PlayerUnitActor");
        add("Plain.Enemy").Set(core::Config::Radius, 30.0f);
        AddConfigs(all);
        configs = built.Configure(all);
        detection = std::make_shared<actors::AIDetection>(configs);
        movement = std::make_shared<actors::AIMovement>();
        // The behaviours come from a scope as the level scene binds them.
        scope.Bind<core::IAIDetection>().FromInstance(detection);
        scope.Bind<core::IAIMovement>().FromInstance(movement);
        scope.Bind<core::IPrefabConfigurationProvider>().FromInstance(configs);
        scope.Bind<core::IEventManager>().FromInstance(bus);
        scope.Bind<core::IAddressedAnimationClipRepository>().FromInstance(std::make_shared<NoClips>());
        actors::BindAiBehaviours(scope);
        factory = scope.Instantiate<actors::AiBehaviorFactory>();
        bus->StartListening(core::EventType::UnitActorGestured,
                            core::EventListener::FromClosure([this](const core::EventPayloadPtr& p) {
                                const auto& payload = static_cast<const core::UnitActorEventPayload&>(*p);
                                gestures.push_back(payload.UnitActor.Get() ? payload.UnitActor->Name() : "");
                            }));
        bus->StartListening(
            core::EventType::AIBehaviouralStateChanged,
            core::EventListener::FromClosure([this](const core::EventPayloadPtr& p) {
                const auto& payload = static_cast<const core::GameObjectEventPayload&>(*p);
                changes.push_back(std::any_cast<core::BehaviouralState>(payload.PayloadContext));
            }));
        terrain = &world.CreateGameObject("TerrainParent");
        terrain->AddComponent<engine::NavMeshSurface>();
        engine::GameObject& eye = world.CreateGameObject("Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 60, -60});
        eye.GetTransform().SetEulerAngles({45, 0, 0});
        eye.AddComponent<engine::Camera>();
    }

    /// A box drawn by a mesh renderer, with a collider, under the terrain.
    engine::GameObject& Box(const glm::vec3& center, const glm::vec3& size) {
        engine::GameObject& box = terrain->CreateChild("Box");
        box.GetTransform().SetPosition(center);
        box.GetTransform().SetLocalScale(size);
        box.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Box);
        box.AddComponent<engine::BoxCollider>();
        return box;
    }

    /// A floor of 60 x 60 m with its top at y = 0; builds the navigation mesh after `walls`.
    void Level(const std::function<void()>& walls = {}) {
        Box({0, -0.5f, 0}, {60, 1, 60});
        if (walls)
            walls();
        ASSERT_TRUE(terrain->GetComponent<engine::NavMeshSurface>()->BuildNavMesh());
    }

    /// The player: a tagged capsule with a damage side, visible to the camera.
    actors::UnitActor& Player(glm::vec3 position) {
        auto& o = world.CreateGameObject("Hero.PlayerUnitActor");
        o.SetTag("Player");
        o.GetTransform().SetPosition(position);
        auto& capsule = o.AddComponent<engine::CapsuleCollider>();
        capsule.SetCenter({0, 1, 0});
        capsule.SetHeight(2.0f);
        capsule.SetRadius(0.5f);
        o.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& actor = o.AddComponent<actors::UnitActor>(bus, configs);
        actor.Init(100.0f, actors::UnitActor::kNeverDestroy, 0.0f, 0.0f, 0.0f);
        return actor;
    }

    /// An enemy as composition makes it, standing at `position`.
    /// Without `ticking` the AI tick is off, for tests that drive a behaviour by hand.
    actors::AISystem& Enemy(const std::string& name, glm::vec3 position, bool withBody = true,
                            bool ticking = true) {
        auto& o = world.CreateGameObject(name);
        o.SetTag("Enemy");
        o.GetTransform().SetPosition(position);
        o.SetActive(false);
        auto& agent = o.AddComponent<engine::NavMeshAgent>();
        agent.speed = 2.0f;
        agent.stoppingDistance = 0.5f;
        auto& actor = o.AddComponent<actors::UnitActor>(bus, configs);
        actor.Init(20.0f, 2.0f, 0.0f, 0.0f, 0.0f);
        auto& ai = o.AddComponent<actors::AISystem>(factory, bus, configs);
        o.AddComponent<actors::AiInputController>().SetEnabled(ticking);
        o.AddComponent<actors::Movable>().Init(std::make_shared<actors::NavMeshDriver>(&agent, nullptr));
        if (withBody) {
            engine::GameObject& body = o.CreateChild("Body");
            body.GetTransform().SetLocalPosition({0, 1, 0});
            body.AddComponent<engine::MeshRenderer>().SetPrimitive(engine::PrimitiveType::Box);
        }
        o.SetActive(true);
        return ai;
    }

    static engine::NavMeshAgent& AgentOf(engine::Component& c) {
        return *c.Owner().GetComponent<engine::NavMeshAgent>();
    }

    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) world.Step(kFrame);
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            world.Step(kFrame);
            if (done())
                return true;
        }
        return false;
    }
};

}  // namespace actors_test
