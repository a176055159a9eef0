/*
 * Plays the game's sounds and music in answer to events. Most handlers find a clip name in the
 * settings their payload carries and pass it to RequestSound, which delivers a loaded clip at once
 * or starts a task to load it. Queued clips wait in clips_ until Tick starts them; stingers and
 * in-game interface changes skip that queue. Music takes its own path: PlayAudioClip loads it,
 * clipsPlaying_ holds its object by name, and pause requests are applied to it in Tick.
 */
#include "feedback/SoundDriver.h"

#include "core/contracts/actors/IDamageable.h"
#include "core/contracts/ui/IUiElement.h"
#include "core/events/payloads/CollisionEventPayload.h"
#include "core/events/payloads/GameObjectEventPayload.h"
#include "core/events/payloads/InventoryItemEventPayload.h"
#include "core/events/payloads/UiElementEventPayload.h"
#include "core/events/payloads/UnitActorEventPayload.h"
#include "core/settings/AnimationGestureSettings.h"
#include "core/settings/CollectableSettings.h"
#include "core/settings/DamagableSettings.h"
#include "core/settings/MovementSettings.h"
#include "core/settings/ProjectileSettings.h"
#include "core/settings/UIElementOverrideSettings.h"
#include "core/settings/WeaponSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "feedback/DontDestroy.h"

#include <algorithm>

