#pragma once
// The slots of a frame that engine modules work in. Their order is the frame's (see World.h);
// World runs each slot's callbacks in the order the modules were added.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class World;

enum class FramePhase : std::uint8_t {
    Input,            ///< read the devices
    FrameStart,       ///< act on this frame's input before game code: pointers, tweens, finished loads
    FixedUpdate,      ///< per fixed step, after components' FixedUpdate: forces, kinematic targets
    PhysicsStep,      ///< per fixed step: advance the simulation
    ContactDelivery,  ///< per fixed step: contacts and triggers gathered during the step
    Navigation,       ///< after Update and due tasks: crowd agents move
    Animation,        ///< after navigation: animators evaluate this frame's pose
    PostAnimation,    ///< after the pose, before late tick and LateUpdate: IK
    Audio,            ///< after LateUpdate: the listener follows the camera
    Render,           ///< cameras draw
    Overlay,          ///< the screen-space interface over the cameras' picture
};

inline constexpr std::size_t kFramePhaseCount = 11;

/// The phase's name, for messages ("PhysicsStep").
std::string_view FramePhaseName(FramePhase phase);

/// Where a module registers its work, once, when it is added to the world.
class PhaseSlots {
public:
    using Callback = std::function<void(World&)>;

    /// Runs `callback` in `phase` every frame (every fixed step for the fixed phases).
    /// Throws std::invalid_argument for a phase outside the frame.
    void Add(FramePhase phase, Callback callback);

private:
    friend class World;
    std::array<std::vector<Callback>, kFramePhaseCount>* slots_ = nullptr;
};

}  // namespace engine
