#pragma once
// Swapping one animation clip of a character: the clip that plays in place of a named base clip.

#include "core/assets/AnimationClip.h"
#include "engine/scene/GameObject.h"

#include <memory>
#include <string_view>

namespace tarnwell::core {

struct CommonGameObjectExtensions {
    /// On `weilder`'s animator, plays `animationClip` wherever the controller's clip named
    /// `animationToSwap` played (a null clip puts the base clip back). The controller is wrapped
    /// in an override set the first time, never twice. No animator or no controller: nothing.
    static void ChangeAnimationClip(engine::GameObject& weilder, std::string_view animationToSwap,
                                    std::shared_ptr<const AnimationClip> animationClip);
};

}  // namespace tarnwell::core
