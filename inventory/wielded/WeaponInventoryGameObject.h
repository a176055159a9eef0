#pragma once
// The component on a weapon's scene object, wielded or lying in the level. It plays the wield
// clip, tracks when the weapon is ready and fires: projectiles through the scene's object pool
// with spread, force and life time (or a melee strike without any), then recoil, the fire clip,
// WeaponFired and the decrement of the slot weapon's current ammunition (an unlimited stock of -1
// fires and is never decremented).
//
// Nothing fires while IsWielding: from creation, and from each Weild or Activate until WieldTimer
// seconds later. A new Weild or Activate cancels the ready call of an earlier one, so a stale call
// cannot clear the flag early.

#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/IPooledGamePrefabRepository.h"
#include "core/settings/WeaponSettings.h"
#include "inventory/wielded/IWeaponAmmunitionHolder.h"
#include "inventory/wielded/InventoryGameObject.h"

#include <memory>
#include <string>

namespace tarnwell::inventory {

class WeaponInventoryGameObject final : public InventoryGameObject, public IWeaponAmmunitionHolder {
public:
    using Inject = engine::Deps<core::IGamePrefabRepository, core::IPrefabConfigurationProvider,
                                core::IAddressedAnimationClipRepository, core::IEventManager,
                                core::IPooledGamePrefabRepository>;
    WeaponInventoryGameObject(
        std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository,
        std::shared_ptr<core::IPrefabConfigurationProvider> configprovider,
        std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository,
        std::shared_ptr<core::IEventManager> eventManager,
        std::shared_ptr<core::IPooledGamePrefabRepository> projectilePool);

    /// Starts a fire routine, resumed at the end of this frame; WeaponFired tells whether it shot.
    void Trigger(engine::Handle<engine::GameObject> wielder,
                 std::shared_ptr<core::IInventorySlot> slot) override;
    /// Wield clip, item layer and bool on, wielded idle, ready after WieldTimer, InventoryItemWielded.
    void Weild(engine::Handle<engine::GameObject> weilder,
               std::shared_ptr<core::IInventoryItem> item) override;
    /// Ignored while active; otherwise not ready until WieldTimer has passed again.
    void Activate(engine::Handle<engine::GameObject> weilder,
                  std::shared_ptr<core::IInventoryItem> item) override;
    void DeActivate(engine::Handle<engine::GameObject> weilder,
                    std::shared_ptr<core::IInventoryItem> item) override;
    /// The base put-down; the lying copy shares the slot weapon's ammunition list and current stock.
    engine::GameObject* Drop(const std::shared_ptr<core::IInventorySlot>& slot, const glm::vec3& position,
                             const glm::quat& rotation) override;
    using InventoryGameObject::Drop;

    /// Clears IsWielding; run WieldTimer seconds after Weild or Activate.
    void WieldComplete() { isWielding_ = false; }

    /// The ammunition this object carries while it lies in the level.
    [[nodiscard]] std::shared_ptr<AmmunitionList> Ammunition() const override { return ammunition_; }
    void SetAmmunition(std::shared_ptr<AmmunitionList> ammunition) { ammunition_ = std::move(ammunition); }
    [[nodiscard]] std::shared_ptr<core::IOrdnanaceInventoryItem> CurrentAmmunition() const {
        return currentAmmunition_;
    }
    void SetCurrentAmmunition(std::shared_ptr<core::IOrdnanaceInventoryItem> current) {
        currentAmmunition_ = std::move(current);
    }
    /// Frame-clock time before which the weapon does not fire.
    [[nodiscard]] double NextFireTime() const { return nextFireTime_; }
    [[nodiscard]] bool IsActive() const { return isActive_; }
    /// The payload of the last WeaponFired; none before the first shot.
    [[nodiscard]] const std::shared_ptr<core::GameObjectEventPayload>& LastFired() const {
        return gameObjectEventPayload_;
    }

private:
    engine::Task FireAsync(engine::Handle<engine::GameObject> wielder,
                           std::shared_ptr<core::IInventorySlot> slot);
    void SpawnProjectiles(engine::GameObject& wielder, engine::GameObject& weapon,
                          const core::IOrdnanaceInventoryItem& ammunition,
                          const core::WeaponSettings& settings,
                          const core::IPrefabConfiguration& weaponConfig);
    void PlayFireAnimation(engine::GameObject& wielder, const core::WeaponSettings& settings);
    /// The WeaponFired payload, the last one again when it says the same and no listener kept it.
    void PrepareFiredPayload(const engine::Handle<engine::GameObject>& weapon,
                             const core::IPrefabConfiguration* config,
                             const engine::Handle<engine::GameObject>& wielder);
    /// The clean name of the weapon's object, worked out again only when the object is renamed.
    const std::string& OwnCleanName();
    void ScheduleWieldComplete();
    /// Once in the weapon's life, has the pool make the projectiles it has out at once when
    /// firing without pause: the first shots of a fight then make none.
    void PrepareProjectiles(const core::IInventoryItem& item);

    // A projectile is handed back as it is fired, to be switched off when its life ends (or at
    // its impact); shots come many times a second, so none is made or destroyed in steady play.
    std::shared_ptr<core::IPooledGamePrefabRepository> projectilePool_;
    double nextFireTime_ = 0.0;
    std::string ownName_, ownCleanName_;
    std::shared_ptr<AmmunitionList> ammunition_ = std::make_shared<AmmunitionList>();
    std::shared_ptr<core::IOrdnanaceInventoryItem> currentAmmunition_;
    std::shared_ptr<core::GameObjectEventPayload> gameObjectEventPayload_;
    std::shared_ptr<core::IInventoryItem> oneRound_;  // what each shot takes from the stock
    bool isActive_ = false;
    bool projectilesPrepared_ = false;
};

}  // namespace tarnwell::inventory