namespace tarnwell::feedback {
namespace {

using core::Config;
using core::EventType;

// This clip is both the plain click sound and the fallback for named interface clips that fail to
// load.
constexpr const char* kDefaultUiClip = "DefaultUIInteractionClip.AudioClip";
constexpr const char* kLockClip = "LockClip.AudioClip";
constexpr const char* kOperationFailedClip = "OperationFailedClip.AudioClip";
constexpr const char* kUiUpdateClip = "UIUpdate.AudioClip";
constexpr const char* kWinClip = "Win.AudioClip";
constexpr const char* kLoseClip = "Lose.AudioClip";
constexpr const char* kMainMenuScene = "MainMenu";
// Footsteps look up this key alone in the terrain table.
constexpr const char* kDefaultTerrain = "Default";

// Where a sound of this object is asked for: the object's place now; none (not placed) without one.
glm::vec3 PositionOf(const engine::GameObject* object) {
    // The zero vector is also what interface sounds and stingers pass as their position.
    return object != nullptr ? object->GetTransform().Position() : glm::vec3(0.0f);
}

// Gives null for a null payload or one of another type, so a handler can ignore an unexpected
// payload with one test.
template <class P>
const P* As(const core::EventPayloadPtr& payload) {
    return dynamic_cast<const P*>(payload.get());
}

}  // namespace

// Nothing is subscribed until Initialize runs. The generator is seeded from the system's random
// device and serves both the pitch of repeats and the choice of level music.
SoundDriver::SoundDriver(std::shared_ptr<core::IEventManager> eventManager,
                         std::shared_ptr<core::IAddressedAudioClipRepository> audioClipRepository,
                         std::shared_ptr<core::ISceneManager> sceneManager, engine::World& world)
    : eventManager_(std::move(eventManager)),
      audioClipRepository_(std::move(audioClipRepository)),
      sceneManager_(std::move(sceneManager)),
      world_(world),
      lastCheckedTime_(world.GetClock().Time()),
      random_(std::random_device{}()) {}

SoundDriver::~SoundDriver() = default;

void SoundDriver::Initialize() {
    using core::EventListener;
    core::IEventManager& bus = *eventManager_;
    bus.StartListening(EventType::ObjectHit, EventListener::Of<&SoundDriver::OnObjectHit>(*this));
    bus.StartListening(EventType::ProjectileImpact,
                       EventListener::Of<&SoundDriver::OnProjectileImpact>(*this));
    bus.StartListening(EventType::WeaponFired, EventListener::Of<&SoundDriver::OnWeaponFired>(*this));
    bus.StartListening(EventType::MeleeGesture, EventListener::Of<&SoundDriver::OnMeleeGesture>(*this));
    bus.StartListening(EventType::BigMeleeGesture, EventListener::Of<&SoundDriver::OnBigMeleeGesture>(*this));
    bus.StartListening(EventType::ObjectDestroyed, EventListener::Of<&SoundDriver::OnObjectDestroyed>(*this));
    bus.StartListening(EventType::UnitActorDeath, EventListener::Of<&SoundDriver::OnUnitActorDeath>(*this));
    bus.StartListening(EventType::UnitActorGestured,
                       EventListener::Of<&SoundDriver::OnUnitActorGestured>(*this));
    bus.StartListening(EventType::UiButtonClicked, EventListener::Of<&SoundDriver::OnUiButtonCLicked>(*this));
    bus.StartListening(EventType::UiButtonClickAttempted,
                       EventListener::Of<&SoundDriver::OnLockedUiButtonClicked>(*this));
    bus.StartListening(EventType::OnAddedInventoryItem,
                       EventListener::Of<&SoundDriver::OnAddedInventoryItem>(*this));
    bus.StartListening(EventType::InventoryItemWielded,
                       EventListener::Of<&SoundDriver::OnItemWielded>(*this));
    bus.StartListening(EventType::OperationFailed, EventListener::Of<&SoundDriver::OnOperationFailed>(*this));
    // Both feet share one handler, so left and right steps sound the same.
    bus.StartListening(EventType::OnLeftFootDown,
                       EventListener::Of<&SoundDriver::OnUnitActorFootDown>(*this));
    bus.StartListening(EventType::OnRightFootDown,
                       EventListener::Of<&SoundDriver::OnUnitActorFootDown>(*this));
    bus.StartListening(EventType::ItemCollected, EventListener::Of<&SoundDriver::OnItemCollected>(*this));
    bus.StartListening(EventType::WeaponReloading, EventListener::Of<&SoundDriver::OnWeaponReloading>(*this));
    bus.StartListening(EventType::LevelLoaded, EventListener::Of<&SoundDriver::OnLevelLoaded>(*this));
    bus.StartListening(EventType::LevelComplete, EventListener::Of<&SoundDriver::OnLevelComplete>(*this));
    bus.StartListening(EventType::LevelFailed, EventListener::Of<&SoundDriver::OnLevelFailed>(*this));
    // The player's death ends the music and plays the losing stinger just as a failed level does.
    bus.StartListening(EventType::PlayerDeath, EventListener::Of<&SoundDriver::OnLevelFailed>(*this));
    bus.StartListening(EventType::InGameUIChange, EventListener::Of<&SoundDriver::OnInGameUIChange>(*this));
    bus.StartListening(EventType::ClosedAudioContent,
                       EventListener::Of<&SoundDriver::OnClosedAudioContent>(*this));
    bus.StartListening(EventType::DisplayedAudioContent,
                       EventListener::Of<&SoundDriver::OnDisplayAudioContent>(*this));
}

// ----- the play queue -----

void SoundDriver::Tick() {
    // Every queued sound starts now: none is dropped, a repeat only changes its pitch.
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        // The handle is copied and the loop runs by index, so the walk stays valid even if playing
        // a sound adds to clips_. A sound whose object has gone since it was queued is skipped.
        const engine::Handle<core::SoundClip> sound = clips_[i];
        if (!sound)
            continue;
        if (RecentlyPlayed(*sound)) {
            // If three sounds of one name are queued in a frame, the first normally plays at pitch
            // 1 and the other two each draw their own pitch from 0.8 up to 1, so they do not blend
            // into one louder copy.
            std::uniform_real_distribution<float> pitch(0.8f, 1.0f);
            sound->Play(pitch(random_));
        } else {
            sound->Play(1.0f);
        }
    }
    clips_.clear();
    while (!clipsPlayingActionQueue_.empty()) {
        // The action is moved out and removed before it runs, so the queue no longer refers to it.
        // Actions run in the order they were asked for: a pause followed by an unpause in the same
        // frame leaves the music playing.
        const MusicAction action = std::move(clipsPlayingActionQueue_.front());
        clipsPlayingActionQueue_.pop_front();
        // Each action reaches all registered music whose object is still alive, not just the
        // level's current track.
        for (const auto& [name, music] : clipsPlaying_) {
            if (!music)
                continue;
            if (auto* source = music->GetComponent<engine::AudioSource>())
                action(*source);
        }
    }
}

