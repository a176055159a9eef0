// The audio lookups. The addressed one runs each load as a task of the frame loop that delivers
// one frame later, like the asset store's own loads; its requests outlive the repository safely
// because the task holds only the store, the world, the shared clip cache and sound pool, and the
// request.

#include "core/assets/AudioRepositories.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/World.h"

#include "engine/audio/WavReader.h"
#include "engine/log/Log.h"

#include <stdexcept>

namespace tarnwell::core {
namespace {

// The lengths of this prefix and of kExtension also cut a clip's name out of its path, so the
// slash and the dot must stay part of them.
constexpr std::string_view kFolder = "AudioClips/";
constexpr std::string_view kExtension = ".wav";
// Music: streamed from its compressed file while it plays.
constexpr std::string_view kStreamedExtension = ".ogg";

void LogMissing(std::string_view name) {
    engine::Log::Error("Could not find audio clip: {0}", name);
}

// The cache, name and request are taken by value because the coroutine goes on after its caller
// has returned; the store is a reference and must outlive the task. Copies of a request share one
// state, so completing this copy completes the caller's.
engine::Task LoadClipTask(const engine::AssetStore& assets, std::shared_ptr<AudioClipCache> cache,
                          std::string name, AssetRequest<std::shared_ptr<const engine::AudioClip>> request) {
    // Even a cached clip waits a frame, so a caller holds its request before it is done. There is
    // no further suspension below: when two tasks want the same new clip, the second to resume
    // finds it in the cache.
    co_await engine::NextFrame();
    // A clip is read and decoded once: footsteps and shots ask for the same few clips many
    // times a second.
    if (const auto cached = cache->find(name); cached != cache->end()) {
        request.Complete(cached->second);
        co_return;
    }
    // Every way out of here has to complete or fail the request, since a task waiting on it
    // resumes only once it is done.
    try {
        auto clip = LoadAudioClip(assets, name);
        if (clip) {
            std::shared_ptr<const engine::AudioClip> loaded = std::move(clip).Value();
            // The cache gets a copy of the pointer first and the request takes the original
            // afterwards; in the other order a null clip would be cached.
            cache->emplace(std::move(name), loaded);
            request.Complete(std::move(loaded));
        } else if (clip.Error().code == engine::ErrorCode::NotFound) {
            // A missing clip counts as a finished load with a null value, not as a failure. It is
            // not cached, so asking again looks for the file again and logs again.
            LogMissing(name);
            request.Complete(nullptr);
        } else {
            // Other errors reach the requester as an exception, thrown when it reads Result().
            request.Fail(std::make_exception_ptr(std::runtime_error(clip.Error().message)));
        }
    } catch (...) {
        request.Fail(std::current_exception());
    }
}

engine::Task SoundObjectTask(engine::World& world, std::shared_ptr<SoundObjectPool> pool,
                             AssetRequest<std::shared_ptr<const engine::AudioClip>> clip, glm::vec3 position,
                             AssetRequest<engine::Handle<SoundClip>> request) {
    // A failed load also ends this wait; the failure shows up in Result() below, and the catch
    // passes it on to the sound's own request.
    co_await clip.Wait();
    try {
        std::shared_ptr<const engine::AudioClip> found = clip.Result();
        // The object is taken only now, so it belongs to the scene that is active when the clip
        // arrives, not when it was asked for. A missing clip gives an empty handle.
        request.Complete(found != nullptr
                             ? engine::Handle<SoundClip>(&pool->Take(world, std::move(found), position))
                             : engine::Handle<SoundClip>());
    } catch (...) {
        request.Fail(std::current_exception());
    }
}

}  // namespace

engine::Result<std::shared_ptr<const engine::AudioClip>> LoadAudioClip(const engine::AssetStore& assets,
                                                                       std::string_view name) {
    const std::string path = std::string(kFolder) + std::string(name) + std::string(kExtension);
    const engine::Result<std::string> bytes = assets.LoadText(path);
    // Only a missing WAV leads to the Ogg file. A WAV that exists but cannot be read is reported
    // as an error, even if an Ogg of the same name is there.
    if (!bytes && bytes.Error().code == engine::ErrorCode::NotFound) {
        const std::string streamed =
            std::string(kFolder) + std::string(name) + std::string(kStreamedExtension);
        engine::Result<std::string> encoded = assets.LoadText(streamed);
        if (encoded) {
            auto clip = engine::AudioClip::Streamed(
                std::string(name), std::make_shared<const std::string>(std::move(encoded).Value()));
            if (!clip)
                return engine::Error{clip.Error().code, streamed + ": " + clip.Error().message};
            return std::make_shared<const engine::AudioClip>(std::move(clip).Value());
        }
        // When the Ogg is missing too, control falls through and the error returned names the WAV
        // path.
        if (encoded.Error().code != engine::ErrorCode::NotFound)
            return engine::Error{encoded.Error().code, streamed + ": " + encoded.Error().message};
    }
    if (!bytes)
        return engine::Error{bytes.Error().code, path + ": " + bytes.Error().message};
    engine::Result<engine::AudioClip> clip = engine::ReadWav(bytes.Value(), std::string(name));
    if (!clip)
        return engine::Error{clip.Error().code, path + ": " + clip.Error().message};
    return std::make_shared<const engine::AudioClip>(std::move(clip).Value());
}

// ----- synchronous -----

AudioClipRepository::AudioClipRepository(engine::AssetStore& assets, engine::World& world) : world_(world) {
    // Only the short sounds: music is asked for by key, through the addressed lookup.
    for (const std::string& path : assets.ListRaw(kFolder)) {
        if (!path.ends_with(kExtension))
            continue;
        // For "AudioClips/Coin.wav", 19 characters with a prefix of 11 and an extension of 4, this
        // takes 4 characters from position 11: "Coin". LoadAudioClip builds the same path again
        // from that name.
        const std::string name =
            path.substr(kFolder.size(), path.size() - kFolder.size() - kExtension.size());
        if (auto clip = LoadAudioClip(assets, name))
            clips_.push_back(std::move(clip).Value());
        else
            engine::Log::Error("{0}", clip.Error().message);
    }
}

// A linear search that compares the exact name, case included; a miss is logged on each call.
std::shared_ptr<const engine::AudioClip> AudioClipRepository::GetAudioClip(std::string_view name) const {
    for (const auto& clip : clips_) {
        if (clip->Name() == name)
            return clip;
    }
    LogMissing(name);
    return nullptr;
}

// These objects are given no pool, so after playback they are destroyed instead of parked.
SoundClip* AudioClipRepository::GetSoundClip(std::string_view name, const glm::vec3& position) {
    std::shared_ptr<const engine::AudioClip> clip = GetAudioClip(name);
    return clip != nullptr ? &MakeSoundObject(world_, std::move(clip), position) : nullptr;
}

// The zero position stands for a sound without a place, heard everywhere.
SoundClip* AudioClipRepository::GetSoundClip(std::string_view name) {
    return GetSoundClip(name, glm::vec3(0.0f));
}

// ----- addressed -----

AddressedAudioClipRepository::AddressedAudioClipRepository(engine::AssetStore& assets, engine::World& world)
    : assets_(assets),
      world_(world),
      cache_(std::make_shared<AudioClipCache>()),
      sounds_(std::make_shared<SoundObjectPool>()) {}

AssetRequest<std::shared_ptr<const engine::AudioClip>> AddressedAudioClipRepository::GetAudioClip(
    std::string name) {
    AssetRequest<std::shared_ptr<const engine::AudioClip>> request;
    world_.Tasks().Start(LoadClipTask(assets_, cache_, std::move(name), request));
    return request;
}

AssetRequest<engine::Handle<SoundClip>> AddressedAudioClipRepository::GetSoundClip(
    std::string name, const glm::vec3& position) {
    AssetRequest<engine::Handle<SoundClip>> request;
    if (name.empty()) {
        request.Complete({});
        return request;
    }
    // This inner request links the two tasks: the first fills it with the clip, the second waits
    // for it and then fills the caller's request with the sound object.
    AssetRequest<std::shared_ptr<const engine::AudioClip>> loading;
    world_.Tasks().Start(LoadClipTask(assets_, cache_, name, loading));
    world_.Tasks().Start(SoundObjectTask(world_, sounds_, loading, position, request));
    return request;
}

AssetRequest<engine::Handle<SoundClip>> AddressedAudioClipRepository::GetSoundClip(std::string name) {
    return GetSoundClip(std::move(name), glm::vec3(0.0f));
}

// Finds only clips that an earlier request has finished loading, as LoadClipTask is what fills the
// cache.
SoundClip* AddressedAudioClipRepository::LoadedSoundClip(std::string_view name, const glm::vec3& position) {
    const auto cached = cache_->find(name);
    if (cached == cache_->end())
        return nullptr;
    return &sounds_->Take(world_, cached->second, position);
}

}  // namespace tarnwell::core
