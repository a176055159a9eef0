/*
 * Replaces one named clip on a character's animator by way of an override controller, which is put
 * around the current controller if that is not one already.
 */
#include "core/assets/CommonGameObjectExtensions.h"

#include "core/assets/AnimationClipOverrides.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"

namespace tarnwell::core {

void CommonGameObjectExtensions::ChangeAnimationClip(engine::GameObject& weilder,
                                                     std::string_view animationToSwap,
                                                     std::shared_ptr<const AnimationClip> animationClip) {
    auto* animator = weilder.GetComponent<engine::Animator>();
    if (animator == nullptr || animator->Controller() == nullptr)
        return;
    // The animator shares its controller with every character; the set made here is its own.
    auto set = std::const_pointer_cast<engine::AnimatorOverrideController>(
        std::dynamic_pointer_cast<const engine::AnimatorOverrideController>(animator->Controller()));
    // An override controller already on the animator is edited in place, so swaps made earlier for
    // other clips stay. Wrapping it again would add a layer with each swap.
    if (set == nullptr) {
        set = std::make_shared<engine::AnimatorOverrideController>(animator->Controller());
        animator->SetController(set);
    }
    set->SetOverride(animationToSwap, std::move(animationClip));
}

}  // namespace tarnwell::core
