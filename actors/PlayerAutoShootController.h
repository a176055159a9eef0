#pragma once
// The player's controller: every frame it moves the character from the stick (unless an AI
// walks the character: an enemy's); on the physics step, on the first step of every second and then on every
// step from a quarter past it until the next whole second, it runs a shooting pass: find the closest
// damageable thing in front of the character within the wielded weapon's range, aim at it, announce
// TargetAcquired (every pass) and TargetLost (when the target changes), execute the weapon's "Trigger"
// command, and reload an empty non-melee weapon.
//
// With AutoShootEnabled (the enemies' controllers) a moving owner lowers its weapon and the pass
// ends; the flag gates only that, so a controller without it aims and fires whether the owner
// moves or not. After LevelComplete or LevelFailed no pass does anything; movement goes on.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/actors/IInputController.h"
#include "core/contracts/actors/IInputManager.h"
#include "core/contracts/actors/IMovable.h"
#include "core/contracts/actors/IShootController.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider;
}

namespace tarnwell::core {
class GameObjectEventPayload;
class IInventoryGameObject;
}  // namespace tarnwell::core

namespace tarnwell::actors {

class PlayerAutoShootController final : public engine::Component,
                                        public core::IInputController,
                                        public core::IShootController {
public:
    /// The spacing of passes after the first step of each second.
    static constexpr double kPassInterval = 0.25;

    using Inject = engine::Deps<core::IInputManager, core::IEventManager, core::IPrefabConfigurationProvider>;
    PlayerAutoShootController(std::shared_ptr<core::IInputManager> inputManager,
                              std::shared_ptr<core::IEventManager> eventManager,
                              std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    // ----- IInputController -----
    [[nodiscard]] core::IMovable* Movable() const override { return movable_.Get(); }

    // ----- IShootController -----
    /// The closest live, active damageable in the field of view within the weapon's Range, in
    /// the lowest-numbered layer among the candidates; aims at it (unless the weapon disables
    /// aiming) and raises TargetAcquired. Null without a wielded weapon or a candidate. Throws
    /// the configuration error when the weapon lacks Range or WeaponSettings.
    engine::GameObject* FindTarget() override;
    /// Executes the wielded weapon's "Trigger" command with the active slot once the weapon is
    /// ready (not IsWielding); the weapon decides whether a shot leaves.
    void Shoot() override;
    /// Binds the character: its movable's driver, its inventory and its damageable.
    void Init(engine::GameObject& character) override;
    /// Stores the values; AutoShootEnabled comes from this object's PlayerControllerSettings.
    void SetConfig(float speed, float angle, std::vector<std::int32_t> layers) override;
    void Enable() override { enabled_ = true; }
    void Disable() override { enabled_ = false; }

    /// Sets the bit of the low five bits of every number.
    [[nodiscard]] static engine::LayerMask LayerNumbersToMask(const std::vector<std::int32_t>& layerNumbers);

    [[nodiscard]] bool IsReloading() const { return isReloading_; }
    [[nodiscard]] bool AutoShootEnabled() const { return autoShootEnabled_; }
    [[nodiscard]] float AngleTreshHold() const { return angleTreshHold_; }
    [[nodiscard]] float RotationSpeed() const { return rotationSpeed_; }
    [[nodiscard]] engine::GameObject* CurrentTarget() const { return currentTarget_.Get(); }

    /// Finds the movable and listens for the end of the level.
    void Start() override;
    /// Moves the character by the input; a character its AI walks gets no input (the zero vector).
    void Update() override;
    /// Runs a shooting pass when one is due.
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnLevelCompleteOrFailed(const core::EventPayloadPtr& payload);

private:
    /// One pass: aim, announce, fire, then start the reload check.
    void HandleShooting();
    /// Starts the reload of an empty weapon when the active one has run dry.
    void HandleReload();
    /// Reloads `item` in `slot` and waits out `seconds`, the weapon's reload time.
    engine::Task Reload(std::shared_ptr<core::IInventoryItem> item,
                        std::shared_ptr<core::IInventorySlot> slot, float seconds);
    /// Lowers the weapon and the aim because the owner moves.
    void LowerWhileMoving();
    /// Whether the object's clean name holds the weapon kind; the answer is kept for the object
    /// while it lives and keeps its name (every pass asks it of the same wielded object).
    [[nodiscard]] bool NamedAsWeapon(const engine::GameObject& object);
    /// Fills `inView` with the colliders of `colliders` in the field of view, in their order.
    void KeepInFov(const std::vector<engine::Collider*>& colliders,
                   std::vector<engine::Collider*>& inView) const;
    [[nodiscard]] engine::Collider* GetClosestEnemy(const std::vector<engine::Collider*>& colliders);
    void RaiseTargetEvent(core::EventType type, engine::GameObject& target);
    [[nodiscard]] std::shared_ptr<core::IInventorySlot> ActiveSlot() const;
    /// The wielded object's IInventoryGameObject, or null.
    [[nodiscard]] static core::IInventoryGameObject* WieldedObject(const core::IInventoryItem& item);
    /// True when the item is a weapon whose object has finished readying.
    [[nodiscard]] static bool IsReadyWeapon(const core::IInventoryItem& item);
    /// Executes the item's single command of that verb with `slot`; throws when it has several.
    void ExecuteCommand(core::IInventoryItem& item, std::string_view verb,
                        const std::shared_ptr<core::IInventorySlot>& slot);
    void SetAim(engine::GameObject* target, const glm::vec3* point, int weight);

    std::shared_ptr<core::IInputManager> inputManager_;
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    engine::Handle<core::IMovable> movable_;
    engine::Handle<core::IInventory> inventory_;
    std::shared_ptr<core::IMoveDriver> driver_;
    float rotationSpeed_ = 100.0f;
    float angleTreshHold_ = 1.0f;
    engine::Handle<engine::GameObject> parent_;
    engine::Handle<engine::GameObject> currentTarget_;
    engine::Handle<core::IDamageable> damageable_;
    std::vector<std::int32_t> layers_;
    engine::LayerMask layerMask_ = 0;
    engine::Handle<const engine::GameObject> weaponChecked_;
    std::string weaponCheckedName_;
    bool namedWeapon_ = false;
    bool gameOver_ = false;
    bool enabled_ = true;
    double nextUpdate_ = 0.0;
    bool autoShootEnabled_ = false;
    bool isReloading_ = false;
    bool steeredByAi_ = false;
    // Scratch lists of the shooting pass, kept so that a pass allocates nothing.
    std::vector<engine::Collider*> found_, inView_, candidates_;
    std::shared_ptr<core::GameObjectEventPayload> targetPayload_;
};

}  // namespace tarnwell::actors
