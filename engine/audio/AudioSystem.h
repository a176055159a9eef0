#pragma once
// The sound device, one listener and the device buffers of clips. A world module: each frame's
// Render moves the listener to the active AudioListener and, on a loopback device, renders that
// frame's worth of samples, so headless runs hear exactly what the frame clock says.
//
// Without a device (none opens, or a silent system was asked for) everything still works:
// sources report playing for their clip's length at their pitch, and nothing is heard.

#include "engine/scene/WorldModule.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class AudioListener;

class AudioSystem : public WorldModule {
public:
    /// The platform's default device; when it cannot open, logs "Audio: no sound device, sound is off"
    /// and gives a silent system.
    static std::unique_ptr<AudioSystem> OpenDefault();
    /// A device that plays into memory, stereo 16-bit at `frequency`, rendered once per frame.
    /// Null (logged) when the library lacks the loopback extension.
    static std::unique_ptr<AudioSystem> OpenLoopback(int frequency = 44100);
    /// No device at all.
    static std::unique_ptr<AudioSystem> Silent();

    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    [[nodiscard]] bool HasDevice() const { return context_ != nullptr; }
    [[nodiscard]] bool IsLoopback() const { return loopback_; }
    /// Loopback only: the interleaved stereo samples rendered in the last frame.
    [[nodiscard]] const std::vector<std::int16_t>& LastRendered() const { return rendered_; }
    /// Loopback only: renders `frames` sample frames now into LastRendered (tests, tools).
    void RenderFrames(int frames);

    /// Render runs in the Audio phase.
    void RegisterPhases(PhaseSlots& slots) override;
    void Render(World& world) override;

    // ----- for sources and listeners -----
    /// A device source id, 0 without a device.
    [[nodiscard]] unsigned CreateSource();
    void DeleteSource(unsigned source);
    /// The device buffer of a clip, made on first use; 0 without a device.
    [[nodiscard]] unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void SetListener(AudioListener* listener) { listener_ = listener; }
    [[nodiscard]] AudioListener* Listener() const { return listener_; }
    /// Whether sources may choose their own distance model (else the context's linear one holds).
    [[nodiscard]] bool PerSourceDistanceModel() const { return perSourceDistanceModel_; }

private:
    struct ClipBuffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned buffer = 0;
    };
    AudioSystem() = default;
    bool CreateContext(const int* attributes);

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool loopback_ = false;
    int frequency_ = 0;
    double pendingFrames_ = 0.0;
    void* renderSamples_ = nullptr;  // the loopback render entry point
    bool perSourceDistanceModel_ = false;
    std::vector<std::int16_t> rendered_;
    std::unordered_map<const AudioClip*, ClipBuffer> buffers_;
    AudioListener* listener_ = nullptr;
};

}  // namespace engine
