#pragma once
// The (base clip, override clip) pairs of an override set as one ordered list, read and applied
// as a whole; pairs are found by the base clip's exact name.

#include "core/assets/AnimationClip.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace tarnwell::core {

class AnimationClipOverrides {
public:
    using Clip = std::shared_ptr<const AnimationClip>;
    using Pair = std::pair<Clip, Clip>;

    explicit AnimationClipOverrides(size_t capacity) { pairs_.reserve(capacity); }

    [[nodiscard]] std::vector<Pair>& Pairs() { return pairs_; }
    [[nodiscard]] const std::vector<Pair>& Pairs() const { return pairs_; }

    /// The override of the first pair whose base clip has the name; null when there is none.
    [[nodiscard]] Clip Get(std::string_view baseClipName) const;
    /// Replaces the override of the first pair whose base clip has the name; no pair: no change.
    void Set(std::string_view baseClipName, Clip overrideClip);

private:
    std::vector<Pair> pairs_;
};

/// Clip names of humanoid characters, as the character configurations name them.
struct AnimationConstants {
    static constexpr std::string_view HumanIdle = "HumanoidIdle.AnimationClip";
    static constexpr std::string_view HumanRun = "HumanoidRun.AnimationClip";
    static constexpr std::string_view HumanAim = "HumanoidAim.AnimationClip";
    static constexpr std::string_view HumanShoot = "HumanoidShoot.AnimationClip";
    static constexpr std::string_view HumanWalk = "HumanoidWalk.AnimationClip";
    static constexpr std::string_view HumanoidGesture = "HumanoidGesture.AnimationClip";
};

}  // namespace tarnwell::core
