/*
 * Turns level events into parameters of the camera animator and, after a delay, into result
 * dialogs. Initialise registers one listener per event, and the destructor removes the same set.
 * Each handler goes through SetupCameraAnimation, which looks the animator up anew, except the
 * boss handler, which just logs. Later steps go through DelayedTrigger, which parks a callback on
 * its own game object until the wait is over. Initialise must run before an event can arrive here.
 */
#include "level/GameLevelManager.h"

#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/events/payloads/UnitActorEventPayload.h"
#include "core/prefabs/Layers.h"
#include "core/scene/Async.h"
#include "core/settings/GameSettingsLookup.h"
#include "core/settings/WeaponSettings.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace tarnwell::level {
namespace {

using core::EventListener;
using core::EventType;

}  // namespace

GameLevelManager::GameLevelManager(std::shared_ptr<core::IEventManager> eventManager,
                                   std::shared_ptr<core::IPrefabConfigurationProvider> configurationProvider,
                                   std::shared_ptr<core::IUserInterfaceStyleFacade> uiStyleFacade,
                                   std::shared_ptr<core::ISceneManager> sceneManager, engine::World& world)
    : eventManager_(std::move(eventManager)),
      configurationProvider_(std::move(configurationProvider)),
      uiStyleFacade_(std::move(uiStyleFacade)),
      sceneManager_(std::move(sceneManager)),
      world_(world) {}

// Without a successful Initialise there is nothing to remove. trailerMode_ still holds the value
// used at registration, so the list built here matches the one registered there.
GameLevelManager::~GameLevelManager() {
    if (!listening_)
        return;
    for (const auto& [kind, listener] : Listeners(trailerMode_)) eventManager_->StopListening(kind, listener);
}

// Registration and removal both build their list here, so a new event added in this place is
// covered on both sides. Both must pass the same flag, or the two trailer listeners would be left
// behind.
std::vector<std::pair<EventType, EventListener>> GameLevelManager::Listeners(bool trailerMode) {
    std::vector<std::pair<EventType, EventListener>> listeners{
        {EventType::LevelComplete, EventListener::Of<&GameLevelManager::OnLevelComplete>(*this)},
        {EventType::PlayerDeath, EventListener::Of<&GameLevelManager::OnPlayerDeath>(*this)},
        {EventType::LevelLoaded, EventListener::Of<&GameLevelManager::OnLevelLoaded>(*this)},
        {EventType::PlayerHit, EventListener::Of<&GameLevelManager::OnPlayerHit>(*this)},
        {EventType::InventoryItemWielded,
         EventListener::Of<&GameLevelManager::OnInventoryItemWielded>(*this)},
        {EventType::BossSpawned, EventListener::Of<&GameLevelManager::OnBossSpawned>(*this)},
    };
    if (trailerMode) {
        listeners.emplace_back(EventType::TargetAcquired,
                               EventListener::Of<&GameLevelManager::OnTargetAcquired>(*this));
        listeners.emplace_back(EventType::TargetLost,
                               EventListener::Of<&GameLevelManager::OnTargetLost>(*this));
    }
    return listeners;
}

void GameLevelManager::Initialise() {
    if (listening_)
        return;
    // Missing game settings count as trailer mode off.
    const core::GameSettings* settings = core::FindGameSettings(*configurationProvider_);
    trailerMode_ = settings != nullptr && settings->TrailerMode;
    for (const auto& [kind, listener] : Listeners(trailerMode_))
        eventManager_->StartListening(kind, listener);
    listening_ = true;
}

// The scene context's camera comes first, and the renderer's main camera is used only when there
// is none. A context camera without an animator gives null and does not fall back to the main
// camera.
engine::Animator* GameLevelManager::CameraAnimator() const {
    const auto& context = sceneManager_->SceneContext();
    engine::GameObject* camera = context != nullptr ? context->Camera().Get() : nullptr;
    if (camera == nullptr) {
        const auto* render = world_.FindModule<engine::RenderSystem>();
        engine::Camera* main = render != nullptr ? render->MainCamera() : nullptr;
        camera = main != nullptr ? &main->Owner() : nullptr;
    }
    return camera != nullptr ? camera->GetComponent<engine::Animator>() : nullptr;
}

void GameLevelManager::SetupCameraAnimation(std::string_view name, std::optional<bool> value) {
    engine::Animator* animator = CameraAnimator();
    if (animator == nullptr)
        return;
    // This tests whether a value was passed, not what it is: passing false sets the bool to false,
    // while passing nothing fires the trigger.
    if (value)
        animator->SetBool(name, *value);
    else
        animator->SetTrigger(name);
}

