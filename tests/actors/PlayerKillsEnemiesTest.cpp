// The whole path of a fight, headless: the player's automatic shoot controller aims the wielded
// rifle at the closest enemy in front, fires it through its "Trigger" command, and the rifle's
// projectiles fly in real physics and kill three enemies one after another.
#include "actors/AimIKFacade.h"
#include "actors/Movable.h"
#include "actors/PlayerAutoShootController.h"
#include "actors/PlayerMoveDriver.h"
#include "actors/UnitActor.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/Layers.h"
#include "core/settings/PlayerControllerSettings.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "tests/inventory/ArmedWorld.h"

#include <gtest/gtest.h>

namespace actors_test {
namespace {

using namespace tarnwell;
using inventory::testing::ArmedWorld;

// A stick at rest. The controller requires an input source, and a zero vector keeps the player at
// the origin, so the distances to the enemies stay as set up.
struct StillStick final : core::IInputManager {
    glm::vec3 GetDestination() override { return glm::vec3(0.0f); }
};

// The enemies stand about 6.3 m (left), 8.4 m (right) and 10.5 m (middle) from the player. They
// are created in another order, middle first, so deaths in the order of distance cannot come from
// the order of creation.
TEST(PlayerKillsEnemiesTest, TheRifleKillsThreeEnemiesInFrontNearestFirst) {
    ArmedWorld armed;
    // The template has to be loaded first, because GetGameObject below makes the enemies from it.
    armed.Run(armed.store->LoadAssetsAsync({"Cop.unitActor"}));
    auto& floor = armed.world.CreateGameObject("Floor");
    // The box is 1 m high, so its centre at -0.5 puts the walking surface at y = 0.
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});

    // The player, as composition arms and binds it.
    inventory::Inventory& bag = armed.Character();
    engine::GameObject& hero = bag.Owner();
    auto& capsule = hero.AddComponent<engine::CharacterController>();
    capsule.SetCenter({0, 1, 0});
    auto& movable = hero.AddComponent<actors::Movable>();
    movable.Init(std::make_shared<actors::PlayerMoveDriver>(&capsule, *armed.configs->GetConfigFor(&hero),
                                                            armed.configs, armed.clips));
    // The template brings the aim rig.
    ASSERT_NE(hero.GetComponent<actors::AimIKFacade>(), nullptr);
    armed.save->stock = std::make_shared<inventory::OrdnanaceInventoryItem>("RifleShell.ammo", 500, nullptr);
    const auto slot = bag.InventorySlots()[0];
    // The weapon has to be in the slot before WieldReady is asked to wield that slot.
    ASSERT_TRUE(slot->Add(armed.Weapon("Rifle.weapon", "RifleShell.ammo", 200)));
    armed.WieldReady(bag, slot);

    auto& controllerObject = hero.CreateChild("AutoShoot.playerController");
    auto& controller = controllerObject.AddComponent<actors::PlayerAutoShootController>(
        std::make_shared<StillStick>(), armed.bus, armed.configs);
    // The settings are looked up by the controller object's name, so this test runs on configured
    // values and not on numbers of its own.
    const auto& settings =
        armed.configs->GetConfigFor(&controllerObject)
            ->GetConfigurationValue<core::PlayerControllerSettings>(core::Config::PlayerControllerSettings);
    controller.SetConfig(settings.RotationSpeed, settings.AngleTreshHold, settings.Layers);
    controller.Init(hero);

    // Three enemies within the rifle's range and the controller's field of view.
    for (glm::vec3 at : {glm::vec3(0, 0, 10.5f), glm::vec3(-2, 0, 6), glm::vec3(2.5f, 0, 8)}) {
        engine::GameObject* enemy =
            armed.store->GetGameObject("Cop.unitActor", at, engine::Transform::FromEuler({0, 180, 0}), false);
        ASSERT_NE(enemy, nullptr);
        // Set on the children too, so that no part of the template keeps a layer of its own.
        enemy->SetLayerRecursively(static_cast<int>(core::Layers::Enemy));
        auto& body = enemy->AddComponent<engine::CapsuleCollider>();
        // Centre 1 and height 2 make the capsule stand from the floor to y = 2.
        body.SetCenter({0, 1, 0});
        body.SetHeight(2.0f);
        body.SetRadius(0.4f);
        // Kinematic, so hits do not push the enemies about; the listener below relies on their x
        // staying put.
        enemy->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        enemy->AddComponent<actors::UnitActor>(armed.bus, armed.configs).Init(4.0f, 2.0f, 0.0f, 0.0f, 0.0f);
    }
    std::vector<std::string> deaths;
    armed.bus->StartListening(core::EventType::UnitActorDeath,
                              core::EventListener::FromClosure([&](const core::EventPayloadPtr& p) {
                                  // Told apart by where they stand.
                                  const auto* dead =
                                      dynamic_cast<const core::GameObjectEventPayload*>(p.get());
                                  // All three come from one template, so the name would not help:
                                  // -2 reads as Left, 2.5 as Right and 0 as Middle.
                                  const float x = dead->GameObject->GetTransform().Position().x;
                                  deaths.emplace_back(x < -1.0f ? "Left" : x > 1.0f ? "Right" : "Middle");
                              }));

    // Ends with the third death. The frame limit turns a fight that stalls into a failed
    // comparison and not an endless loop.
    for (int frame = 0; frame < 3000 && deaths.size() < 3; ++frame) armed.Steps(1);
    EXPECT_EQ(deaths, (std::vector<std::string>{"Left", "Right", "Middle"}));
    // At least four shots for three enemies, so the kills do not come from one shot each.
    EXPECT_GT(armed.Count(core::EventType::WeaponFired), 3);
    // The outer enemies stand some 17 and 18 degrees off the player's forward axis, so they must
    // have been hit by aiming the weapon while the body kept facing +z.
    EXPECT_NEAR(glm::degrees(std::atan2(hero.GetTransform().Forward().x, hero.GetTransform().Forward().z)),
                0.0f, 1e-3f)
        << "the controller never turns the character";
}

}  // namespace
}  // namespace actors_test
