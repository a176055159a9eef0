/*
 * Steers a character each frame and, in a pass on the fixed step, aims, fires and reloads its
 * active weapon. Init and SetConfig supply the character, its driver, the view angle and the
 * layers the pass works with. A pass finds a target, announces changes through events, fires the
 * item's trigger command and then checks the ammunition. Death, the end of the level and a running
 * reload each hold back the whole pass, while Update goes on moving the character.
 */
#include "actors/PlayerAutoShootController.h"

#include "actors/PlayerSimpleMoveController.h"
#include "actors/ai/AiInputController.h"
#include "core/commands/CommandVerbs.h"
#include "core/commands/ICommand.h"
#include "core/config/CleanName.h"
#include "core/contracts/actors/IAimIK.h"
#include "core/contracts/inventory/IInventoryGameObject.h"
#include "core/contracts/inventory/IWeaponInventoryItem.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/prefabs/GamePrefabType.h"
#include "core/prefabs/GamePrefabTypeName.h"
#include "core/settings/PlayerControllerSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tarnwell::actors {

namespace {

// Fixed steps accumulate in floats, so the step at a whole second reads a hair below it; without
// this the pass of that step would fall into the previous second.
constexpr double kClockTolerance = 1e-6;
// Needs its own test, since -1 would otherwise look like an empty stock.
constexpr std::int32_t kUnlimitedAmmunition = -1;

bool IsWeaponTemplate(const core::IInventoryItem& item) {
    return core::ContainsIgnoringCase(item.PrefabName(), ".weapon");
}

float UnsignedAngleDegrees(const glm::vec3& a, const glm::vec3& b) {
    const float lengths = glm::length(a) * glm::length(b);
    // Avoids dividing by zero when the points coincide. The angle is then 0, so a collider at the
    // character's own position counts as straight ahead.
    if (lengths < 1e-15f)
        return 0.0f;
    // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN and the view test
    // would fail; the clamp prevents that.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

PlayerAutoShootController::PlayerAutoShootController(
    std::shared_ptr<core::IInputManager> inputManager, std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider)
    : inputManager_(std::move(inputManager)),
      eventManager_(std::move(eventManager)),
      configProvider_(std::move(configProvider)) {}

// Reads the character's parts once. The driver is taken as it is now, so one set on the movable
// later is not seen here, and with no driver at all HandleShooting returns at its first test.
void PlayerAutoShootController::Init(engine::GameObject& character) {
    parent_ = &character;
    core::IMovable* movable = character.GetComponent<core::IMovable>();
    driver_ = movable != nullptr ? movable->MoveDriver() : nullptr;
    inventory_ = character.GetComponent<core::IInventory>();
    damageable_ = character.GetComponent<core::IDamageable>();
}

void PlayerAutoShootController::SetConfig(float speed, float angle, std::vector<std::int32_t> layers) {
    rotationSpeed_ = speed;
    angleTreshHold_ = angle;
    layers_ = std::move(layers);
    layerMask_ = LayerNumbersToMask(layers_);
    // The flag comes from the configuration of this component's own object, not from the character
    // passed to Init. Without the settings record it keeps its earlier value.
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(&Owner());
    if (config != nullptr && config->HasConfiguration(core::Config::PlayerControllerSettings)) {
        if (const auto* settings = config->GetConfigurationRecord<core::PlayerControllerSettings>(
                core::Config::PlayerControllerSettings))
            autoShootEnabled_ = settings->AutoShootEnabled;
    }
}

engine::LayerMask PlayerAutoShootController::LayerNumbersToMask(
    const std::vector<std::int32_t>& layerNumbers) {
    engine::LayerMask mask = 0;
    // Layers 8 and 9 give 256 | 512 = 768. The & 31 keeps the shift within 32 bits, where a larger
    // or negative count would be undefined, so 33 lands on bit 1. An empty list gives 0.
    for (std::int32_t n : layerNumbers) mask |= engine::LayerMask{1} << (static_cast<std::uint32_t>(n) & 31u);
    return mask;
}

void PlayerAutoShootController::Start() {
    movable_ = PlayerSimpleMoveController::FindMovable(Owner());
    // Looked up only here, so an AI controller added to a parent after Start does not change who
    // steers.
    steeredByAi_ = Owner().GetComponentInParent<AiInputController>() != nullptr;
    const auto listener = core::EventListener::Of<&PlayerAutoShootController::OnLevelCompleteOrFailed>(*this);
    eventManager_->StartListening(core::EventType::LevelComplete, listener);
    eventManager_->StartListening(core::EventType::LevelFailed, listener);
}

void PlayerAutoShootController::OnDestroy() {
    // Built from the same method and object as in Start, so that it names the registration made
    // there. Without the removal the event manager could call a destroyed component.
    const auto listener = core::EventListener::Of<&PlayerAutoShootController::OnLevelCompleteOrFailed>(*this);
    eventManager_->StopListening(core::EventType::LevelComplete, listener);
    eventManager_->StopListening(core::EventType::LevelFailed, listener);
}

void PlayerAutoShootController::OnLevelCompleteOrFailed(const core::EventPayloadPtr&) {
    // Both events end the shooting alike; while the flag is set, no pass looks for a target or
    // starts a reload.
    gameOver_ = true;
}

void PlayerAutoShootController::Update() {
    core::IMovable* movable = movable_.Get();
    if (steeredByAi_ && movable != nullptr) {
        // The stick is the player's: an AI-walked character hears no input, which its driver
        // takes as "keep the destination" while still turning it along its path.
        movable->Move(glm::vec3(0.0f));
        return;
    }
    PlayerSimpleMoveController::MoveByInput(movable, *inputManager_);
}

void PlayerAutoShootController::FixedUpdate() {
    const double now = GetWorld().GetClock().Time();
    if (nextUpdate_ > now + kClockTolerance)
        return;
    // The next pass is counted from the whole second, not from this step, so lateness does not add
    // up. A step at 2.9999999 counts as 3, and the next pass is due at 3 + kPassInterval. Setting
    // it before the call also means that a pass that throws is not repeated on the very next step.
    nextUpdate_ = std::floor(now + kClockTolerance) + kPassInterval;
    HandleShooting();
}

void PlayerAutoShootController::HandleShooting() {
    const core::IDamageable* own = damageable_.Get();
    if (driver_ == nullptr || (own != nullptr && own->IsDead()) || gameOver_ || isReloading_ || !enabled_)
        return;
    // With auto-shoot off this block is skipped: movement does not end the pass, and the weapon is
    // neither lowered nor activated here.
    if (autoShootEnabled_) {
        if (driver_->IsMoving()) {
            // Leaves before the target search, so currentTarget_ stays as it was and no TargetLost
            // is raised until a later pass gets past this point.
            LowerWhileMoving();
            return;
        }
        // Undoes the DeActivate of LowerWhileMoving once the character stands still; it runs
        // before the search because the weapon must be active for the shot that may follow.
        if (auto slot = ActiveSlot(); slot != nullptr && slot->Item() != nullptr) {
            if (core::IInventoryGameObject* wielded = WieldedObject(*slot->Item()))
                wielded->Activate(parent_, slot->Item());
        }
    }
    // FindTarget raises TargetAcquired itself, so on a change of target listeners hear of the new
    // one before TargetLost arrives for the old. They should compare the object in the payload
    // before dropping a target.
    engine::GameObject* target = FindTarget();
    engine::GameObject* previous = currentTarget_.Get();
    if (previous != nullptr && previous != target)
        RaiseTargetEvent(core::EventType::TargetLost, *previous);
    currentTarget_ = target;
    // FindTarget has already aimed at a target it found; only the case without one has to take the
    // aim weight back to 0.
    if (target == nullptr)
        SetAim(nullptr, nullptr, 0);
    else
        Shoot();
    // Comes after the shot, so a magazine emptied by it can start reloading in the same pass.
    HandleReload();
}

// Takes the aim weight to 0 directly instead of through SetAim, which would also clear the aim's
// target.
void PlayerAutoShootController::LowerWhileMoving() {
    if (auto* aim = parent_ ? parent_->GetComponent<core::IAimIK>() : nullptr)
        aim->SetIKPositionWeight(0);
    if (auto slot = ActiveSlot(); slot != nullptr && slot->Item() != nullptr) {
        if (core::IInventoryGameObject* wielded = WieldedObject(*slot->Item()))
            wielded->DeActivate(parent_, slot->Item());
    }
}

engine::GameObject* PlayerAutoShootController::FindTarget() {
    auto slot = ActiveSlot();
    std::shared_ptr<core::IInventoryItem> item = slot != nullptr ? slot->Item() : nullptr;
    engine::GameObject* character = parent_.Get();
    // Everything the search reads further down is checked here, including the character that
    // KeepInFov and GetClosestEnemy use without a test of their own.
    if (item == nullptr || item->ItemConfiguration() == nullptr || !item->GameObject() ||
        character == nullptr)
        return nullptr;
    if (!NamedAsWeapon(*item->GameObject().Get()))
        return nullptr;
    const core::IPrefabConfiguration& weapon = *item->ItemConfiguration();
    const float radius = weapon.GetConfigurationValue<float>(core::Config::Range);
    const auto* physics = GetWorld().FindModule<engine::PhysicsWorld>();
    if (physics == nullptr)
        return nullptr;
    // found_ and inView_ are members so that their storage serves again in the next pass; their
    // contents have meaning only within this one.
    physics->OverlapSphere(character->GetTransform().Position(), radius, found_, layerMask_);
    KeepInFov(found_, inView_);
    engine::Collider* chosen = GetClosestEnemy(inView_);
    if (chosen == nullptr)
        return nullptr;
    engine::GameObject& target = chosen->Owner();
    // With IK disabled the aim is left alone, but the target is still announced and returned.
    if (!weapon.GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings).IKIsDissabled) {
        // No null test is needed: GetClosestEnemy picks only colliders whose object has an
        // IDamageable.
        const glm::vec3 point = target.GetComponent<core::IDamageable>()->GetTargetPosition();
        SetAim(nullptr, &point, 1);
    }
    RaiseTargetEvent(core::EventType::TargetAcquired, target);
    return &target;
}

bool PlayerAutoShootController::NamedAsWeapon(const engine::GameObject& object) {
    // Building the clean name makes new strings, so the answer is kept for the last object. The
    // name is compared too, because a renamed object may give another answer.
    if (!(weaponChecked_ == &object) || object.Name() != weaponCheckedName_) {
        const std::string kind =
            core::ToLowerInvariant(core::GamePrefabTypeName(core::GamePrefabType::Weapon));
        // Both sides are lower-cased and the kind may stand anywhere in the name, which is looser
        // than the case-sensitive ending that FindMeleeStrike asks for.
        namedWeapon_ = core::ToLowerInvariant(core::GetCleanName(&object)).find(kind) != std::string::npos;
        weaponChecked_ = &object;
        weaponCheckedName_ = object.Name();
    }
    return namedWeapon_;
}

void PlayerAutoShootController::KeepInFov(const std::vector<engine::Collider*>& colliders,
                                          std::vector<engine::Collider*>& inView) const {
    const engine::Transform& character = parent_->GetTransform();
    // The threshold is the full width of the view: at 90, a collider 30 degrees off the forward
    // direction is kept and one at 60 is dropped. The angle has no sign, so left and right count
    // alike, and it is measured to the object's position, not to the collider's nearest point.
    const float half = 0.5f * angleTreshHold_;
    inView.clear();
    for (engine::Collider* collider : colliders) {
        const glm::vec3 toCollider = collider->Owner().GetTransform().Position() - character.Position();
        const float angle = UnsignedAngleDegrees(toCollider, character.Forward());
        if (angle >= -half && angle <= half)
            inView.push_back(collider);
    }
}

// Layer number goes before distance: an enemy on layer 8 is chosen over a nearer one on layer 9.
// Two passes are needed because the lowest layer is known only after all colliders have been seen.
engine::Collider* PlayerAutoShootController::GetClosestEnemy(
    const std::vector<engine::Collider*>& colliders) {
    // The candidates of the lowest layer number, in the query's order.
    candidates_.clear();
    int lowestLayer = std::numeric_limits<int>::max();
    for (engine::Collider* collider : colliders) {
        const core::IDamageable* damageable = collider->Owner().GetComponent<core::IDamageable>();
        // A damageable can be alive and still decline to be a target through IsActiveTarget.
        if (damageable == nullptr || damageable->IsDead() || !damageable->IsActiveTarget())
            continue;
        candidates_.push_back(collider);
        lowestLayer = std::min(lowestLayer, collider->Owner().Layer());
    }
    const glm::vec3 origin = parent_->GetTransform().Position();
    engine::Collider* chosen = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (engine::Collider* collider : candidates_) {
        if (collider->Owner().Layer() != lowestLayer || &collider->Owner() == parent_.Get() ||
            &collider->Owner() == &Owner())
            continue;
        const glm::vec3 offset = collider->Owner().GetTransform().Position() - origin;
        const float squared = glm::dot(offset, offset);
        // Keyed to a tenth of a square unit, halves to even, so near-equal distances tie.
        const float key = std::nearbyint(squared * 10.0f) / 10.0f;
        // Squared distances 4.01 and 4.04 both become 4.0, and the strict comparison then keeps
        // the one the query returned first.
        if (key < best) {
            best = key;
            chosen = collider;
        }
    }
    return chosen;
}

void PlayerAutoShootController::Shoot() {
    auto slot = ActiveSlot();
    std::shared_ptr<core::IInventoryItem> item = slot != nullptr ? slot->Item() : nullptr;
    // An item that is not ready skips this shot without an error; the next pass tries again.
    if (item == nullptr || !IsReadyWeapon(*item))
        return;
    ExecuteCommand(*item, core::CommandVerbs::Trigger, slot);
}

// Checked before any task is made: a pass runs every second for every character, and its
// weapon has rounds left nearly always.
void PlayerAutoShootController::HandleReload() {
    auto slot = ActiveSlot();
    std::shared_ptr<core::IInventoryItem> item = slot != nullptr ? slot->Item() : nullptr;
    if (item == nullptr || !item->GameObject() || !IsReadyWeapon(*item) ||
        item->ItemConfiguration() == nullptr)
        return;
    const core::IPrefabConfiguration& config = *item->ItemConfiguration();
    if (!config.HasConfiguration(core::Config::WeaponSettings))
        return;
    const auto& settings = config.GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings);
    // Items that are not weapon items leave the stock null and drop out below, just as melee
    // weapons do.
    const auto* weapon = dynamic_cast<const core::IWeaponInventoryItem*>(item.get());
    const auto stock = weapon != nullptr ? weapon->CurrentAmmunition() : nullptr;
    if (settings.IsMelee || stock == nullptr)
        return;
    // An unlimited stock never runs dry.
    const std::int32_t count = stock->OrdnanaceCount();
    // Five rounds or an unlimited stock end here; a count of 0 goes on to the reload.
    if (count > 0 || count == kUnlimitedAmmunition)
        return;
    StartTask(Reload(std::move(item), std::move(slot), settings.ReloadTimeSeconds));
}

