// Weapon firing. Each Trigger starts its own routine; all of a frame's routines resume at its end
// and the first past the fire-rate gate takes the interval, so a positive FireRateSeconds lets one
// shot through per interval however many triggers arrive.

#include "inventory/wielded/WeaponInventoryGameObject.h"

#include "core/assets/CommonGameObjectExtensions.h"
#include "core/config/CleanName.h"
#include "core/contracts/actors/IAimIK.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/settings/AmmoSettings.h"
#include "core/settings/DefaultActorAnimationSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "inventory/items/OrdnanaceInventoryItem.h"
#include "inventory/items/WeaponInventoryItem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>

namespace tarnwell::inventory {

namespace {

// Files the wield timer under one name, so that a new schedule can cancel the pending one.
constexpr const char* kWieldComplete = "WieldComplete";
// A stock with this count passes the empty check in FireAsync and has no round taken from it.
constexpr std::int32_t kUnlimitedStock = -1;
// A fired projectile comes back to the pool at the first filing (once a second) after its life ends.
constexpr float kPoolFilingSeconds = 1.0f;
// The shortest interval counted between shots, and the most projectiles one weapon prepares.
constexpr float kShortestInterval = 0.1f;
constexpr std::size_t kMostPrepared = 32;

// Throws on a missing configuration instead of returning a fallback, so callers use the result
// unchecked.
const core::WeaponSettings& WeaponSettingsOf(const core::IPrefabConfiguration* config) {
    if (config == nullptr) {
        throw core::ConfigurationError(core::ConfigurationFailure::MissingKey, core::Config::WeaponSettings,
                                       "A weapon has no configuration.");
    }
    return config->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings);
}

}  // namespace

WeaponInventoryGameObject::WeaponInventoryGameObject(
    std::shared_ptr<core::IGamePrefabRepository> gamePrefabRepository,
    std::shared_ptr<core::IPrefabConfigurationProvider> configprovider,
    std::shared_ptr<core::IAddressedAnimationClipRepository> animationClipRepository,
    std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IPooledGamePrefabRepository> projectilePool)
    : InventoryGameObject(std::move(gamePrefabRepository), std::move(configprovider),
                          std::move(animationClipRepository), std::move(eventManager)),
      projectilePool_(std::move(projectilePool)) {}

// Restarts the wield timer instead of adding a second one. With a WieldTimer of 1, a wield at time
// 0 followed by a raise at 0.5 runs WieldComplete at 1.5 and not at 1.
void WeaponInventoryGameObject::ScheduleWieldComplete() {
    CancelInvoke(kWieldComplete);
    Invoke(kWieldComplete, WeaponSettingsOf(OwnConfig()).WieldTimer, [this] { WieldComplete(); });
}

