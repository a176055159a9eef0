#pragma once
// A sound emitter on a scene object: a clip, loop, volume, pitch, how positional it is and how it
// fades with distance. It plays through the world's AudioSystem; without one, or without a
// device, it keeps time silently so game code sees the same playing state. A streamed clip is
// decoded a few blocks ahead of the device, topped up each late update; its loop is seamless
// because the stream rewinds inside the block that reaches the end.

#include "engine/audio/VorbisStream.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSystem;

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource final : public Component {
public:
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    /// Takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

    [[nodiscard]] bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    [[nodiscard]] float Volume() const { return volume_; }
    void SetVolume(float volume);
    [[nodiscard]] float Pitch() const { return pitch_; }
    void SetPitch(float pitch);
    /// 0: heard the same everywhere; 1: placed at the object and fading with distance.
    [[nodiscard]] float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    [[nodiscard]] float MinDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    [[nodiscard]] float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    [[nodiscard]] AudioRolloffMode RolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode);
    /// Kept for the game's settings; sources here never move fast enough to shift pitch.
    [[nodiscard]] float DopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level) { dopplerLevel_ = level; }
    /// Start playing when enabled.
    [[nodiscard]] bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    /// Plays the clip from its start; nothing without a clip.
    void Play();
    void Stop();
    /// Plays `clip` once over whatever the source plays, at the source's settings times
    /// `volumeScale`; the source's own clip and state are untouched. Nothing without a device.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    /// One-shots still sounding.
    [[nodiscard]] std::size_t OneShotCount() const { return oneShots_.size(); }
    /// Holds a playing sound where it is; not playing while held.
    void Pause();
    /// Goes on from where Pause held it; nothing unless paused.
    void UnPause();
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const { return paused_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Apply();
    void Release();
    void StartStream();
    void TopUpStream();
    // Decodes one block into `buffer` and queues it; false at the end of a stream that stops.
    bool QueueBlock(unsigned buffer);

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    float dopplerLevel_ = 1.0f;
    bool playOnAwake_ = true;

    AudioSystem* system_ = nullptr;  // a world module: outlives every component
    unsigned source_ = 0;
    bool playing_ = false;  // silent timekeeping
    double startedAt_ = 0.0;
    bool paused_ = false;
    double pausedAt_ = 0.0;

    struct OneShot {
        unsigned source;
        float volumeScale;
        std::shared_ptr<const AudioClip> clip;  // its buffer lives while it sounds
    };
    void ApplyTo(unsigned source, float volumeScale) const;
    void ReapOneShots();
    std::vector<OneShot> oneShots_;

    std::unique_ptr<VorbisStream> stream_;
    std::vector<unsigned> streamBuffers_;
    std::vector<std::int16_t> block_;
    bool streamEnded_ = false;
};

}  // namespace engine
