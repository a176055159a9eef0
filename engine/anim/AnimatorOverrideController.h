#pragma once
// An override set over a controller: one (base clip, override clip) pair per distinct clip of
// the controller's states, read and applied as a whole. A state whose clip has an override
// plays the override, also while it is playing; a null override plays the base clip.

#include "engine/anim/AnimatorController.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    using Clip = std::shared_ptr<const AnimationClip>;
    using Pair = std::pair<Clip, Clip>;

    /// `base` must not be null; it may itself be an override set.
    explicit AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base);

    [[nodiscard]] const std::string& Name() const override { return base_->Name(); }
    [[nodiscard]] const AnimatorController& Definition() const override { return base_->Definition(); }
    [[nodiscard]] const Clip& Resolve(const Clip& base) const override;
    [[nodiscard]] const std::shared_ptr<const RuntimeAnimatorController>& Base() const { return base_; }

    [[nodiscard]] size_t OverridesCount() const { return pairs_.size(); }
    /// Replaces `out` with the current pairs, in the controller's clip order.
    void GetOverrides(std::vector<Pair>& out) const;
    /// Sets the override of every pair whose base clip is in `overrides`; other base clips are
    /// not part of this set and are ignored.
    void ApplyOverrides(const std::vector<Pair>& overrides);
    /// Sets the override of the first pair whose base clip has the name (what reading the pairs,
    /// changing that one and applying them all does, without the copy); none: no change.
    void SetOverride(std::string_view baseClipName, Clip overrideClip);

private:
    std::shared_ptr<const RuntimeAnimatorController> base_;
    std::vector<Pair> pairs_;
};

}  // namespace engine