// Tells whether a sound of this name was already started in the current window, and records the
// name if not. The window does not slide: it opens at the first check made kRepeatWindow or more
// after the last opening. A name heard just before that moment therefore counts as new just after
// it. Sounds are told apart by the names of their objects.
bool SoundDriver::RecentlyPlayed(core::SoundClip& item) {
    const double now = world_.GetClock().Time();
    if (now - lastCheckedTime_ >= kRepeatWindow) {
        lastCheckedTime_ = now;
        recentCount_ = 0;
    }
    const std::string& name = item.Owner().Name();
    // Only the first recentCount_ entries are valid; the rest are left from earlier windows. With
    // "shot", "step" and "hit" stored and a count of 1, only "shot" has been heard, and a new
    // "door" overwrites "step" and makes the count 2.
    const auto heard = recentlyPlayedClips_.begin() + static_cast<std::ptrdiff_t>(recentCount_);
    if (std::find(recentlyPlayedClips_.begin(), heard, name) != heard)
        return true;
    // Overwriting an old entry lets its string reuse the memory it has. The vector grows only when
    // all entries are in use, so recentCount_ never exceeds its size.
    if (recentCount_ == recentlyPlayedClips_.size())
        recentlyPlayedClips_.push_back(name);
    else
        recentlyPlayedClips_[recentCount_] = name;
    ++recentCount_;
    return false;
}

// Empty handles are dropped here, so a failed load adds nothing to the queue.
void SoundDriver::PushClip(engine::Handle<core::SoundClip> clip) {
    if (clip)
        clips_.push_back(std::move(clip));
}

// Plays at normal pitch without passing through RecentlyPlayed, so this sound does not make a
// later queued one count as a repeat.
void SoundDriver::PlayClip(engine::Handle<core::SoundClip> clip) {
    if (clip)
        clip->Play(1.0f);
}

// A clip that is already loaded is delivered within this call and never needs the fallback.
// Otherwise the names are copied into strings for the task, because the caller's views may refer
// to text that is gone by the time loading ends.
void SoundDriver::RequestSound(std::string_view name, glm::vec3 position, Delivery delivery,
                               std::string_view fallback) {
    if (core::SoundClip* loaded = audioClipRepository_->LoadedSoundClip(name, position)) {
        Deliver(engine::Handle<core::SoundClip>(loaded), delivery);
        return;
    }
    world_.Tasks().Start(LoadSound(std::string(name), position, delivery, std::string(fallback)), life_);
}

void SoundDriver::Deliver(engine::Handle<core::SoundClip> sound, Delivery delivery) {
    if (delivery == Delivery::PlayNow)
        PlayClip(std::move(sound));
    else
        PushClip(std::move(sound));
}

// The parameters are taken by value so that the coroutine keeps them across its waits; references
// or views could dangle there. The fallback is requested only after the first name has failed, and
// if both fail Deliver receives an empty handle and nothing sounds.
engine::Task SoundDriver::LoadSound(std::string name, glm::vec3 position, Delivery delivery,
                                    std::string fallback) {
    auto request = audioClipRepository_->GetSoundClip(name, position);
    co_await request.Wait();
    engine::Handle<core::SoundClip> sound = request.Result();
    if (!sound && !fallback.empty()) {
        auto second = audioClipRepository_->GetSoundClip(fallback, position);
        co_await second.Wait();
        sound = second.Result();
    }
    // The sound is delivered when loading ends, so a queued one is heard at the next Tick after
    // that, at the position given with the request.
    Deliver(std::move(sound), delivery);
}

