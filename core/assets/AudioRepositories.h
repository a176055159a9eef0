#pragma once
// The audio clip lookups over the packaged "AudioClips" folder of WAV files and streamed Ogg
// Vorbis music, each clip named after its file ("Coin.wav" is "Coin"). The addressed one reads a clip by key
// on a later frame.

#include "core/assets/AudioLookups.h"
#include "core/assets/SoundObjectPool.h"
#include "engine/di/Inject.h"
#include "engine/log/Result.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
class World;
}  // namespace engine

namespace tarnwell::core {

class AudioClipRepository final : public IAudioClipRepository {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>, engine::Borrowed<engine::World>>;
    AudioClipRepository(engine::AssetStore& assets, engine::World& world);

    SoundClip* GetSoundClip(std::string_view name, const glm::vec3& position) override;
    SoundClip* GetSoundClip(std::string_view name) override;
    [[nodiscard]] std::shared_ptr<const engine::AudioClip> GetAudioClip(std::string_view name) const override;

private:
    engine::World& world_;
    std::vector<std::shared_ptr<const engine::AudioClip>> clips_;
};

/// Clips already read, by name; shared with the loads still running.
using AudioClipCache = std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>>;

class AddressedAudioClipRepository final : public IAddressedAudioClipRepository {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>, engine::Borrowed<engine::World>>;
    AddressedAudioClipRepository(engine::AssetStore& assets, engine::World& world);

    AssetRequest<engine::Handle<SoundClip>> GetSoundClip(std::string name,
                                                         const glm::vec3& position) override;
    AssetRequest<engine::Handle<SoundClip>> GetSoundClip(std::string name) override;
    AssetRequest<std::shared_ptr<const engine::AudioClip>> GetAudioClip(std::string name) override;
    SoundClip* LoadedSoundClip(std::string_view name, const glm::vec3& position) override;

private:
    engine::AssetStore& assets_;
    engine::World& world_;
    std::shared_ptr<AudioClipCache> cache_;
    std::shared_ptr<SoundObjectPool> sounds_;
};

/// The clip in "AudioClips/<name>.wav", else the streamed one of "AudioClips/<name>.ogg"; NotFound
/// when there is neither, Unreadable when it cannot be opened or is not a readable WAV or Ogg
/// Vorbis file. The message starts with the file's path.
engine::Result<std::shared_ptr<const engine::AudioClip>> LoadAudioClip(const engine::AssetStore& assets,
                                                                       std::string_view name);

}  // namespace tarnwell::core