// Called on each wield and raise, but asks the pool at most once per object. It makes the same
// configuration lookups as SpawnProjectiles, so the two must stay in step.
void WeaponInventoryGameObject::PrepareProjectiles(const core::IInventoryItem& item) {
    if (projectilesPrepared_ || projectilePool_ == nullptr)
        return;
    const auto* weapon = dynamic_cast<const WeaponInventoryItem*>(&item);
    if (weapon == nullptr || weapon->CurrentAmmunition() == nullptr ||
        weapon->ItemConfiguration() == nullptr ||
        !weapon->ItemConfiguration()->HasConfiguration(core::Config::WeaponSettings))
        return;
    // Set before the remaining checks, so a melee weapon or one without shot configuration is not
    // looked up again. The returns above leave it unset: a weapon that gets its ammunition later
    // is prepared at its next wield or raise.
    projectilesPrepared_ = true;
    const auto& settings = weapon->ItemConfiguration()->GetConfigurationValue<core::WeaponSettings>(
        core::Config::WeaponSettings);
    // A melee weapon fires nothing; its empty names are not looked up (the lookup warns).
    const std::string& ammoName = weapon->CurrentAmmunition()->OrdnancePrefabName();
    if (settings.ParticlesFireName.empty() || ammoName.empty())
        return;
    const core::IPrefabConfiguration* shotConfig = configprovider_->GetConfigFor(settings.ParticlesFireName);
    const core::IPrefabConfiguration* ammoConfig = configprovider_->GetConfigFor(ammoName);
    if (shotConfig == nullptr || !shotConfig->HasConfiguration(core::Config::ProjectileSettings) ||
        ammoConfig == nullptr || !ammoConfig->HasConfiguration(core::Config::AmmoSettings))
        return;
    const float life =
        shotConfig->GetConfigurationValue<core::ProjectileSettings>(core::Config::ProjectileSettings)
            .LifeTime;
    // As many as this weapon has out at once when it fires without pause.
    const float interval = std::max(settings.FireRateSeconds, kShortestInterval);
    // A life of 3 s plus 1 s of filing at an interval of 0.5 s gives 8 volleys; with 3 projectiles
    // each that makes 24. A fire rate of 0 counts as 0.1 s, which gives 40 volleys, and the cap
    // then holds the count at 32.
    const auto volleys = static_cast<std::size_t>(std::ceil((life + kPoolFilingSeconds) / interval));
    const std::size_t count = std::min(
        kMostPrepared, volleys * static_cast<std::size_t>(std::max(1, settings.ProjectileInstances)));
    // The pool is filled under the ammunition's ProjectilePrefab, the name SpawnProjectiles asks
    // for. Any other name would prepare objects that no shot takes.
    projectilePool_->Prepare(
        ammoConfig->GetConfigurationValue<core::AmmoSettings>(core::Config::AmmoSettings).ProjectilePrefab,
        count);
}

// Replaces the base wield without calling it, so the clip swap, the idle clip and the event are
// all done here, along with the layer, the bool and the timer.
void WeaponInventoryGameObject::Weild(engine::Handle<engine::GameObject> weilder,
                                      std::shared_ptr<core::IInventoryItem> item) {
    // While this is set, FireAsync drops every shot.
    isWielding_ = true;
    if (!weilder || item == nullptr)
        return;
    PrepareProjectiles(*item);
    // Throws when the wielder has no clips for this weapon. Drawing first means that such a
    // failure leaves the animator, the timer and the event untouched.
    const core::AnimationSetting& chosen = PickOne(AnimationOverride(*weilder));
    if (auto* animator = weilder->GetComponent<engine::Animator>()) {
        animator->SetLayerWeight(GetLayerIndex(*item), 1.0f);
        animator->SetBool(GetAnimationTrigger(*item), true);
    }
    if (const core::IPrefabConfiguration* config = configprovider_->GetConfigFor(weilder.Get())) {
        // The wield clip takes the place of the clip named by the wielder's Aim setting.
        SwapClip(*weilder,
                 config
                     ->GetConfigurationValue<core::DefaultActorAnimationSettings>(
                         core::Config::DefaultActorAnimationSettings)
                     .Aim,
                 chosen.AnimationName);
    }
    SetIdleActiveAnimation(*weilder);
    ScheduleWieldComplete();
    // Raised last, when the clips are swapped and the wield timer is running.
    RaiseItemEvent(core::EventType::InventoryItemWielded, *weilder, item);
}

void WeaponInventoryGameObject::Activate(engine::Handle<engine::GameObject> weilder,
                                         std::shared_ptr<core::IInventoryItem> item) {
    // Raising a weapon that is already up does nothing; otherwise it would set the wielding flag
    // again and hold fire for another wield time.
    if (isActive_)
        return;
    isWielding_ = true;
    if (item != nullptr)
        PrepareProjectiles(*item);
    // The item is moved away in this call, so the preparation that reads it has to come before.
    InventoryGameObject::Activate(weilder, std::move(item));
    // Opens the fire-rate gate. After a shot at 10 s with a rate of 2 s the gate stands at 12 s;
    // lowering and raising the weapon clears it, and only the wielding flag then delays the next
    // shot.
    nextFireTime_ = 0.0;
    // Set after the base call, so a raise that throws there can be tried again.
    isActive_ = true;
    ScheduleWieldComplete();
}

