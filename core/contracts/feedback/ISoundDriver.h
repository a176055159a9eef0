#pragma once
// The game's sound service: music by clip name, and one-shot sounds queued for the next frame.
// Frame thread only.

#include "core/assets/SoundClip.h"
#include "engine/scene/Handle.h"

#include <string>

namespace tarnwell::core {

class ISoundDriver {
public:
    virtual ~ISoundDriver() = default;

    /// Starts the clip as looping music unless music of that name already plays; returns at
    /// once, the clip loads afterwards. Transient music ends with the active scene, any other
    /// lasts across scene loads. A clip that cannot be found plays nothing and may be asked for
    /// again.
    virtual void PlayAudioClip(const std::string& clipName, bool isTransient) = 0;
    /// Ends the named music; a name that does not play changes nothing.
    virtual void StopAudioClip(const std::string& clipName) = 0;
    /// Queues the sound for the next tick; none is ignored.
    virtual void PushClip(engine::Handle<SoundClip> clip) = 0;
    /// Plays the sound now at the time scale, past the queue and the repeat rule.
    virtual void PlayClip(engine::Handle<SoundClip> clip) = 0;
};

}  // namespace tarnwell::core