// The shared path of the handlers whose clip name sits in a settings record of type T. Each
// missing link, from the configuration to the name itself, means silence and not an error. The
// picker returns a view into the record, so the record must stay alive until RequestSound has used
// or copied the name.
template <class T, class Pick>
void SoundDriver::QueueClipFor(const engine::GameObject* object, const core::IPrefabConfiguration* config,
                               core::Config key, Pick pick) {
    if (config == nullptr || !config->HasConfiguration(key))
        return;
    auto record = config->ReadConfigurationValue<T>(key);
    if (!record || record.Value() == nullptr)
        return;
    const std::string_view name = pick(*record.Value());
    if (name.empty())
        return;
    RequestSound(name, PositionOf(object), Delivery::Queue);
}

// An empty view stands for a missing configuration or key as well as for an empty text, so callers
// test only for empty.
std::string_view SoundDriver::TextOf(const core::IPrefabConfiguration* config, core::Config key) {
    if (config == nullptr || !config->HasConfiguration(key))
        return {};
    auto text = config->ReadConfigurationValue<std::string>(key);
    return text ? std::string_view(*text.Value()) : std::string_view();
}

// ----- the listeners -----

void SoundDriver::OnObjectHit(const core::EventPayloadPtr& payload) {
    const auto* hit = As<core::CollisionEventPayload>(payload);
    if (hit == nullptr)
        return;
    // One hit can queue two sounds: the struck object's damage sound and the weapon's strike
    // sound, each at its own object's position. Either one is left out if its object is gone or
    // its settings name no clip.
    if (const engine::GameObject* struck = hit->ObjectHit.Get()) {
        QueueClipFor<core::DamagableSettings>(
            struck, hit->ObjectHitConfig, Config::DamagableSettings,
            [](const auto& s) { return std::string_view(s.TakeDamageAudio); });
    }
    if (const engine::GameObject* hitting = hit->ObjectHitting.Get()) {
        QueueClipFor<core::WeaponSettings>(hitting, hit->ObjectHittingConfig, Config::WeaponSettings,
                                           [](const auto& s) { return std::string_view(s.StrikeSound); });
    }
}

void SoundDriver::OnProjectileImpact(const core::EventPayloadPtr& payload) {
    const auto* impact = As<core::CollisionEventPayload>(payload);
    // Both objects must still exist: the target decides whether to sound at all, and the
    // projectile gives the position and the settings.
    if (impact == nullptr || !impact->ObjectHit || !impact->ObjectHitting)
        return;
    // A damageable target sounds its own hit through ObjectHit.
    if (impact->ObjectHit->GetComponent<core::IDamageable>() != nullptr)
        return;
    QueueClipFor<core::ProjectileSettings>(impact->ObjectHitting.Get(), impact->ObjectHittingConfig,
                                           Config::ProjectileSettings,
                                           [](const auto& s) { return std::string_view(s.StrikeSound); });
}

void SoundDriver::OnWeaponFired(const core::EventPayloadPtr& payload) {
    if (const auto* fired = As<core::GameObjectEventPayload>(payload)) {
        QueueClipFor<core::WeaponSettings>(fired->GameObject.Get(), fired->Config, Config::WeaponSettings,
                                           [](const auto& s) { return std::string_view(s.FireSound); });
    }
}

void SoundDriver::OnMeleeGesture(const core::EventPayloadPtr& payload) {
    if (const auto* gesture = As<core::GameObjectEventPayload>(payload)) {
        QueueClipFor<core::WeaponSettings>(gesture->GameObject.Get(), gesture->Config, Config::WeaponSettings,
                                           [](const auto& s) { return std::string_view(s.MeleeSound); });
    }
}