// Item and slot are taken by value so that the coroutine keeps them alive across the wait, even if
// the inventory lets go of them meanwhile.
engine::Task PlayerAutoShootController::Reload(std::shared_ptr<core::IInventoryItem> item,
                                               std::shared_ptr<core::IInventorySlot> slot, float seconds) {
    // Set before the command runs and held through the wait, so HandleShooting can neither fire
    // nor start a second reload until the time is over.
    isReloading_ = true;
    try {
        ExecuteCommand(*item, "Reload", slot);
    } catch (...) {
        // A broken command list must not leave the controller reloading for ever.
        isReloading_ = false;
        throw;
    }
    co_await engine::WaitSeconds(seconds);
    isReloading_ = false;
}

void PlayerAutoShootController::ExecuteCommand(core::IInventoryItem& item, std::string_view verb,
                                               const std::shared_ptr<core::IInventorySlot>& slot) {
    std::shared_ptr<core::SlotCommand> found;
    // The whole list is read before anything runs, so a duplicate verb throws without executing
    // either command. A verb that no command has does nothing.
    for (const auto& command : item.GetCommands(parent_)) {
        const auto* described = dynamic_cast<const core::ICommand*>(command.get());
        if (described == nullptr || described->Verb() != verb)
            continue;
        if (found != nullptr)
            throw std::runtime_error("more than one command with the verb " + std::string(verb));
        found = command;
    }
    if (found != nullptr)
        found->Execute(slot);
}

