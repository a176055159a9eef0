#pragma once
// Contracts of the audio clip lookups. A sound object comes back as a SoundClip that waits for
// Play; a missing clip logs "Could not find audio clip: <name>" and gives null.

#include "core/assets/AssetRequest.h"
#include "core/assets/SoundClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Handle.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace tarnwell::core {

/// Clips of the "AudioClips" folder, read once when made; names are exact.
class IAudioClipRepository {
public:
    virtual ~IAudioClipRepository() = default;
    /// Valid for the current call; keep a Handle beyond it.
    virtual SoundClip* GetSoundClip(std::string_view name, const glm::vec3& position) = 0;
    virtual SoundClip* GetSoundClip(std::string_view name) = 0;
    [[nodiscard]] virtual std::shared_ptr<const engine::AudioClip> GetAudioClip(
        std::string_view name) const = 0;
};

/// Clips loaded by address key on a later frame.
class IAddressedAudioClipRepository {
public:
    virtual ~IAddressedAudioClipRepository() = default;
    /// An empty name completes at once with none, loading nothing.
    virtual AssetRequest<engine::Handle<SoundClip>> GetSoundClip(std::string name,
                                                                 const glm::vec3& position) = 0;
    virtual AssetRequest<engine::Handle<SoundClip>> GetSoundClip(std::string name) = 0;
    virtual AssetRequest<std::shared_ptr<const engine::AudioClip>> GetAudioClip(std::string name) = 0;
    /// A sound object of a clip this lookup has already read, now, waiting for Play; null (and
    /// nothing logged or loaded) when the clip has not been read yet: ask GetSoundClip then.
    /// Valid for the current call; keep a Handle beyond it.
    virtual SoundClip* LoadedSoundClip(std::string_view name, const glm::vec3& position) = 0;
};

}  // namespace tarnwell::core
