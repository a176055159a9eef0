/*
 * Owns the OpenAL device and context, hands out source and buffer ids, and once a frame passes the
 * listener's pose to the device. The three factories differ in how far they get: a system whose
 * context_ stays null is silent, and its source, buffer and render calls return early. BufferFor
 * caches one device buffer per clip address, and a loopback system also pulls samples from the
 * device at the pace of the world clock.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

namespace engine {
namespace {

ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

}  // namespace

std::unique_ptr<AudioSystem> AudioSystem::OpenDefault() {
    std::unique_ptr<AudioSystem> system(new AudioSystem());
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        Log::Warning("Audio: no sound device, sound is off");
        return system;
    }
    system->device_ = device;
    if (!system->CreateContext(nullptr))
        Log::Warning("Audio: no sound device, sound is off");
    return system;
}

// The loopback entry points belong to an extension, so they are looked up by name at run time.
// Null comes back on failure, unlike OpenDefault, which falls back to a silent system.
std::unique_ptr<AudioSystem> AudioSystem::OpenLoopback(int frequency) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        Log::Error("Audio: the loopback device is not available");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open != nullptr ? open(nullptr) : nullptr;
    if (device == nullptr || render == nullptr) {
        Log::Error("Audio: the loopback device did not open");
        return nullptr;
    }
    std::unique_ptr<AudioSystem> system(new AudioSystem());
    system->device_ = device;
    system->loopback_ = true;
    system->frequency_ = frequency;
    system->renderSamples_ = reinterpret_cast<void*>(render);
    // Key and value pairs ended by a 0. Stereo and short must match rendered_, which holds two
    // 16-bit values per frame, and the rate must match frequency_, from which Render works out its
    // frame counts.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    if (!system->CreateContext(attributes)) {
        Log::Error("Audio: the loopback device did not open");
        return nullptr;
    }
    return system;
}

std::unique_ptr<AudioSystem> AudioSystem::Silent() {
    return std::unique_ptr<AudioSystem>(new AudioSystem());
}

// On failure this closes the device and clears device_, so the destructor, which returns early
// without a context, has nothing left to close. The al calls at the end act on the current
// context, so they must follow alcMakeContextCurrent.
bool AudioSystem::CreateContext(const int* attributes) {
    ALCcontext* context = alcCreateContext(Dev(device_), attributes);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        if (context != nullptr)
            alcDestroyContext(context);
        alcCloseDevice(Dev(device_));
        device_ = nullptr;
        return false;
    }
    context_ = context;
    // Linear roll-off is what the game asks of positional sounds; sources that want another model
    // set their own where the extension allows it.
    alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    perSourceDistanceModel_ = alIsExtensionPresent("AL_SOFT_source_distance_model") == AL_TRUE;
    if (perSourceDistanceModel_)
        alEnable(AL_SOURCE_DISTANCE_MODEL);
    return true;
}

AudioSystem::~AudioSystem() {
    if (context_ == nullptr)
        return;
    // Deleting buffers needs the context current; the context is then released before it is
    // destroyed, and the device closes last.
    alcMakeContextCurrent(Ctx(context_));
    for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context_));
    alcCloseDevice(Dev(device_));
}

unsigned AudioSystem::CreateSource() {
    if (!HasDevice())
        return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: could not make a source");
        return 0;
    }
    return source;
}

void AudioSystem::DeleteSource(unsigned source) {
    if (!HasDevice() || source == 0)
        return;
    ALuint id = source;
    alSourceStop(id);
    alDeleteSources(1, &id);
}

unsigned AudioSystem::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    if (!HasDevice() || clip == nullptr)
        return 0;
    // The key is a bare address and the entry holds only a weak reference, so the cache does not
    // keep a clip alive. An expired reference tells a reused address from a real hit.
    auto found = buffers_.find(clip.get());
    if (found != buffers_.end()) {
        if (!found->second.clip.expired())
            return found->second.buffer;
        // A freed clip's address came back for a new one; its old buffer is unused by now.
        alDeleteBuffers(1, &found->second.buffer);
        buffers_.erase(found);
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip->Samples().data(), static_cast<ALsizei>(clip->Samples().size() * 2),
                 clip->Frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: could not load clip {0}", clip->Name());
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_[clip.get()] = {clip, buffer};
    return buffer;
}

void AudioSystem::RegisterPhases(PhaseSlots& slots) {
    slots.Add(FramePhase::Audio, [this](World& world) { Render(world); });
}

void AudioSystem::Render(World& world) {
    if (!HasDevice())
        return;
    if (listener_ != nullptr && listener_->IsActiveAndEnabled()) {
        const Transform& t = listener_->GetTransform();
        const glm::vec3 p = t.Position();
        const glm::vec3 f = t.Forward();
        const glm::vec3 u = t.Up();
        // The scene is left-handed (+Z forward), the device right-handed: mirror Z.
        const ALfloat orientation[] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        // Position gets the same Z flip as the directions: a listener facing (0, 0, 1) in the
        // scene is sent as (0, 0, -1).
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        alListenerfv(AL_ORIENTATION, orientation);
    }
    if (!loopback_)
        return;
    // Unscaled time keeps sound at normal speed when game time is slowed. The fraction carries
    // over so rounding never drifts: at 44100 Hz and 1/144 s a frame is worth 306.25, so 306 are
    // rendered and 0.25 waits, giving 307 on every fourth frame.
    pendingFrames_ += static_cast<double>(world.GetClock().UnscaledDeltaTime()) * frequency_;
    const auto frames = static_cast<int>(std::floor(pendingFrames_));
    pendingFrames_ -= frames;
    RenderFrames(frames);
}

void AudioSystem::RenderFrames(int frames) {
    if (!loopback_ || frames < 0)
        return;
    // Two samples per frame, so 735 frames need 1470 values. Zero frames empties the result, while
    // a negative count leaves the previous one in place.
    rendered_.resize(static_cast<std::size_t>(frames) * 2);
    if (frames > 0)
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Dev(device_), rendered_.data(), frames);
}

}  // namespace engine
