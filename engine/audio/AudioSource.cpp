#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <AL/al.h>
#include <AL/alext.h>

namespace engine {

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (source_ != 0)
        alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
}
void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    Apply();
}
void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    Apply();
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = blend;
    Apply();
}
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = distance;
    Apply();
}
void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = distance;
    Apply();
}
void AudioSource::SetRolloffMode(AudioRolloffMode mode) {
    rolloffMode_ = mode;
    Apply();
}

void AudioSource::Play() {
    if (clip_ == nullptr)
        return;
    if (system_ == nullptr)
        system_ = GetWorld().FindModule<AudioSystem>();
    if (system_ != nullptr && system_->HasDevice()) {
        if (source_ == 0)
            source_ = system_->CreateSource();
        if (source_ != 0) {
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, static_cast<ALint>(system_->BufferFor(clip_)));
            alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
            Apply();
            LateUpdate();
            alSourcePlay(source_);
            return;
        }
    }
    playing_ = true;
    startedAt_ = GetWorld().GetClock().UnscaledTime();
}

void AudioSource::Stop() {
    playing_ = false;
    if (source_ != 0)
        alSourceStop(source_);
}

bool AudioSource::IsPlaying() const {
    if (source_ != 0) {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    if (!playing_ || clip_ == nullptr)
        return false;
    if (loop_)
        return true;
    const double elapsed = GetWorld().GetClock().UnscaledTime() - startedAt_;
    return elapsed * pitch_ < clip_->Length();
}

void AudioSource::OnEnable() {
    if (playOnAwake_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    if (source_ == 0 || spatialBlend_ <= 0.0f)
        return;
    const glm::vec3 p = GetTransform().Position();
    alSource3f(source_, AL_POSITION, p.x, p.y, -p.z);  // see AudioSystem: the device mirrors Z
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Apply() {
    if (source_ == 0)
        return;
    alSourcef(source_, AL_GAIN, volume_);
    alSourcef(source_, AL_PITCH, pitch_);
    // The device knows only placed or unplaced sounds: any blend above 0 places the sound.
    const bool positional = spatialBlend_ > 0.0f;
    alSourcei(source_, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    if (!positional)
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source_, AL_REFERENCE_DISTANCE, minDistance_);
    alSourcef(source_, AL_MAX_DISTANCE, maxDistance_);
    alSourcef(source_, AL_ROLLOFF_FACTOR, positional ? 1.0f : 0.0f);
    if (system_ != nullptr && system_->PerSourceDistanceModel()) {
        alSourcei(source_, AL_DISTANCE_MODEL,
                  rolloffMode_ == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                           : AL_INVERSE_DISTANCE_CLAMPED);
    }
}

void AudioSource::Release() {
    if (source_ != 0 && system_ != nullptr)
        system_->DeleteSource(source_);
    source_ = 0;
    playing_ = false;
}

}  // namespace engine