void SoundDriver::OnBigMeleeGesture(const core::EventPayloadPtr& payload) {
    if (const auto* gesture = As<core::GameObjectEventPayload>(payload)) {
        QueueClipFor<core::WeaponSettings>(gesture->GameObject.Get(), gesture->Config, Config::WeaponSettings,
                                           [](const auto& s) { return std::string_view(s.BigGestureSound); });
    }
}

void SoundDriver::OnObjectDestroyed(const core::EventPayloadPtr& payload) {
    if (const auto* ended = As<core::GameObjectEventPayload>(payload)) {
        QueueClipFor<core::DamagableSettings>(
            ended->GameObject.Get(), ended->Config, Config::DamagableSettings,
            [](const auto& s) { return std::string_view(s.DestroyedAudio); });
    }
}

void SoundDriver::OnUnitActorDeath(const core::EventPayloadPtr& payload) {
    // An actor's death uses the same DestroyedAudio setting as any destroyed object, so its
    // payload must also be a GameObjectEventPayload to be heard.
    OnObjectDestroyed(payload);
}

void SoundDriver::OnUnitActorGestured(const core::EventPayloadPtr& payload) {
    const auto* gestured = As<core::UnitActorEventPayload>(payload);
    if (gestured == nullptr || gestured->AnimationSetting == nullptr)
        return;
    // Only characters with gestures sound one; the sound is the gesture's own.
    const std::string_view sound = gestured->AnimationSetting->SoundEffect;
    // The settings record is only a gate here. The picker ignores it and returns the name captured
    // from the gesture, which is used before this call returns.
    QueueClipFor<core::AnimationGestureSettings>(gestured->UnitActor.Get(), gestured->Config,
                                                 Config::AnimationGestureSettings,
                                                 [sound](const auto&) { return sound; });
}

void SoundDriver::OnUiButtonCLicked(const core::EventPayloadPtr& payload) {
    const auto* click = As<core::UiElementEventPayload>(payload);
    // A click without an element still sounds; only an element that disables its sound is silent.
    if (click == nullptr || (click->UiElement != nullptr && click->UiElement->SoundDisabled()))
        return;
    std::string_view name;
    const core::IPrefabConfiguration* config = click->ElementConfig;
    if (config != nullptr && config->HasConfiguration(Config::UIElementOverrideConfig)) {
        auto overrides =
            config->ReadConfigurationValue<core::UIElementOverrideSettings>(Config::UIElementOverrideConfig);
        if (overrides && overrides.Value() != nullptr) {
            const auto& sounds = overrides.Value()->DisplayTextSoundOverrides;
            // The override is found by the element's name. If there is no entry, or the entry is
            // empty, the name stays empty and the default clip is used.
            if (auto found = sounds.find(click->UiElementName); found != sounds.end())
                name = found->second;
        }
    }
    // The default clip is requested without a fallback, since the fallback would be the same clip.
    if (name.empty())
        RequestSound(kDefaultUiClip, glm::vec3(0.0f), Delivery::Queue);
    else
        RequestSound(name, glm::vec3(0.0f), Delivery::Queue, kDefaultUiClip);
}

void SoundDriver::OnLockedUiButtonClicked(const core::EventPayloadPtr& /*payload*/) {
    RequestSound(kLockClip, glm::vec3(0.0f), Delivery::Queue, kDefaultUiClip);
}

void SoundDriver::OnAddedInventoryItem(const core::EventPayloadPtr& payload) {
    QueueItemSound(payload, Config::AudioName);
}

void SoundDriver::OnItemWielded(const core::EventPayloadPtr& payload) {
    QueueItemSound(payload, Config::WieldAudioClipName);
}

