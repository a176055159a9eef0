#include "core/assets/AnimationRepositories.h"

#include "core/assets/AssetFolder.h"

namespace tarnwell::core {

AnimationClipRepository::AnimationClipRepository(std::shared_ptr<engine::AssetStore> assets)
    : clips_(LoadAssetFolder<AnimationClip>(*assets, "AnimationClips", AnimationClipFromJson)) {}
std::shared_ptr<const AnimationClip> AnimationClipRepository::GetAnimationClip(std::string_view name) const {
    return FindByName(clips_, name);
}

AnimatorOverrideRepository::AnimatorOverrideRepository(std::shared_ptr<engine::AssetStore> assets)
    : overrides_(
          LoadAssetFolder<AnimatorOverrideSet>(*assets, "AnimationOverrides", AnimatorOverrideSetFromJson)) {}
std::shared_ptr<const AnimatorOverrideSet> AnimatorOverrideRepository::GetAnimationOverride(
    std::string_view name) const {
    return FindByName(overrides_, name);
}

AvatarMaskRepository::AvatarMaskRepository(std::shared_ptr<engine::AssetStore> assets)
    : masks_(LoadAssetFolder<AvatarMask>(*assets, "AvatarMasks", AvatarMaskFromJson)) {}
std::shared_ptr<const AvatarMask> AvatarMaskRepository::GetAvatarMask(std::string_view name) const {
    return FindByName(masks_, name);
}

PhysicsMaterialRepository::PhysicsMaterialRepository(std::shared_ptr<engine::AssetStore> assets)
    : materials_(LoadAssetFolder<PhysicMaterial>(*assets, "PhysicMaterials", PhysicMaterialFromJson)) {}
std::shared_ptr<const PhysicMaterial> PhysicsMaterialRepository::GetPhysicMaterial(
    std::string_view name) const {
    return FindByName(materials_, name);
}

AddressedAnimationClipRepository::AddressedAnimationClipRepository(std::shared_ptr<engine::AssetStore> assets)
    : assets_(std::move(assets)) {}

std::shared_ptr<const AnimationClip> AddressedAnimationClipRepository::GetAnimationClip(
    std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

engine::Task AddressedAnimationClipRepository::LoadAssetsAsync() {
    // The clips of the group are the clip files of their folder; like every bulk load they are
    // delivered on a later frame, never inside the call.
    co_await engine::NextFrame();
    for (auto& clip : LoadAssetFolder<AnimationClip>(*assets_, "AnimationClips", AnimationClipFromJson)) {
        clips_.try_emplace(clip->Name, clip);
    }
}

}  // namespace tarnwell::core
