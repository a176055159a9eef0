/*
 * Handlers are wired to event types by one table, which Initialize subscribes and the first exit
 * event, or else the destructor, unsubscribes. A handler that needs its payload casts it first and
 * returns without a word when the type, the object or a component is missing, so a malformed event
 * costs nothing but its effect. Alerts leave through the same event manager that brought the event
 * in. Markers are looked up on the object before one is made, and those of objectives and rewards
 * are also kept as handles in waypoints_, so that a level load can refresh them.
 */
#include "level/LevelEventHandler.h"

#include "core/config/CleanName.h"
#include "core/contracts/actors/IAISystem.h"
#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/inventory/IInventory.h"
#include "core/contracts/inventory/InventoryDropContext.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/saves/Reward.h"
#include "core/settings/GameSettingsLookup.h"
#include "engine/fx/WaypointIndicator.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "inventory/wielded/ItemAnimation.h"
#include "level/EnemyWave.h"
#include "level/InteractiveObjective.h"
#include "level/WaveObjective.h"
#include "level/WaveObjectivePayload.h"

#include <algorithm>
#include <array>
#include <exception>

namespace tarnwell::level {
namespace {

using core::EventListener;
using core::EventType;

// glm's one-value constructor fills all four components, so the alpha is 1 as well.
constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec2 kOffScreenTextOffset{0.0f, 65.0f};
constexpr float kTextSize = 20.0f;
constexpr float kTextBoxWidth = 100.0f;
constexpr float kMaximumDistance = 500.0f;
constexpr float kObjectiveMinimumDistance = 5.0f;
constexpr float kItemSpinRate = 50.0f;
// The target's picture starts at twice its size and takes one second of a three-second turn to
// come down to its normal size.
constexpr float kPulseScale = 2.0f;
constexpr float kPulseTurnSeconds = 3.0f;
constexpr float kPulseScaleSeconds = 1.0f;

// Null covers an empty payload, a payload of another type and an event that carries no object, so
// callers need a single test for the three.
engine::GameObject* ObjectOf(const core::EventPayloadPtr& payload) {
    const auto* event = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    return event != nullptr ? event->GameObject.Get() : nullptr;
}

// Accepts null, so a lookup that may have failed can be passed straight in. Null as the answer
// tells the starting handlers to make a marker and the ending handlers that there is nothing to
// switch off.
engine::WaypointIndicator* MarkerIn(engine::GameObject* object) {
    return object != nullptr ? object->GetComponentInChildren<engine::WaypointIndicator>(true) : nullptr;
}

// The common look of the markers: text under the picture, white, small.
engine::WaypointIndicator& NewMarker(engine::GameObject& object) {
    // This adds a component on every call, so callers ask MarkerIn first; otherwise one object
    // would gather several markers. Distances and the on-screen and off-screen looks differ per
    // kind and are left to the caller.
    auto& marker = object.AddComponent<engine::WaypointIndicator>();
    marker.standardTracking = true;
    marker.boundaryBox = false;
    marker.enablePicture = true;
    marker.offScreenTextOffset = kOffScreenTextOffset;
    marker.textColour = kWhite;
    marker.textSize = kTextSize;
    marker.textBoxWidth = kTextBoxWidth;
    return marker;
}

// The marker belongs to the transform the damageable names as its target, which may sit on another
// object than the event's. OnTargetAcquired and OnTargetLost both resolve it here and so arrive at
// the same marker.
engine::Transform* TargetTransformOf(engine::GameObject* object) {
    auto* damageable = object != nullptr ? object->GetComponent<core::IDamageable>() : nullptr;
    return damageable != nullptr ? damageable->GetTargetTransform() : nullptr;
}

}  // namespace

LevelEventHandler::LevelEventHandler(
    std::shared_ptr<core::IEventManager> eventManager,
    std::shared_ptr<core::IUserInterfaceStyleFacade> facade,
    std::shared_ptr<core::ISpriteRepository> spriteRepository,
    std::shared_ptr<core::IRewardRepository> rewardRepository,
    std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider, engine::Container& container)
    : eventManager_(std::move(eventManager)),
      facade_(std::move(facade)),
      spriteRepository_(std::move(spriteRepository)),
      rewardRepository_(std::move(rewardRepository)),
      configurationProvider_(std::move(configurationProvider)),
      container_(container) {}

// The listeners are bound to this object, so they must be gone from the event manager before it
// is. After an exit event this call finds listening_ already false and does nothing.
LevelEventHandler::~LevelEventHandler() {
    Listen(false);
}

// The table is built anew on each call, so StopListening receives fresh listeners that name the
// same method and object as those given to StartListening. Starting and stopping walk the same
// table: an entry added here is covered in both directions.
std::vector<std::pair<EventType, EventListener>> LevelEventHandler::Listeners() {
    std::vector<std::pair<EventType, EventListener>> listeners{
        {EventType::ObjectiveComplete, EventListener::Of<&LevelEventHandler::OnObjectiveComplete>(*this)},
        {EventType::ObjectiveWaveStarted, EventListener::Of<&LevelEventHandler::OnWaveStarted>(*this)},
        {EventType::ObjectiveWaveComplete, EventListener::Of<&LevelEventHandler::OnWaveComplete>(*this)},
        {EventType::UnitActorDeath, EventListener::Of<&LevelEventHandler::OnUnitActorDeath>(*this)},
        {EventType::OnDropInventoryItem, EventListener::Of<&LevelEventHandler::OnItemDropped>(*this)},
        {EventType::TargetAcquired, EventListener::Of<&LevelEventHandler::OnTargetAcquired>(*this)},
        {EventType::TargetLost, EventListener::Of<&LevelEventHandler::OnTargetLost>(*this)},
        {EventType::ObjectiveSpawned, EventListener::Of<&LevelEventHandler::OnObjectiveSpawned>(*this)},
        {EventType::ObjectiveStarted, EventListener::Of<&LevelEventHandler::OnObjectiveStarted>(*this)},
        {EventType::AIBehaviouralStateChanged,
         EventListener::Of<&LevelEventHandler::OnAiStateChanged>(*this)},
        {EventType::ObjectiveRewardSpawned,
         EventListener::Of<&LevelEventHandler::OnObjectiveRewardSpawned>(*this)},
    };
    // Four ways out of a level share one handler. Whichever comes first unsubscribes everything,
    // so a LevelFailed that follows a PlayerDeath no longer arrives here.
    for (EventType exit :
         {EventType::LevelQuitting, EventType::PlayerDeath, EventType::LevelFailed, EventType::LevelComplete})
        listeners.emplace_back(exit, EventListener::Of<&LevelEventHandler::OnExitLevel>(*this));
    listeners.emplace_back(EventType::LevelLoaded,
                           EventListener::Of<&LevelEventHandler::OnLevelLoaded>(*this));
    return listeners;
}

// Asking for the state already held is a no-op, which keeps a second Initialize from subscribing
// every handler twice.
void LevelEventHandler::Listen(bool on) {
    if (listening_ == on)
        return;
    // Set before the loop: if subscribing throws halfway, a later Listen(false) still walks the
    // whole table and takes back what was registered.
    listening_ = on;
    for (const auto& [kind, listener] : Listeners()) {
        if (on)
            eventManager_->StartListening(kind, listener);
        else
            eventManager_->StopListening(kind, listener);
    }
}

void LevelEventHandler::Initialize() {
    Listen(true);
}

// Entries whose marker no longer exists are left out of the result but stay in waypoints_ until
// the level is left. The returned pointers are meant for use at once, since nothing here keeps the
// markers alive.
std::vector<engine::WaypointIndicator*> LevelEventHandler::Waypoints() const {
    std::vector<engine::WaypointIndicator*> markers;
    for (const auto& marker : waypoints_) {
        if (auto* alive = marker.Get())
            markers.push_back(alive);
    }
    return markers;
}

void LevelEventHandler::OnExitLevel(const core::EventPayloadPtr& /*payload*/) {
    // This drops the handles alone; the marker components stay on their objects.
    waypoints_.clear();
    engine::Log::Info("Removing all Listeners from Level Event Handler");
    // Runs while the event manager is still delivering the exit event, so the manager has to cope
    // with listeners being removed during delivery.
    Listen(false);
    engine::Log::Info("Removed all Listeners from Level Event Handler");
}

// Nothing is drawn here: the facade builds the payload, and whoever listens to ShowOverlayDialog
// shows it.
void LevelEventHandler::Alert(const std::string& text) {
    eventManager_->TriggerEvent(EventType::ShowOverlayDialog, facade_->GetInGameAlertPayload(text));
}

std::string LevelEventHandler::WaveStartText(const std::string& title, const std::string& name,
                                             const std::string& message) {
    // With no title, the name "3" and the message "Hold the gate", the text is "Wave 3", a line
    // break, the message and a closing line break. With the title "Ambush" and no message it is
    // just "Ambush", without a break.
    const std::string heading = title.empty() ? "Wave " + name : title;
    return message.empty() ? heading : heading + "\n" + message + "\n";
}

void LevelEventHandler::OnWaveStarted(const core::EventPayloadPtr& payload) {
    const auto* wave = dynamic_cast<const WaveObjectivePayload*>(payload.get());
    if (wave == nullptr)
        return;
    // A missing Wave becomes an empty name, which shows in the text only when the title is empty
    // too.
    Alert(
        WaveStartText(wave->Title, wave->Wave != nullptr ? wave->Wave->Name : std::string(), wave->Message));
}

void LevelEventHandler::OnWaveComplete(const core::EventPayloadPtr& payload) {
    const auto* wave = dynamic_cast<const WaveObjectivePayload*>(payload.get());
    if (wave == nullptr)
        return;
    // Here the message replaces the standard text, whereas at a wave's start it is added below the
    // heading.
    Alert(wave->Message.empty() ? "Wave complete!" : wave->Message);
}

void LevelEventHandler::OnObjectiveComplete(const core::EventPayloadPtr& payload) {
    engine::GameObject* object = ObjectOf(payload);
    if (object == nullptr)
        return;
    // The two checks are independent: a wave objective is announced, an interactive one loses its
    // marker, and an object with both components gets both.
    if (object->GetComponent<WaveObjective>() != nullptr)
        Alert("Objective complete!");
    // The marker is sought on the spawned character, because that is where OnObjectiveStarted put
    // it. It is disabled rather than removed and remains in waypoints_.
    if (auto* interactive = object->GetComponent<InteractiveObjective>()) {
        if (auto* marker = MarkerIn(interactive->SpawnedObject()))
            marker->DisableMarker();
    }
}

void LevelEventHandler::OnLevelLoaded(const core::EventPayloadPtr& /*payload*/) {
    // Objectives may have started before the level finished loading; their markers are already in
    // the list and are refreshed now.
    for (auto* marker : Waypoints()) marker->Refresh();
    const core::GameSettings* settings = core::FindGameSettings(*configurationProvider_);
    // Missing settings and an empty reward name are treated alike: both fall back to
    // kDefaultLevelPlayedReward, so a reward is stored in either case.
    StoreReward(settings != nullptr && !settings->LevelPlayedRewardPrefab.empty()
                    ? settings->LevelPlayedRewardPrefab
                    : std::string(kDefaultLevelPlayedReward));
    StoreReward(kGemsReward);
}

void LevelEventHandler::StoreReward(const std::string& prefabName) {
    // A new id and the current time make every stored reward a separate record, even when two
    // levels in a row grant the same prefab.
    const core::Reward reward(engine::Guid::NewRandom(), prefabName, core::DateTime::UtcNow(),
                              core::RewardType::AdRewarded);
    // A failure is logged and goes no further, so trouble with the first reward does not keep
    // OnLevelLoaded from storing the second.
    if (auto saved = rewardRepository_->SaveReward(reward); !saved)
        engine::Log::Error("LevelEventHandler: the reward {0} was not stored: {1}", prefabName,
                           saved.Error().message);
}

// The marker comes later, from OnObjectiveStarted, which needs the objective to be active and its
// character to exist.
void LevelEventHandler::OnObjectiveSpawned(const core::EventPayloadPtr& /*payload*/) {
    engine::Log::Info("Adding WaveObjective UI");
}

void LevelEventHandler::Remember(engine::WaypointIndicator& marker) {
    marker.EnableMarker();
    // Compares addresses, so a marker that is enabled again is not listed twice. An entry whose
    // marker is gone yields null and cannot match a living one.
    const auto known = std::find_if(waypoints_.begin(), waypoints_.end(),
                                    [&](const auto& handle) { return handle.Get() == &marker; });
    if (known == waypoints_.end())
        waypoints_.emplace_back(&marker);
}

void LevelEventHandler::OnObjectiveStarted(const core::EventPayloadPtr& payload) {
    engine::GameObject* object = ObjectOf(payload);
    auto* objective = object != nullptr ? object->GetComponent<InteractiveObjective>() : nullptr;
    // An objective that is not active yet, or is already complete, gets no marker, even though its
    // start was announced.
    if (objective == nullptr || !objective->IsActive() || objective->IsComplete())
        return;
    engine::GameObject* character = objective->SpawnedObject();
    if (character == nullptr)
        return;
    // A marker already present, whether from an earlier start or from the character's own
    // template, keeps its look and is merely enabled again.
    engine::WaypointIndicator* marker = MarkerIn(character);
    if (marker == nullptr) {
        marker = &NewMarker(*character);
        marker->minimumDistance = kObjectiveMinimumDistance;
        marker->maximumDistance = kMaximumDistance;
        // The off-screen look is replaced as a whole with values matched by position, so the order
        // of its members matters. The on-screen look keeps its defaults apart from the three flags
        // set below.
        marker->offScreen = {
            spriteRepository_->GetImage("Objective.Sprite"), kWhite, 0.5f, false, true, false};
        marker->onScreen.hidePicture = false;
        marker->onScreen.hideDescription = true;
        marker->onScreen.hideDistance = true;
    }
    Remember(*marker);
}

void LevelEventHandler::OnObjectiveRewardSpawned(const core::EventPayloadPtr& payload) {
    // The cast is kept here instead of using ObjectOf, because the event's Config is needed
    // further down as well.
    const auto* event = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    engine::GameObject* reward = event != nullptr ? event->GameObject.Get() : nullptr;
    if (reward == nullptr)
        return;
    engine::WaypointIndicator* marker = MarkerIn(reward);
    if (marker == nullptr) {
        marker = &NewMarker(*reward);
        marker->maximumDistance = kMaximumDistance;
        marker->offScreen = {
            spriteRepository_->GetImage("ObjectiveMoneyReward.Sprite"), kGreen, 0.25f, false, false, false};
        marker->onScreen = {nullptr, kWhite, 1.0f, true, true, true};
        const core::IPrefabConfiguration* config = event->Config;
        // The type is checked before the value is read. A reward without a text name keeps the
        // marker's default description.
        if (config != nullptr && config->HoldsConfigurationOf<std::string>(core::Config::Name))
            marker->description = config->GetConfigurationValue<std::string>(core::Config::Name);
    }
    Remember(*marker);
}

void LevelEventHandler::OnTargetAcquired(const core::EventPayloadPtr& payload) {
    engine::GameObject* object = ObjectOf(payload);
    // Matches "player" anywhere in the name in any case, so "Player1" and "PLAYER_2" are both
    // passed over and the player is not marked as a target.
    if (object == nullptr || core::ContainsIgnoringCase(object->Name(), "player"))
        return;
    engine::Transform* target = TargetTransformOf(object);
    if (target == nullptr)
        return;
    engine::WaypointIndicator* marker = MarkerIn(&target->Owner());
    if (marker == nullptr) {
        marker = &NewMarker(target->Owner());
        const auto sprite = spriteRepository_->GetImage("Target.Sprite");
        marker->offScreen = {sprite, kRed, 0.25f, false, true, false};
        marker->onScreen = {nullptr, kRed, 0.25f, false, true, true};
        // The pulse below drives the picture's scale itself, so the marker is told to keep its
        // hands off it.
        marker->suppressScaleChanges = true;
    }
    // Enabled directly and not through Remember: target markers stay out of waypoints_ and are not
    // refreshed at level load.
    marker->EnableMarker();
    engine::GameObject* picture = marker->Picture();
    auto* tweens = picture != nullptr ? picture->GetWorld().FindModule<engine::TweenSystem>() : nullptr;
    // Without a picture or a tween system the marker still works; it just does not pulse.
    if (picture == nullptr || tweens == nullptr)
        return;
    engine::Transform& transform = picture->GetTransform();
    // The start size has to be in place before the scale tween is made, since that tween is given
    // only its end value of 1.
    transform.SetLocalScale(glm::vec3(kPulseScale));
    // There is one pulse for all targets. The former one is killed before it is replaced, or it
    // would run on with nothing left to stop it.
    if (sequence_)
        sequence_->Kill();
    engine::Tween pulse = tweens->CreateSequence();
    // The turn and the shrinking start together: the turn fills three seconds, the scale goes from
    // 2 to 1 in the first of them. The endless yoyo loop then plays the same stretch backwards and
    // forwards in turn.
    pulse.Append(engine::TweenLocalRotate(*tweens, transform, {0.0f, 0.0f, 360.0f}, kPulseTurnSeconds)
                     .SetRelative()
                     .SetEase(engine::Ease::Linear));
    pulse.Join(
        engine::TweenScale(*tweens, transform, 1.0f, kPulseScaleSeconds).SetEase(engine::Ease::InElastic));
    pulse.SetLoops(-1, engine::LoopType::Yoyo);
    sequence_ = pulse;
}

// Disables the marker and leaves it on the target, so the next acquisition finds it and need not
// build another.
void LevelEventHandler::OnTargetLost(const core::EventPayloadPtr& payload) {
    engine::Transform* target = TargetTransformOf(ObjectOf(payload));
    if (auto* marker = target != nullptr ? MarkerIn(&target->Owner()) : nullptr)
        marker->DisableMarker();
}

void LevelEventHandler::OnAiStateChanged(const core::EventPayloadPtr& payload) {
    engine::GameObject* object = ObjectOf(payload);
    auto* ai = object != nullptr ? object->GetComponent<core::IAISystem>() : nullptr;
    // Looks on the object itself, not in its children as MarkerIn does, and recolours the
    // off-screen look alone.
    auto* marker = object != nullptr ? object->GetComponent<engine::WaypointIndicator>() : nullptr;
    if (ai != nullptr && marker != nullptr && ai->IsThreat())
        marker->offScreen.colour = kRed;
}

// A dropped weapon's key ends in ".weapon": the test ignores case.
void LevelEventHandler::OnItemDropped(const core::EventPayloadPtr& payload) {
    const auto* event = dynamic_cast<const core::GameObjectEventPayload*>(payload.get());
    engine::GameObject* dropped = event != nullptr ? event->GameObject.Get() : nullptr;
    // The pointer form of any_cast gives null for an empty or differently typed context, where the
    // reference form would throw.
    const auto* context =
        event != nullptr ? std::any_cast<core::InventoryDropContext>(&event->PayloadContext) : nullptr;
    if (dropped == nullptr || context == nullptr)
        return;
    // The test finds "weapon" anywhere in the clean name, not just at its end.
    const bool weapon = *context == core::InventoryDropContext::InventoryDrop &&
                        core::ContainsIgnoringCase(core::GetCleanName(dropped), "weapon");
    // A discarded item spins whatever it is, an item dropped from the inventory spins only if it
    // is a weapon, and any other context leaves the object still.
    if (*context != core::InventoryDropContext::Discarded && !weapon)
        return;
    auto& spin = dropped->AddComponent<inventory::ItemAnimation>();
    spin.spinRate = kItemSpinRate;
    // No bounce: the item turns on the spot.
    spin.bounceAmount = 0.0f;
}

// Applies to any dead object that carries an inventory, the player included; one without is left
// alone.
void LevelEventHandler::OnUnitActorDeath(const core::EventPayloadPtr& payload) {
    engine::GameObject* dead = ObjectOf(payload);
    auto* inventory = dead != nullptr ? dead->GetComponent<core::IInventory>() : nullptr;
    if (inventory == nullptr)
        return;
    // Discarding changes the slots' contents, not the list of slots.
    const auto slots = inventory->InventorySlots();
    for (const auto& slot : slots) inventory->Discard(slot);
}

}  // namespace tarnwell::level
