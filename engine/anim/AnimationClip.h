#pragma once
// An animation clip: keyframe tracks of bone local rotations (and positions, for the root bone)
// addressed by bone path from the animator's object, events at times, a length and a loop flag.
//
// Data form (the fields of an "AnimationClip" component in a clip template, or any JSON object):
//   { "length": 1.0, "loop": true,
//     "tracks": [ { "bone": "Root/Hips", "rotation": [[t, ex, ey, ez], ...],   // Euler degrees, as
//     Transform.h
//                   "position": [[t, x, y, z], ...] } ],
//     "events": [ { "time": 0.5, "function": "LeftFootstep" } ] }
// Keys are sorted by time when read. A key or event that cannot be read (wrong form, NaN or
// infinity) is logged with the clip's name and the item, and left out; the rest of the clip stays.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RotationKey {
    float time = 0.0f;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
};

struct PositionKey {
    float time = 0.0f;
    glm::vec3 value{0.0f};
};

struct BoneTrack {
    std::string path;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;

    /// Interpolated between the keys around `time`, held at the ends. Identity without keys.
    [[nodiscard]] glm::quat SampleRotation(float time) const;
    /// Linear between the keys around `time`, held at the ends. Zero without keys.
    [[nodiscard]] glm::vec3 SamplePosition(float time) const;
};

struct AnimationEvent {
    float time = 0.0f;
    /// The method called, by name, on the components of the animator's object.
    std::string functionName;
};

struct AnimationClip {
    std::string Name;
    /// Seconds.
    float Length = 0.0f;
    bool Loop = true;
    std::vector<BoneTrack> Tracks;
    std::vector<AnimationEvent> Events;
};

/// Reads a clip named `name` from its data form; `source` names the asset in messages.
/// Throws nlohmann::json::exception only when `data` is not an object.
std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string name, const nlohmann::json& data,
                                                        std::string_view source);

/// Shortest-path normalised interpolation of two rotations.
glm::quat BlendRotation(const glm::quat& from, const glm::quat& to, float t);

}  // namespace engine
