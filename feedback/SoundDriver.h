#pragma once
// The one service that answers game events with sound and runs the music. It holds no sounds of
// its own: each event names a clip through the configuration of an object in its payload (or a
// fixed name), the addressed clip lookup loads it on a later frame, and the sound joins the play
// queue, which Tick drains. Music objects are kept by clip name; lasting ones survive scene
// loads through DontDestroy.
//
// Every listener reads its payload and configuration during the dispatch and asks for the sound
// there. A clip already read joins the queue at once, from the lookup's pool of played sound
// objects, so the sounds of a fight cost no allocation; any other loads in a detached task, so
// sounds enter the queue in the order their loads complete. A configuration is always asked whether it holds
// a key before the key is read: a template without a sound is silent, not an error. A failure inside one
// listener's task ends that task only.

#include "core/assets/AudioLookups.h"
#include "core/config/IPrefabConfiguration.h"
#include "core/contracts/feedback/ISoundDriver.h"
#include "core/events/IEventManager.h"
#include "core/scene/ISceneManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/time/Task.h"

#include <glm/vec3.hpp>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class AudioSource;
class GameObject;
class World;
}  // namespace engine

namespace tarnwell::feedback {

class SoundDriver final : public core::ISoundDriver, public engine::ITickable, public engine::IInitializable {
public:
    using Inject = engine::Deps<core::IEventManager, core::IAddressedAudioClipRepository, core::ISceneManager,
                                engine::Borrowed<engine::World>>;

    /// Music plays at this volume, under the sounds.
    static constexpr float kMusicVolume = 0.2f;
    /// A sound repeated within this many seconds of game time plays at another pitch.
    static constexpr float kRepeatWindow = 1.0f;

    SoundDriver(std::shared_ptr<core::IEventManager> eventManager,
                std::shared_ptr<core::IAddressedAudioClipRepository> audioClipRepository,
                std::shared_ptr<core::ISceneManager> sceneManager, engine::World& world);
    ~SoundDriver() override;
    SoundDriver(const SoundDriver&) = delete;
    SoundDriver& operator=(const SoundDriver&) = delete;

    /// Subscribes the listeners, once; they stay for the life of the driver.
    void Initialize() override;
    /// Plays the queued sounds (a name repeated within the window at a pitch from 0.8 to 1), then
    /// applies the queued pause and resume requests to every music source.
    void Tick() override;

    void PlayAudioClip(const std::string& clipName, bool isTransient) override;
    void StopAudioClip(const std::string& clipName) override;
    void PushClip(engine::Handle<core::SoundClip> clip) override;
    void PlayClip(engine::Handle<core::SoundClip> clip) override;

    /// The window test of Tick: true when the sound's name already played in the current window;
    /// a test one window length after the window began opens a new one.
    bool RecentlyPlayed(core::SoundClip& item);

    /// The music object of a name while it plays, else null (tests, tools).
    [[nodiscard]] engine::GameObject* MusicObject(const std::string& clipName) const;
    /// The level music last chosen; empty before the first level with music.
    [[nodiscard]] const std::string& PlayingClip() const { return playingClip_; }
    /// Sounds waiting for the next tick.
    [[nodiscard]] std::size_t QueuedCount() const { return clips_.size(); }

    // The listeners, in the order Initialize subscribes them.
    void OnObjectHit(const core::EventPayloadPtr& payload);
    void OnProjectileImpact(const core::EventPayloadPtr& payload);
    void OnWeaponFired(const core::EventPayloadPtr& payload);
    void OnMeleeGesture(const core::EventPayloadPtr& payload);
    void OnBigMeleeGesture(const core::EventPayloadPtr& payload);
    void OnObjectDestroyed(const core::EventPayloadPtr& payload);
    void OnUnitActorDeath(const core::EventPayloadPtr& payload);
    void OnUnitActorGestured(const core::EventPayloadPtr& payload);
    void OnUiButtonCLicked(const core::EventPayloadPtr& payload);
    void OnLockedUiButtonClicked(const core::EventPayloadPtr& payload);
    void OnAddedInventoryItem(const core::EventPayloadPtr& payload);
    void OnItemWielded(const core::EventPayloadPtr& payload);
    void OnOperationFailed(const core::EventPayloadPtr& payload);
    void OnUnitActorFootDown(const core::EventPayloadPtr& payload);
    void OnItemCollected(const core::EventPayloadPtr& payload);
    void OnWeaponReloading(const core::EventPayloadPtr& payload);
    void OnLevelLoaded(const core::EventPayloadPtr& payload);
    void OnLevelComplete(const core::EventPayloadPtr& payload);
    void OnLevelFailed(const core::EventPayloadPtr& payload);
    void OnInGameUIChange(const core::EventPayloadPtr& payload);
    void OnClosedAudioContent(const core::EventPayloadPtr& payload);
    void OnDisplayAudioContent(const core::EventPayloadPtr& payload);

private:
    enum class Delivery { Queue, PlayNow };
    using MusicAction = std::function<void(engine::AudioSource&)>;

    /// Asks for the record under `key` of `config` and queues the sound its pick names, at the
    /// object's position; nothing when the key, the record or the name is missing.
    /// `pick` answers a view of the name that lives as long as the configuration.
    template <class T, class Pick>
    void QueueClipFor(const engine::GameObject* object, const core::IPrefabConfiguration* config,
                      core::Config key, Pick pick);
    /// The sound of an added or wielded item, named by the text under `key`; none in "MainMenu".
    void QueueItemSound(const core::EventPayloadPtr& payload, core::Config key);
    /// The text under `key`, or empty when the configuration or the key is missing.
    static std::string_view TextOf(const core::IPrefabConfiguration* config, core::Config key);
    /// Delivers a sound of a clip already read at once; else starts the detached load of it (and
    /// of its fall-back when it cannot be had).
    void RequestSound(std::string_view name, glm::vec3 position, Delivery delivery,
                      std::string_view fallback = {});
    void Deliver(engine::Handle<core::SoundClip> sound, Delivery delivery);
    engine::Task LoadSound(std::string name, glm::vec3 position, Delivery delivery, std::string fallback);
    engine::Task LoadMusic(std::string clipName, bool isTransient);
    void PlayStinger(const std::string& clipName);
    /// Whether the name has a living music object; an entry whose object has ended is dropped.
    bool MusicRegistered(const std::string& clipName);

    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IAddressedAudioClipRepository> audioClipRepository_;
    std::shared_ptr<core::ISceneManager> sceneManager_;
    engine::World& world_;
    // Drained whole by every tick; a vector keeps its room from tick to tick.
    std::vector<engine::Handle<core::SoundClip>> clips_;
    std::map<std::string, engine::Handle<engine::GameObject>> clipsPlaying_;
    // The names played in the current window are the first recentCount_; the slots after them
    // keep their buffers for the next window.
    std::vector<std::string> recentlyPlayedClips_;
    std::size_t recentCount_ = 0;
    double lastCheckedTime_;
    std::string playingClip_;
    std::deque<MusicAction> clipsPlayingActionQueue_;
    std::mt19937 random_;
    // The driver's tasks end with it.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace tarnwell::feedback