// Each call makes its own host object, so several delays can run side by side.
void GameLevelManager::DelayedTrigger(float delay, std::function<void()> action) {
    auto& host = world_.CreateGameObject("DelayedTrigger").AddComponent<core::Async>();
    host.StartTask(AfterSeconds(delay, std::move(action)));
}

// Both parameters are taken by value because the coroutine outlasts the call that started it; a
// reference would dangle by the time the wait ends.
engine::Task GameLevelManager::AfterSeconds(float delay, std::function<void()> action) {
    co_await engine::WaitSeconds(delay);
    action();
}

void GameLevelManager::OnLevelLoaded(const core::EventPayloadPtr& /*payload*/) {
    SetupCameraAnimation("Intro");
    DelayedTrigger(kMovementDelay, [this] { SetupCameraAnimation("Movement"); });
}

// The hosts belong to the scene, whose scope (and this manager) ends with it: they may use `this`.
void GameLevelManager::OnLevelComplete(const core::EventPayloadPtr& /*payload*/) {
    SetupCameraAnimation("LevelComplete");
    // The dialog payload is fetched when the delay has run out, not when the level completes.
    DelayedTrigger(kVictoryDelay, [this] {
        eventManager_->TriggerEvent(EventType::ShowOverlayDialog, uiStyleFacade_->GetVictoryDialogPayload());
    });
}

void GameLevelManager::OnPlayerDeath(const core::EventPayloadPtr& /*payload*/) {
    SetupCameraAnimation("Death");
    DelayedTrigger(kDefeatDelay, [this] {
        eventManager_->TriggerEvent(EventType::ShowOverlayDialog, uiStyleFacade_->GetDefeatDialogPayload());
    });
}

void GameLevelManager::OnPlayerHit(const core::EventPayloadPtr& /*payload*/) {
    SetupCameraAnimation("TakeDamage");
}

// Together with OnTargetLost this holds one bool: set while a target is held and cleared
// afterwards. Both are registered in trailer mode only.
void GameLevelManager::OnTargetAcquired(const core::EventPayloadPtr& /*payload*/) {
    SetupCameraAnimation("IsThirdPerson", true);
}

void GameLevelManager::OnTargetLost(const core::EventPayloadPtr& /*payload*/) {
    SetupCameraAnimation("IsThirdPerson", false);
}

void GameLevelManager::OnBossSpawned(const core::EventPayloadPtr& payload) {
    const auto* boss = dynamic_cast<const core::UnitActorEventPayload*>(payload.get());
    if (boss == nullptr)
        return;
    // The handle may no longer resolve, in which case an empty name is logged.
    const engine::GameObject* actor = boss->UnitActor.Get();
    engine::Log::Info("GameLevelManager: Boss Spawned: {0}", actor != nullptr ? actor->Name() : "");
}

void GameLevelManager::OnInventoryItemWielded(const core::EventPayloadPtr& payload) {
    // A null payload, another payload type and an owner that is gone all end up as a null owner
    // and are ignored, as are wielders outside the player layer.
    const auto* wielded = dynamic_cast<const core::InventoryItemEventPayload*>(payload.get());
    const engine::GameObject* owner = wielded != nullptr ? wielded->InventoryOwner.Get() : nullptr;
    if (owner == nullptr || owner->Layer() != static_cast<int>(core::Layers::Player))
        return;
    // Empty hands leave close combat. There is no return here, so a configuration carried by the
    // same event is still examined below.
    if (wielded->Item == nullptr) {
        SetupCameraAnimation("CloseCombat", false);
        SetupCameraAnimation("Movement");
    }
    const core::IPrefabConfiguration* config = wielded->ItemConfig;
    // Items without weapon settings leave the camera as it is.
    if (config == nullptr ||
        !config->HoldsConfigurationOf<core::WeaponSettings>(core::Config::WeaponSettings))
        return;
    // A melee weapon only sets the bool, which stays set until a later wield clears it; any other
    // weapon clears it and fires the trigger back to the play view.
    if (config->GetConfigurationValue<core::WeaponSettings>(core::Config::WeaponSettings).IsMelee) {
        SetupCameraAnimation("CloseCombat", true);
    } else {
        SetupCameraAnimation("CloseCombat", false);
        SetupCameraAnimation("Movement");
    }
}

}  // namespace tarnwell::level
