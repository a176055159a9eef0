/*
 * Searches and edits the pair list in order by base clip name, passing over pairs without a base
 * clip.
 */
#include "core/assets/AnimationClipOverrides.h"

namespace tarnwell::core {

// Null can also mean that the pair was found but holds no override.
AnimationClipOverrides::Clip AnimationClipOverrides::Get(std::string_view baseClipName) const {
    for (const Pair& pair : pairs_) {
        if (pair.first != nullptr && pair.first->Name == baseClipName)
            return pair.second;
    }
    return nullptr;
}

void AnimationClipOverrides::Set(std::string_view baseClipName, Clip overrideClip) {
    for (Pair& pair : pairs_) {
        if (pair.first != nullptr && pair.first->Name == baseClipName) {
            pair.second = std::move(overrideClip);
            return;
        }
    }
}

}  // namespace tarnwell::core