void WeaponInventoryGameObject::DeActivate(engine::Handle<engine::GameObject> weilder,
                                           std::shared_ptr<core::IInventoryItem> item) {
    nextFireTime_ = 0.0;
    // Cleared before the base call, so the next Activate is let through even if lowering throws.
    isActive_ = false;
    InventoryGameObject::DeActivate(weilder, std::move(item));
}

// Needs a slot, as it is read without a check. The lying copy gets the ammunition of the item, so
// a weapon picked up again need not start from its configured stock.
engine::GameObject* WeaponInventoryGameObject::Drop(const std::shared_ptr<core::IInventorySlot>& slot,
                                                    const glm::vec3& position, const glm::quat& rotation) {
    // Holds the item before the base put-down, so its ammunition can still be read afterwards even
    // if the slot has let go of it.
    const auto weapon = std::dynamic_pointer_cast<WeaponInventoryItem>(slot->Item());
    engine::GameObject* made = InventoryGameObject::Drop(slot, position, rotation);
    if (made != nullptr && weapon != nullptr) {
        if (auto* lying = made->GetComponent<WeaponInventoryGameObject>()) {
            lying->SetAmmunition(weapon->Ammunition());
            lying->SetCurrentAmmunition(weapon->CurrentAmmunition());
        }
    }
    return made;
}