void SoundDriver::QueueItemSound(const core::EventPayloadPtr& payload, core::Config key) {
    const auto* event = As<core::InventoryItemEventPayload>(payload);
    // Without a scene context the menu cannot be recognised, so the sound is allowed.
    const auto& context = sceneManager_->SceneContext();
    // The menu's model is dressed with items without a sound.
    if (event == nullptr || (context != nullptr && context->CurrentScene() == kMainMenuScene))
        return;
    // An item must have a prefab name and a configuration to sound, whichever of the two keys the
    // caller asks for.
    if (event->Item == nullptr || event->Item->PrefabName().empty() || event->ItemConfig == nullptr)
        return;
    const std::string_view name = TextOf(event->ItemConfig, key);
    if (!name.empty())
        RequestSound(name, PositionOf(event->InventoryOwner.Get()), Delivery::Queue);
}

void SoundDriver::OnOperationFailed(const core::EventPayloadPtr& /*payload*/) {
    RequestSound(kOperationFailedClip, glm::vec3(0.0f), Delivery::Queue, kDefaultUiClip);
}

void SoundDriver::OnUnitActorFootDown(const core::EventPayloadPtr& payload) {
    if (const auto* step = As<core::GameObjectEventPayload>(payload)) {
        QueueClipFor<core::MovementSettings>(
            step->GameObject.Get(), step->Config, Config::MovementSettings, [](const auto& s) {
                const auto& sounds = s.FootstepTerrainSoundOverrides;
                // The table is read with find, so a character without an entry for this terrain
                // gets an empty name and walks silently.
                const auto found = sounds.find(kDefaultTerrain);
                return found != sounds.end() ? std::string_view(found->second) : std::string_view();
            });
    }
}

void SoundDriver::OnItemCollected(const core::EventPayloadPtr& payload) {
    if (const auto* collected = As<core::GameObjectEventPayload>(payload)) {
        QueueClipFor<core::CollectableSettings>(
            collected->GameObject.Get(), collected->Config, Config::CollectableSettings,
            [](const auto& s) { return std::string_view(s.CollectSoundEffect); });
    }
}

void SoundDriver::OnWeaponReloading(const core::EventPayloadPtr& payload) {
    if (const auto* reloading = As<core::GameObjectEventPayload>(payload)) {
        QueueClipFor<core::WeaponSettings>(reloading->GameObject.Get(), reloading->Config,
                                           Config::WeaponSettings,
                                           [](const auto& s) { return std::string_view(s.ReloadSound); });
    }
}

// ----- music -----

void SoundDriver::OnLevelLoaded(const core::EventPayloadPtr& /*payload*/) {
    const auto& context = sceneManager_->SceneContext();
    if (context == nullptr || context->CurrentLevel() == nullptr)
        return;
    const std::vector<std::string>& music = context->CurrentLevel()->Music();
    // An empty list must end here, because size() - 1 would wrap round to a huge index. With three
    // tracks the pick below is 0, 1 or 2, both ends included.
    if (music.empty())
        return;
    std::uniform_int_distribution<std::size_t> pick(0, music.size() - 1);
    // The name is kept so that PlayStinger knows which music to stop when the level ends.
    playingClip_ = music[pick(random_)];
    // Level music ends with the level's scene.
    PlayAudioClip(playingClip_, true);
}

void SoundDriver::OnLevelComplete(const core::EventPayloadPtr& /*payload*/) {
    PlayStinger(kWinClip);
}

void SoundDriver::OnLevelFailed(const core::EventPayloadPtr& /*payload*/) {
    PlayStinger(kLoseClip);
}

// The music is stopped before the stinger is requested. Once the level's music has been stopped,
// playingClip_ still holds its name, and StopAudioClip ignores a name that is no longer
// registered.
void SoundDriver::PlayStinger(const std::string& clipName) {
    if (!playingClip_.empty())
        StopAudioClip(playingClip_);
    RequestSound(clipName, glm::vec3(0.0f), Delivery::PlayNow);
}

void SoundDriver::OnInGameUIChange(const core::EventPayloadPtr& /*payload*/) {
    RequestSound(kUiUpdateClip, glm::vec3(0.0f), Delivery::PlayNow);
}