void PlayerAutoShootController::RaiseTargetEvent(core::EventType type, engine::GameObject& target) {
    const core::IPrefabConfiguration* config = configProvider_->GetConfigFor(&target);
    // The last payload is filled again when no listener kept it: a pass announces its target
    // every time, and a fresh record each time would be an allocation per pass.
    if (targetPayload_ != nullptr && targetPayload_.use_count() == 1) {
        // Only these two fields differ between events; the rest were set when the payload was made
        // and would get the same values again.
        targetPayload_->GameObject = &target;
        targetPayload_->Config = config;
    } else {
        targetPayload_ = std::make_shared<core::GameObjectEventPayload>(
            &target, config, std::any(), engine::Handle<engine::Component>(this), nullptr);
    }
    // The member keeps its reference after the call, so a use count above 1 next time means that a
    // listener still holds the record, and a new one is made to leave that one unchanged.
    eventManager_->TriggerEvent(type, targetPayload_);
}

std::shared_ptr<core::IInventorySlot> PlayerAutoShootController::ActiveSlot() const {
    const core::IInventory* inventory = inventory_.Get();
    return inventory != nullptr ? inventory->ActiveInventorySlot() : nullptr;
}

core::IInventoryGameObject* PlayerAutoShootController::WieldedObject(const core::IInventoryItem& item) {
    engine::GameObject* object = item.GameObject().Get();
    return object != nullptr ? object->GetComponent<core::IInventoryGameObject>() : nullptr;
}

bool PlayerAutoShootController::IsReadyWeapon(const core::IInventoryItem& item) {
    const core::IInventoryGameObject* wielded = WieldedObject(item);
    // An item that is still being wielded is neither fired nor reloaded. The kind is read from the
    // prefab name here, ignoring case, while FindTarget tests the name of the object itself.
    return wielded != nullptr && !wielded->IsWielding() && IsWeaponTemplate(item);
}

void PlayerAutoShootController::SetAim(engine::GameObject* target, const glm::vec3* point, int weight) {
    core::IAimIK* aim = parent_ ? parent_->GetComponent<core::IAimIK>() : nullptr;
    if (aim == nullptr)
        return;
    // A null target is passed on to clear the old one, whereas a null point leaves the last
    // position in place. FindTarget aims by point, with the weight at 1, and a pass without a
    // target sets the weight to 0.
    aim->SetTarget(target);
    if (point != nullptr)
        aim->SetIKPosition(*point);
    aim->SetIKPositionWeight(weight);
}

}  // namespace tarnwell::actors
