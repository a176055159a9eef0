/*
 * Reads clips from JSON and samples their bone tracks at a given time. ParseAnimationClip checks
 * each track, key and event by itself, so a bad item costs only that item, and it leaves keys and
 * events sorted by time. The sampling functions rely on this order: KeyBefore finds the key by
 * binary search, and Sample blends it with the next one. Rotations are turned into quaternions
 * while reading, so sampling never handles Euler angles.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const std::vector<float>& values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

// [t, a, b, c] as four finite numbers; a message in `problem` otherwise.
bool ReadKey(const nlohmann::json& key, std::vector<float>& out, std::string& problem) {
    if (!key.is_array() || key.size() != 4) {
        problem = "expected [time, x, y, z]";
        return false;
    }
    out.clear();
    for (const nlohmann::json& v : key) {
        if (!v.is_number()) {
            problem = "is not a number";
            return false;
        }
        out.push_back(v.get<float>());
    }
    // A NaN time would break the ordering that the sort and the binary search need, so such keys
    // must not get through.
    if (!Finite(out)) {
        problem = "is not a finite number";
        return false;
    }
    return true;
}

// Turns each readable [time, x, y, z] entry into a Key through `make`. The index in a message is
// the entry's place in the source list, before sorting.
template <class Key, class Make>
std::vector<Key> ReadKeys(const nlohmann::json& list, std::string_view clip, std::string_view what,
                          size_t trackIndex, const std::string& bone, Make make) {
    std::vector<Key> keys;
    if (!list.is_array()) {
        Log::Error("Animation clip {0}: track {1} ({2}): {3} keys are not a list", clip, trackIndex, bone,
                   what);
        return keys;
    }
    // One buffer serves all entries, so `make` has to copy the numbers out of it.
    std::vector<float> values;
    std::string problem;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!ReadKey(list[i], values, problem)) {
            Log::Error("Animation clip {0}: track {1} ({2}): {3} key {4} {5}", clip, trackIndex, bone, what,
                       i, problem);
            continue;
        }
        keys.push_back(make(values));
    }
    // Stable, so keys with equal times keep their order in the data. KeyBefore picks the last of
    // them, which lets two keys at one time form a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    return keys;
}

// Index of the last key at or before `time` (0 when `time` is before the first).
template <class Key>
size_t KeyBefore(const std::vector<Key>& keys, float time) {
    // Finds the first key after `time` and steps back one. With keys at 0, 0.5 and 1, time 0.7
    // finds index 2 and returns 1.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

template <class Key, class Mix>
auto Sample(const std::vector<Key>& keys, float time, Mix mix) {
    const size_t i = KeyBefore(keys, time);
    // Holds the ends: the last key has no successor, and a time before the first key gives index 0
    // with a later key time. `keys` must not be empty, which the callers check first.
    if (i + 1 >= keys.size() || time <= keys[i].time)
        return keys[i].value;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    const float span = b.time - a.time;
    // With keys at 0 and 2, time 0.5 mixes at 0.25.
    return span <= 0.0f ? b.value : mix(a.value, b.value, (time - a.time) / span);
}

}  // namespace

glm::quat BlendRotation(const glm::quat& from, const glm::quat& to, float t) {
    // q and -q are the same rotation, so a negative dot product means the blend would take the
    // long way round. Halfway from (1, 0, 0, 0) to (-1, 0, 0, 0) the sum would even be zero; with
    // the flip it stays (1, 0, 0, 0).
    const float sign = glm::dot(from, to) < 0.0f ? -1.0f : 1.0f;
    const glm::quat q = from * (1.0f - t) + to * (t * sign);
    const float len = glm::length(q);
    // A sum of almost no length cannot be normalised, so `to` is returned as it is.
    return len > 1e-8f ? q / len : to;
}

glm::quat BoneTrack::SampleRotation(float time) const {
    if (rotations.empty())
        return {1.0f, 0.0f, 0.0f, 0.0f};
    return Sample(rotations, time, BlendRotation);
}

glm::vec3 BoneTrack::SamplePosition(float time) const {
    if (positions.empty())
        return glm::vec3(0.0f);
    return Sample(positions, time,
                  [](const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; });
}

std::shared_ptr<const AnimationClip> ParseAnimationClip(std::string name, const nlohmann::json& data,
                                                        std::string_view source) {
    auto clip = std::make_shared<AnimationClip>();
    clip->Name = std::move(name);
    const std::string& n = clip->Name;
    // A missing length reads as 0 and is accepted without a message. A negative or non-numeric one
    // is logged and leaves the default of 0.
    const nlohmann::json& length = data.value("length", nlohmann::json(0.0));
    if (length.is_number() && std::isfinite(length.get<float>()) && length.get<float>() >= 0.0f) {
        clip->Length = length.get<float>();
    } else {
        Log::Error("Animation clip {0} ({1}): length is not a number of seconds", n, source);
    }
    // A clip that does not mention loop keeps the default, which is looping.
    if (const auto loop = data.find("loop"); loop != data.end()) {
        if (loop->is_boolean())
            clip->Loop = loop->get<bool>();
        else
            Log::Error("Animation clip {0} ({1}): loop is not true or false", n, source);
    }
    const nlohmann::json tracks = data.value("tracks", nlohmann::json::array());
    for (size_t i = 0; tracks.is_array() && i < tracks.size(); ++i) {
        const nlohmann::json& t = tracks[i];
        // The tests run from left to right: operator[] on a const object needs the key to exist,
        // so contains has to come first.
        if (!t.is_object() || !t.contains("bone") || !t["bone"].is_string()) {
            Log::Error("Animation clip {0} ({1}): track {2} has no bone path", n, source, i);
            continue;
        }
        BoneTrack track;
        track.path = t["bone"].get<std::string>();
        if (t.contains("rotation")) {
            track.rotations = ReadKeys<RotationKey>(t["rotation"], n, "rotation", i, track.path, [](auto& v) {
                return RotationKey{v[0], Transform::FromEuler(glm::vec3(v[1], v[2], v[3]))};
            });
        }
        if (t.contains("position")) {
            track.positions = ReadKeys<PositionKey>(t["position"], n, "position", i, track.path, [](auto& v) {
                return PositionKey{v[0], glm::vec3(v[1], v[2], v[3])};
            });
        }
        // A track is kept even when none of its keys could be read; it then samples as identity
        // and zero.
        clip->Tracks.push_back(std::move(track));
    }
    const nlohmann::json events = data.value("events", nlohmann::json::array());
    for (size_t i = 0; events.is_array() && i < events.size(); ++i) {
        const nlohmann::json& e = events[i];
        const bool timed = e.is_object() && e.contains("time") && e["time"].is_number() &&
                           std::isfinite(e["time"].get<float>());
        if (!timed || !e.contains("function") || !e["function"].is_string()) {
            Log::Error("Animation clip {0} ({1}): event {2} needs a time and a function name", n, source, i);
            continue;
        }
        // The time is not compared with the clip's length, so an event at 1.5 in a clip of 1
        // second is stored too.
        clip->Events.push_back({e["time"].get<float>(), e["function"].get<std::string>()});
    }
    std::stable_sort(clip->Events.begin(), clip->Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace engine
