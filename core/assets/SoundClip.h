#pragma once
// A one-shot sound object: plays its audio source and removes its object a clip length after a
// non-looping playback has ended (or hands it back to the pool it came from). A sound that was
// never played stays until its maker stops it.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class World;
}

namespace tarnwell::core {

class SoundObjectPool;

class SoundClip final : public engine::Component {
public:
    [[nodiscard]] bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    /// Plays at `pitch`; exactly 1 means the frame clock's current time scale.
    void Play(float pitch);
    /// Stops and destroys the object at once.
    void Stop();

    void Update() override;

    /// Parked in `pool` instead of removed, when the pool is still there.
    void ReturnTo(std::weak_ptr<SoundObjectPool> pool) { pool_ = std::move(pool); }
    /// Back from the pool: active at `position`, placed as a new sound there would be, unplayed.
    void Reuse(const glm::vec3& position);

private:
    void Remove(float delay);

    engine::Handle<engine::AudioSource> source_;
    std::weak_ptr<SoundObjectPool> pool_;
    bool played_ = false;
    bool loop_ = false;
    bool removalRequested_ = false;
};

/// A new object "SoundClip:<clip name>" at `position` with a source that waits for Play: heard
/// everywhere at (0, 0, 0), else placed with maximum distance 10, linear roll-off, no Doppler.
SoundClip& MakeSoundObject(engine::World& world, std::shared_ptr<const engine::AudioClip> clip,
                           const glm::vec3& position);

}  // namespace tarnwell::core
