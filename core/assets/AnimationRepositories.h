/*
 * Hands out animation clips, override sets, avatar masks and physics materials by name, as shared
 * pointers to const, so an asset stays alive with whoever holds it and cannot be changed through
 * that pointer. Four of the classes take the asset store in their constructor and keep only the
 * assets. The addressed one keeps the store as well, since it has a loading task of its own,
 * LoadAssetsAsync.
 */
#pragma once
// The synchronous lookups over their packaged folders ("AnimationClips", "AnimationOverrides",
// "AvatarMasks", "PhysicMaterials"), each read once when the repository is made, and the
// addressed clip repository of a scene.

#include "core/assets/AnimationLookups.h"
#include "engine/di/Inject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AssetStore;
}  // namespace engine

namespace tarnwell::core {

class AnimationClipRepository final : public IAnimationClipRepository {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>>;
    explicit AnimationClipRepository(engine::AssetStore& assets);
    [[nodiscard]] std::shared_ptr<const AnimationClip> GetAnimationClip(std::string_view name) const override;

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips_;
};

class AnimatorOverrideRepository final : public IAnimatorOverrideRepository {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>>;
    explicit AnimatorOverrideRepository(engine::AssetStore& assets);
    [[nodiscard]] std::shared_ptr<const AnimatorOverrideSet> GetAnimationOverride(
        std::string_view name) const override;

private:
    std::vector<std::shared_ptr<const AnimatorOverrideSet>> overrides_;
};

class AvatarMaskRepository final : public IAvatarMaskRepository {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>>;
    explicit AvatarMaskRepository(engine::AssetStore& assets);
    [[nodiscard]] std::shared_ptr<const AvatarMask> GetAvatarMask(std::string_view name) const override;

private:
    std::vector<std::shared_ptr<const AvatarMask>> masks_;
};

class PhysicsMaterialRepository final : public IPhysicsMaterialRepository {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>>;
    explicit PhysicsMaterialRepository(engine::AssetStore& assets);
    [[nodiscard]] std::shared_ptr<const PhysicMaterial> GetPhysicMaterial(
        std::string_view name) const override;

private:
    std::vector<std::shared_ptr<const PhysicMaterial>> materials_;
};

class AddressedAnimationClipRepository final : public IAddressedAnimationClipRepository {
public:
    using Inject = engine::Deps<engine::Borrowed<engine::AssetStore>>;
    explicit AddressedAnimationClipRepository(engine::AssetStore& assets);
    // Const, so a lookup cannot put a clip into clips_; filling the map is left to non-const code.
    [[nodiscard]] std::shared_ptr<const AnimationClip> GetAnimationClip(std::string_view name) const override;
    engine::Task LoadAssetsAsync() override;

private:
    // Held by reference, so the store must outlive this repository.
    engine::AssetStore& assets_;
    // The transparent std::less<> lets find take a string_view without building a std::string.
    // Keys are unique, so a name has at most one clip here, while the vectors above can hold
    // several assets of one name.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

}  // namespace tarnwell::core