// Returns before it is known whether a shot is fired; the checks run in the routine at the end of
// the frame.
void WeaponInventoryGameObject::Trigger(engine::Handle<engine::GameObject> wielder,
                                        std::shared_ptr<core::IInventorySlot> slot) {
    StartTask(FireAsync(std::move(wielder), std::move(slot)));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the wait. Each check ends the routine quietly, and a trigger that
// is turned down is not queued.
engine::Task WeaponInventoryGameObject::FireAsync(engine::Handle<engine::GameObject> wielder,
                                                  std::shared_ptr<core::IInventorySlot> slot) {
    co_await engine::EndOfFrame();
    // Checked after the wait, since the wielder may have been destroyed in the rest of the frame.
    if (!wielder || slot == nullptr)
        co_return;
    // A wielder without an IDamageable counts as alive.
    if (auto* damageable = wielder->GetComponent<core::IDamageable>();
        damageable != nullptr && damageable->IsDead())
        co_return;
    if (isWielding_)
        co_return;
    const auto weapon = std::dynamic_pointer_cast<WeaponInventoryItem>(slot->Item());
    if (weapon == nullptr || weapon->CurrentAmmunition() == nullptr)
        co_return;
    const core::IPrefabConfiguration* weaponConfig = weapon->ItemConfiguration();
    const core::WeaponSettings& settings = WeaponSettingsOf(weaponConfig);
    // A shared pointer of its own keeps this stock alive to the end of the shot, even if the
    // weapon changes its ammunition meanwhile.
    const std::shared_ptr<core::IOrdnanaceInventoryItem> ammunition = weapon->CurrentAmmunition();
    const std::int32_t stock = ammunition->OrdnanaceCount();
    // A count of 0 stops a gun but not a melee weapon, and -1 passes as unlimited.
    if (stock <= 0 && stock != kUnlimitedStock && !settings.IsMelee)
        co_return;
    // The gate comes before anything that can fail, so a shot that fails later still costs the interval.
    const double now = GetWorld().GetClock().Time();
    if (now < nextFireTime_)
        co_return;
    // With a rate of 0.25 s, a shot at 10 s moves the gate to 10.25 s: a trigger at 10.2 s is
    // dropped, one at exactly 10.25 s fires.
    nextFireTime_ = now + settings.FireRateSeconds;
    const engine::Handle<engine::GameObject> weaponObject = weapon->GameObject();
    if (!weaponObject)
        co_return;

    SpawnProjectiles(*wielder, *weaponObject, *ammunition, settings, *weaponConfig);
    if (auto* aim = wielder->GetComponent<core::IAimIK>())
        aim->DoRecoil(settings.Recoil);
    // Has to follow the setting of the gate, because it may add the clip's length to
    // nextFireTime_.
    PlayFireAnimation(*wielder, settings);
    PrepareFiredPayload(weaponObject, weaponConfig, wielder);
    // The round is taken after this call, so the stock still includes the round being fired when
    // the event is raised.
    eventManager_->TriggerEvent(core::EventType::WeaponFired, gameObjectEventPayload_);
    // The count is read again instead of using the earlier value, which the calls in between may
    // have made stale.
    if (ammunition->OrdnanaceCount() != kUnlimitedStock) {
        if (auto stockItem = std::dynamic_pointer_cast<core::IInventoryItem>(ammunition)) {
            // A stock only reads the count of what is taken from it, so one round serves every shot.
            if (oneRound_ == nullptr)
                oneRound_ = std::make_shared<OrdnanaceInventoryItem>("", 1, nullptr);
            stockItem->Remove(oneRound_);
        }
    }
}

// Keeps the last payload when it would be built the same again and a use count of 1 shows that
// only this member holds it. If a listener has kept it, the next shot gets a new object and the
// listener's stays as it was.
void WeaponInventoryGameObject::PrepareFiredPayload(const engine::Handle<engine::GameObject>& weapon,
                                                    const core::IPrefabConfiguration* config,
                                                    const engine::Handle<engine::GameObject>& wielder) {
    if (core::GameObjectEventPayload* last = gameObjectEventPayload_.get();
        last != nullptr && gameObjectEventPayload_.use_count() == 1 &&
        last->GameObject.Get() == weapon.Get() && last->Config == config && !last->Parent) {
        // The pointer form of any_cast gives null instead of throwing when the context holds
        // another type; a new payload is then built.
        const auto* shooter = std::any_cast<engine::Handle<engine::GameObject>>(&last->PayloadContext);
        if (shooter != nullptr && shooter->Get() == wielder.Get())
            return;
    }
    // The wielder travels as a std::any, so readers must cast to exactly
    // engine::Handle<engine::GameObject>.
    gameObjectEventPayload_ = std::make_shared<core::GameObjectEventPayload>(
        weapon, config, std::any(wielder), engine::Handle<engine::Component>(this), nullptr);
}

// Caches the clean name and works it out again only when the object's name has changed or the
// cached result is empty. The reference points at the member, so a later call can change the text
// behind it.
const std::string& WeaponInventoryGameObject::OwnCleanName() {
    if (ownCleanName_.empty() || ownName_ != Owner().Name()) {
        ownName_ = Owner().Name();
        ownCleanName_ = core::GetCleanName(&Owner());
    }
    return ownCleanName_;
}

void WeaponInventoryGameObject::SpawnProjectiles(engine::GameObject& wielder, engine::GameObject& weapon,
                                                 const core::IOrdnanaceInventoryItem& ammunition,
                                                 const core::WeaponSettings& settings,
                                                 const core::IPrefabConfiguration& weaponConfig) {
    // Melee weapons leave here. This and the other early returns skip only the projectiles;
    // FireAsync still goes on to recoil, animation and event.
    if (settings.ParticlesFireName.empty())
        return;
    const core::IPrefabConfiguration* shotConfig = configprovider_->GetConfigFor(settings.ParticlesFireName);
    if (shotConfig == nullptr || !shotConfig->HasConfiguration(core::Config::ProjectileSettings))
        return;
    const auto& shot =
        shotConfig->GetConfigurationValue<core::ProjectileSettings>(core::Config::ProjectileSettings);
    // Range multiplies the launch force below, so the fallback of 1 leaves it at the plain Speed.
    const float range = weaponConfig.HasConfiguration(core::Config::Range)
                            ? weaponConfig.GetConfigurationValue<float>(core::Config::Range)
                            : 1.0f;
    engine::GameObject* barrel = weapon.FindChild("Barrel");
    // Without a child named Barrel the shot starts at the weapon's own origin.
    const engine::Transform& spawnPoint = (barrel != nullptr ? *barrel : weapon).GetTransform();
    std::uniform_real_distribution<float> spread(-settings.Choke, settings.Choke);
    // A configured count of 0 or less still fires one projectile.
    for (int i = 0; i < std::max(1, settings.ProjectileInstances); ++i) {
        // Without Choke nothing is drawn, so such shots leave the item's random sequence where it
        // was. With a Choke of 2 the angle lies between -2 and 2, and a single draw serves all
        // three axes.
        const float angle = settings.Choke > 0.0f ? spread(random_) : 0.0f;
        const core::IPrefabConfiguration* ammoConfig =
            configprovider_->GetConfigFor(ammunition.OrdnancePrefabName());
        if (ammoConfig == nullptr || !ammoConfig->HasConfiguration(core::Config::AmmoSettings))
            continue;
        const auto& ammo = ammoConfig->GetConfigurationValue<core::AmmoSettings>(core::Config::AmmoSettings);
        core::PooledObject* pooled = projectilePool_->GetGameObject(
            ammo.ProjectilePrefab, spawnPoint.Position(), spawnPoint.Rotation(), nullptr);
        if (pooled == nullptr)
            continue;
        engine::GameObject* projectile = &pooled->Owner();
        // Set on every shot, as a pooled projectile may still carry the tag of an earlier shooter.
        projectile->SetTag(wielder.Tag());
        projectile->GetTransform().Rotate({angle, angle, angle});
        // Taken after the turn, so the push follows the spread. A Speed of 10 and a Range of 5
        // give a force of length 50.
        const glm::vec3 force = projectile->GetTransform().Forward() * shot.Speed * range;
        if (auto* body = projectile->GetComponent<engine::Rigidbody>())
            body->AddForce(force, body->UseGravity() ? engine::ForceMode::Force : engine::ForceMode::Impulse);
        // The projectile goes back to the pool after its LifeTime instead of being destroyed by
        // this weapon.
        projectilePool_->Destroy(*pooled, shot.LifeTime);
    }
}

void WeaponInventoryGameObject::PlayFireAnimation(engine::GameObject& wielder,
                                                  const core::WeaponSettings& settings) {
    const core::IPrefabConfiguration* config = configprovider_->GetConfigFor(&wielder);
    if (config == nullptr || !config->HasConfiguration(core::Config::WieldedItemTriggerSettings))
        return;
    const auto& triggers =
        config->GetConfigurationValue<core::WieldedItemSettings>(core::Config::WieldedItemTriggerSettings);
    // Looked up by clean name alone: unlike ListFor there is no default list, and a weapon without
    // an entry fires with no animation.
    const auto found = triggers.AnimationOverride.find(OwnCleanName());
    if (found == triggers.AnimationOverride.end())
        return;
    const core::AnimationSetting& chosen = PickOne(found->second);
    const auto clip = animationClipRepository_->GetAnimationClip(chosen.AnimationName);
    engine::Log::Info("{0}", clip != nullptr ? clip->Name : chosen.AnimationName);
    const auto& slots = config->GetConfigurationValue<core::DefaultActorAnimationSettings>(
        core::Config::DefaultActorAnimationSettings);
    // The clip is swapped before the trigger is set, so the shoot state starts with the new one.
    core::CommonGameObjectExtensions::ChangeAnimationClip(wielder, slots.Shoot, clip);
    if (auto* animator = wielder.GetComponent<engine::Animator>())
        animator->SetTrigger(chosen.AnimationTrigger);
    // Adds to the interval and does not replace it: a shot at 10 s with a rate of 0.5 s, a clip of
    // 1.2 s and an offset of 0.2 s moves the gate to 11.5 s.
    if (settings.SyncFireRateWithAnimation && clip != nullptr)
        nextFireTime_ += clip->Length - settings.FireInterruptionOffset;
}

}  // namespace tarnwell::inventory
