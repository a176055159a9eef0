/*
 * Builds controllers and avatars from the data their components hold, and registers the names
 * under which that data is read. Both getters build on the first call and keep the result in
 * built_, so callers share one object and later changes to the fields have no effect on it.
 */
#include "engine/anim/AnimationAssets.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::string AssetName(const GameObject& object) {
    // One suffix at most is cut: "Hero(Clone)" gives "Hero", while "Hero(Clone)(Clone)" gives
    // "Hero(Clone)".
    std::string name = object.Name();
    constexpr std::string_view clone = "(Clone)";
    if (name.ends_with(clone))
        name.resize(name.size() - clone.size());
    return name;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorControllerAsset::Controller() {
    if (built_ == nullptr) {
        // Without a system built_ stays null, so the next call tries again.
        if (auto* system = GetWorld().FindModule<AnimationSystem>()) {
            // The two lists are wrapped in an object with the keys that BuildController looks up,
            // the same form a template's fields have.
            built_ = system->BuildController(AssetName(Owner()),
                                             nlohmann::json{{"parameters", parameters}, {"layers", layers}});
        }
    }
    return built_;
}

std::shared_ptr<const Avatar> AvatarAsset::GetAvatar() {
    if (built_ == nullptr) {
        auto avatar = std::make_shared<Avatar>();
        avatar->Name = AssetName(Owner());
        avatar->RootBone = rootBone;
        avatar->Bones.insert(bones.begin(), bones.end());
        built_ = std::move(avatar);
    }
    return built_;
}

void RegisterAnimationComponents(ComponentRegistry& registry) {
    // Animator values go through getters and setters, so setting one runs the animator's own code;
    // the asset components below bind their plain members.
    registry.Register<Animator>("Animator")
        .Property("controller", &Animator::ControllerPath, &Animator::SetControllerPath)
        .Property("applyRootMotion", &Animator::ApplyRootMotion, &Animator::SetApplyRootMotion)
        .Property("speed", &Animator::Speed, &Animator::SetSpeed);
    registry.Register<AnimationClipAsset>("AnimationClip")
        .Field("length", &AnimationClipAsset::length)
        .Field("loop", &AnimationClipAsset::loop)
        .Field("tracks", &AnimationClipAsset::tracks)
        .Field("events", &AnimationClipAsset::events);
    registry.Register<AnimatorControllerAsset>("AnimatorController")
        .Field("parameters", &AnimatorControllerAsset::parameters)
        .Field("layers", &AnimatorControllerAsset::layers);
    registry.Register<AvatarAsset>("Avatar")
        .Field("rootBone", &AvatarAsset::rootBone)
        .Field("bones", &AvatarAsset::bones);
}

}  // namespace engine