void SoundDriver::OnClosedAudioContent(const core::EventPayloadPtr& /*payload*/) {
    // The request waits for the next Tick, which keeps it in order with the pauses queued by
    // OnDisplayAudioContent.
    clipsPlayingActionQueue_.emplace_back([](engine::AudioSource& source) { source.UnPause(); });
}

void SoundDriver::OnDisplayAudioContent(const core::EventPayloadPtr& /*payload*/) {
    clipsPlayingActionQueue_.emplace_back([](engine::AudioSource& source) { source.Pause(); });
}

// A name is registered only when its clip has loaded, so this test stops a second start of music
// that is already up but not of music still loading. LoadMusic tests again for that case.
void SoundDriver::PlayAudioClip(const std::string& clipName, bool isTransient) {
    if (MusicRegistered(clipName))
        return;
    world_.Tasks().Start(LoadMusic(clipName, isTransient), life_);
}

engine::Task SoundDriver::LoadMusic(std::string clipName, bool isTransient) {
    auto request = audioClipRepository_->GetAudioClip(clipName);
    co_await request.Wait();
    std::shared_ptr<const engine::AudioClip> clip = request.Result();
    // The clip is checked before the object is made, so a failed load leaves no empty object in
    // the scene.
    if (clip == nullptr)
        co_return;  // logged by the lookup; nothing is registered, so a later start tries again
    engine::GameObject& music = world_.CreateGameObject(clipName);
    auto& source = music.AddComponent<engine::AudioSource>();
    // Playing on awake is off so that nothing is heard until the checks below have passed and Play
    // is called at the end.
    source.SetPlayOnAwake(false);
    source.SetSpatialBlend(0.0f);
    source.SetLoop(true);
    source.SetVolume(kMusicVolume);
    source.SetClip(std::move(clip));
    // Another start of the name that loaded first has won: this object stays silent and ends
    // with its scene.
    if (MusicRegistered(clipName))
        co_return;
    // From here on the music can be found by name, so StopAudioClip and the actions run by Tick
    // can reach it.
    clipsPlaying_[clipName] = engine::Handle<engine::GameObject>(&music);
    // Music that is not transient gets a DontDestroy, which may have ended the object at once. In
    // that case the entry is removed and the task leaves before it uses the source again.
    if (!isTransient && music.AddComponent<DontDestroy>().DestroyedItsObject()) {
        clipsPlaying_.erase(clipName);  // a scene's own theme object plays instead
        co_return;
    }
    source.Play();
}

void SoundDriver::StopAudioClip(const std::string& clipName) {
    auto found = clipsPlaying_.find(clipName);
    if (found == clipsPlaying_.end())
        return;
    // The handle is copied first because erasing the entry invalidates the iterator. The entry
    // goes before the object does, so the name can be registered again straight away.
    engine::Handle<engine::GameObject> music = found->second;
    clipsPlaying_.erase(found);
    if (!music)
        return;
    // Silent at once, not at the end of the frame, so a stinger after it is heard alone.
    if (auto* source = music->GetComponent<engine::AudioSource>())
        source->Stop();
    world_.Destroy(*music);
}

// Tells whether live music holds this name. It is more than a query: an entry whose object has
// gone is erased on the way, which lets the same track start again in a later level.
bool SoundDriver::MusicRegistered(const std::string& clipName) {
    auto found = clipsPlaying_.find(clipName);
    if (found == clipsPlaying_.end())
        return false;
    // Transient music ends with its scene: its name is free again.
    if (!found->second) {
        clipsPlaying_.erase(found);
        return false;
    }
    return true;
}

// Unlike MusicRegistered this leaves the map as it is. It gives null both for an unknown name and
// for an entry whose object has ended.
engine::GameObject* SoundDriver::MusicObject(const std::string& clipName) const {
    auto found = clipsPlaying_.find(clipName);
    return found != clipsPlaying_.end() ? found->second.Get() : nullptr;
}

}  // namespace tarnwell::feedback
