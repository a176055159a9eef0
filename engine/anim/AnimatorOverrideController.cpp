/*
 * Lays replacement clips over another controller, which may itself be an override set. The pairs
 * are taken once, at construction, from the clips of the underlying definition, so the base's
 * CollectClips must have run by then. Resolve looks here first and then asks the base, so sets
 * stack: if the base maps A to B and this set maps A to C, A plays C, and with a null override
 * here it plays B.
 */
#include "engine/anim/AnimatorOverrideController.h"

#include <cassert>

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<const RuntimeAnimatorController> base)
    : base_(std::move(base)) {
    assert(base_ != nullptr);
    for (const Clip& clip : base_->Definition().Clips()) pairs_.emplace_back(clip, nullptr);
}

// Returns a reference into `pairs_` when an override is set, so a later change to that pair shows
// through it.
const AnimatorOverrideController::Clip& AnimatorOverrideController::Resolve(const Clip& base) const {
    for (const Pair& pair : pairs_) {
        if (pair.first == base) {
            if (pair.second != nullptr)
                return pair.second;
            break;
        }
    }
    return base_->Resolve(base);
}

void AnimatorOverrideController::GetOverrides(std::vector<Pair>& out) const {
    out = pairs_;
}

void AnimatorOverrideController::SetOverride(std::string_view baseClipName, Clip overrideClip) {
    for (Pair& pair : pairs_) {
        if (pair.first != nullptr && pair.first->Name == baseClipName) {
            pair.second = std::move(overrideClip);
            return;
        }
    }
}

// If a base clip is listed twice, the later entry wins; a null second clip clears the override.
void AnimatorOverrideController::ApplyOverrides(const std::vector<Pair>& overrides) {
    for (const Pair& update : overrides) {
        for (Pair& pair : pairs_) {
            if (pair.first == update.first)
                pair.second = update.second;
        }
    }
}

}  // namespace engine
