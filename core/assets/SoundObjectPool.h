#pragma once
// Sound objects that have played, kept for the next sound of the same clip: footsteps and shots
// ask for the same few sounds many times a second, and a parked object costs no allocation to
// play again. An object is parked where it would have been removed, and is served only in the
// scene it belongs to; objects of a closed scene are simply gone.

#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class World;
}

namespace tarnwell::core {

class SoundClip;

class SoundObjectPool : public std::enable_shared_from_this<SoundObjectPool> {
public:
    /// A sound object of `clip` at `position`, waiting for Play: a parked one of the active
    /// scene when there is one, else a new one (see MakeSoundObject). It comes back here once
    /// it has played.
    SoundClip& Take(engine::World& world, std::shared_ptr<const engine::AudioClip> clip,
                    const glm::vec3& position);
    /// Called by the sound object itself when its time is up.
    void Park(SoundClip& sound);

    [[nodiscard]] size_t ParkedCount() const;

private:
    std::vector<engine::Handle<SoundClip>> parked_;
};

}  // namespace tarnwell::core
