/*
 * Reuses sound objects by clip and scene, so that repeated sounds need no new object. Take
 * searches the parked ones before making another, and a made one carries a weak link back, through
 * which it parks itself after playing.
 */
#include "core/assets/SoundObjectPool.h"

#include "core/assets/SoundClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace tarnwell::core {

SoundClip& SoundObjectPool::Take(engine::World& world, std::shared_ptr<const engine::AudioClip> clip,
                                 const glm::vec3& position) {
    const engine::Scene* scene = world.ActiveScene();
    for (auto it = parked_.begin(); it != parked_.end(); ++it) {
        SoundClip* sound = it->Get();
        if (sound == nullptr || &sound->Owner().GetScene() != scene)
            continue;
        const auto* source = sound->Owner().GetComponent<engine::AudioSource>();
        // Clips are compared by pointer, not by name.
        if (source == nullptr || source->Clip() != clip)
            continue;
        // Leaves the list before it is handed out, so a second Take cannot return the same object.
        parked_.erase(it);
        sound->Reuse(position);
        return *sound;
    }
    // The gone ones go now, so the list stays as long as the sounds heard at once.
    std::erase_if(parked_, [](const engine::Handle<SoundClip>& h) { return !h; });
    SoundClip& made = MakeSoundObject(world, std::move(clip), position);
    // The pool must be owned by a shared_ptr; otherwise this link is empty and the sound is
    // destroyed after playing.
    made.ReturnTo(weak_from_this());
    return made;
}

void SoundObjectPool::Park(SoundClip& sound) {
    sound.Owner().SetActive(false);
    parked_.emplace_back(&sound);
}

size_t SoundObjectPool::ParkedCount() const {
    return static_cast<size_t>(std::count_if(parked_.begin(), parked_.end(),
                                             [](const engine::Handle<SoundClip>& h) { return bool(h); }));
}

}  // namespace tarnwell::core
