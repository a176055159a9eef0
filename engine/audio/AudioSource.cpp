/*
 * Plays one main sound and any number of overlapping one-shots through OpenAL. Play makes the
 * device source on first use and gives it either the clip's whole buffer or, for a streamed clip,
 * a queue of blocks that LateUpdate refills as they are used up. Without a device source the same
 * calls keep time on the unscaled clock, so IsPlaying still answers. Setters store their value and
 * push it to the main source at once; one-shots get it at the next LateUpdate. A source id of 0
 * means there is none.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VorbisStream.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <AL/al.h>
#include <AL/alext.h>

namespace engine {
namespace {

// Four blocks of 8192 frames keep about 1.5 s of 22 kHz music ahead of the device: more than
// any frame, so a slow frame never starves it.
constexpr int kStreamBlocks = 4;
constexpr std::size_t kBlockFrames = 8192;

}  // namespace

AudioSource::~AudioSource() {
    Release();
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    // A stream is left alone: QueueBlock reads loop_ when it reaches the end of the data, so a
    // change counts from the next block decoded.
    if (source_ != 0 && stream_ == nullptr)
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

// Always starts from the beginning, also when the clip is already playing or paused.
void AudioSource::Play() {
    if (clip_ == nullptr)
        return;
    if (system_ == nullptr)
        system_ = GetWorld().FindModule<AudioSystem>();
    if (system_ != nullptr && system_->HasDevice()) {
        if (source_ == 0)
            source_ = system_->CreateSource();
        if (source_ != 0) {
            paused_ = false;
            // OpenAL refuses a new AL_BUFFER on a playing or paused source, so stop comes first;
            // buffer 0 then detaches the old buffer or the whole stream queue.
            alSourceStop(source_);
            alSourcei(source_, AL_BUFFER, 0);
            stream_.reset();
            Apply();
            if (clip_->IsStreamed()) {
                StartStream();
            } else {
                alSourcei(source_, AL_BUFFER, static_cast<ALint>(system_->BufferFor(clip_)));
                alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
            }
            LateUpdate();
            alSourcePlay(source_);
            return;
        }
    }
    // Reached without a device or when no source could be made: the sound is only timed from here.
    paused_ = false;
    playing_ = true;
    startedAt_ = GetWorld().GetClock().UnscaledTime();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    if (source_ != 0) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);  // lets a stream's blocks go, so nothing restarts it
    }
    // Without a stream LateUpdate has nothing to top up. One-shots are not touched by Stop.
    stream_.reset();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    // Streamed clips are refused because they hold no samples for a buffer, and the decoder state
    // here serves the main source only.
    if (clip == nullptr || clip->IsStreamed())
        return;
    if (system_ == nullptr)
        system_ = GetWorld().FindModule<AudioSystem>();
    if (system_ == nullptr || !system_->HasDevice())
        return;
    const unsigned source = system_->CreateSource();
    if (source == 0)
        return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(system_->BufferFor(clip)));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    ApplyTo(source, volumeScale);
    alSourcePlay(source);
    // The entry keeps the clip alive and the source id known until ReapOneShots or Release deletes
    // the source.
    oneShots_.push_back({source, volumeScale, std::move(clip)});
}

void AudioSource::ReapOneShots() {
    // Walks backwards so that erasing an entry does not shift those still to be visited. system_
    // is set here, as PlayOneShot adds entries only after finding it.
    for (std::size_t i = oneShots_.size(); i > 0; --i) {
        OneShot& shot = oneShots_[i - 1];
        ALint state = AL_STOPPED;
        alGetSourcei(shot.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            system_->DeleteSource(shot.source);
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i - 1));
        } else {
            ApplyTo(shot.source, shot.volumeScale);  // follows the object as it moves
        }
    }
}

void AudioSource::Pause() {
    // A sound that has already ended cannot be paused, so a later UnPause will not start it again.
    if (paused_ || !IsPlaying())
        return;
    paused_ = true;
    if (source_ != 0) {
        alSourcePause(source_);
    } else {
        pausedAt_ = GetWorld().GetClock().UnscaledTime();
    }
}

// On the clock path the start moves by the pause: started at 10, held from 12 to 15, it counts as
// started at 13.
void AudioSource::UnPause() {
    if (!paused_)
        return;
    paused_ = false;
    if (source_ != 0) {
        alSourcePlay(source_);
    } else {
        // The held time does not count towards the clip's length.
        startedAt_ += GetWorld().GetClock().UnscaledTime() - pausedAt_;
    }
}

bool AudioSource::IsPlaying() const {
    if (paused_)
        return false;
    // With a device source its state is the truth; playing_ and startedAt_ serve only the silent
    // path.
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
    // Pitch shortens the sound: a 2 s clip at pitch 2 ends after 1 s.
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
    if (!oneShots_.empty())
        ReapOneShots();
    // A paused stream is not topped up, so nothing here can restart it.
    if (stream_ != nullptr && !paused_)
        TopUpStream();
    // An unplaced sound keeps the position ApplyTo gave it; only a placed one has to follow its
    // object.
    if (source_ == 0 || spatialBlend_ <= 0.0f)
        return;
    const glm::vec3 p = GetTransform().Position();
    alSource3f(source_, AL_POSITION, p.x, p.y, -p.z);  // see AudioSystem: the device mirrors Z
}

void AudioSource::OnDestroy() {
    Release();
}

void AudioSource::Apply() {
    if (source_ != 0)
        ApplyTo(source_, 1.0f);
}

// Shared by the main source, at scale 1, and the one-shots, each with its own scale.
void AudioSource::ApplyTo(unsigned source, float volumeScale) const {
    alSourcef(source, AL_GAIN, volume_ * volumeScale);
    alSourcef(source, AL_PITCH, pitch_);
    // The device knows only placed or unplaced sounds: any blend above 0 places the sound.
    const bool positional = spatialBlend_ > 0.0f;
    // A relative source at the origin sits on the listener, so together with rolloff 0 an unplaced
    // sound keeps its volume wherever the listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    if (positional) {
        const glm::vec3 p = GetTransform().Position();
        alSource3f(source, AL_POSITION, p.x, p.y, -p.z);  // see AudioSystem: the device mirrors Z
    } else {
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    alSourcef(source, AL_REFERENCE_DISTANCE, minDistance_);
    alSourcef(source, AL_MAX_DISTANCE, maxDistance_);
    alSourcef(source, AL_ROLLOFF_FACTOR, positional ? 1.0f : 0.0f);
    if (system_ != nullptr && system_->PerSourceDistanceModel()) {
        // With distances 1 to 11, linear falls to half at 6 and to silence at 11; inverse halves
        // at twice the minimum distance and never reaches silence.
        alSourcei(source, AL_DISTANCE_MODEL,
                  rolloffMode_ == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                           : AL_INVERSE_DISTANCE_CLAMPED);
    }
}

// Runs from both OnDestroy and the destructor; the ids and lists are cleared, so a second run
// finds nothing to free.
void AudioSource::Release() {
    if (source_ != 0 && system_ != nullptr)
        system_->DeleteSource(source_);
    if (system_ != nullptr) {
        for (const OneShot& shot : oneShots_) system_->DeleteSource(shot.source);
    }
    oneShots_.clear();
    // Comes after the sources are deleted, because OpenAL will not delete a buffer that is still
    // queued on one.
    if (!streamBuffers_.empty() && system_ != nullptr && system_->HasDevice())
        alDeleteBuffers(static_cast<ALsizei>(streamBuffers_.size()), streamBuffers_.data());
    streamBuffers_.clear();
    stream_.reset();
    source_ = 0;
    playing_ = false;
    paused_ = false;
}

void AudioSource::StartStream() {
    auto opened = VorbisStream::Open(clip_->Encoded());
    // On failure stream_ stays null and the source has no buffer, so nothing is heard and
    // IsPlaying gives false.
    if (!opened) {
        Log::Error("Audio: could not stream clip {0}: {1}", clip_->Name(), opened.Error().message);
        return;
    }
    stream_ = std::move(opened).Value();
    streamEnded_ = false;
    alSourcei(source_, AL_LOOPING, AL_FALSE);  // the stream loops itself
    // The buffers are made once and reused by later plays; Play has already detached them from the
    // source.
    if (streamBuffers_.empty()) {
        streamBuffers_.resize(kStreamBlocks);
        alGenBuffers(kStreamBlocks, streamBuffers_.data());
    }
    block_.resize(kBlockFrames * static_cast<std::size_t>(stream_->Channels()));
    for (unsigned buffer : streamBuffers_) {
        // A clip shorter than the four blocks leaves the remaining buffers unqueued.
        if (!QueueBlock(buffer))
            break;
    }
}

void AudioSource::TopUpStream() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    // Each block the device has finished is taken off the queue, refilled and put at its end,
    // which keeps the order of the music.
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        if (!QueueBlock(buffer))
            break;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    ALint queued = 0;
    alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
    // A device that ran dry between top-ups stops the source: start it again where it stands.
    if (state == AL_STOPPED && queued > 0 && !streamEnded_)
        alSourcePlay(source_);
}

// Decodes the next block into this buffer and queues it; false means there was nothing left to
// queue. A clip of 10000 frames without loop gives blocks of 8192 and 1808, then false.
bool AudioSource::QueueBlock(unsigned buffer) {
    if (streamEnded_)
        return false;
    const auto channels = static_cast<std::size_t>(stream_->Channels());
    std::size_t filled = 0;
    // One read may give fewer frames than asked, so reading goes on until the block is full or the
    // data ends.
    while (filled < kBlockFrames) {
        const std::size_t got = stream_->Read(block_.data() + filled * channels, kBlockFrames - filled);
        filled += got;
        if (got > 0)
            continue;
        // An empty stream must end even when looping, or rewinding would go on forever.
        if (!loop_ || stream_->FrameCount() == 0) {
            streamEnded_ = true;
            break;
        }
        // The block goes on from the start of the clip, so the loop has no gap: 1808 last frames
        // are followed by 6384 first ones.
        stream_->Rewind();
    }
    if (filled == 0)
        return false;
    const ALenum format = channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // The size is in bytes: a full stereo block is 8192 * 2 * 2 = 32768.
    alBufferData(buffer, format, block_.data(),
                 static_cast<ALsizei>(filled * channels * sizeof(std::int16_t)), stream_->Frequency());
    ALuint id = buffer;
    alSourceQueueBuffers(source_, 1, &id);
    return true;
}

}  // namespace engine
