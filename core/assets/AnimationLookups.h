#pragma once
// Contracts of the synchronous animation, mask and material lookups: each finds the first asset
// of its folder named exactly (case-sensitive) as asked, or null, without a log line.

#include "core/assets/AnimationClip.h"
#include "core/assets/AnimatorOverrideSet.h"
#include "core/assets/AvatarMask.h"
#include "core/assets/PhysicMaterial.h"
#include "engine/time/Task.h"

#include <memory>
#include <string_view>

namespace tarnwell::core {

class IAnimationClipRepository {
public:
    virtual ~IAnimationClipRepository() = default;
    [[nodiscard]] virtual std::shared_ptr<const AnimationClip> GetAnimationClip(
        std::string_view name) const = 0;
};

class IAnimatorOverrideRepository {
public:
    virtual ~IAnimatorOverrideRepository() = default;
    [[nodiscard]] virtual std::shared_ptr<const AnimatorOverrideSet> GetAnimationOverride(
        std::string_view name) const = 0;
};

class IAvatarMaskRepository {
public:
    virtual ~IAvatarMaskRepository() = default;
    [[nodiscard]] virtual std::shared_ptr<const AvatarMask> GetAvatarMask(std::string_view name) const = 0;
};

class IPhysicsMaterialRepository {
public:
    virtual ~IPhysicsMaterialRepository() = default;
    [[nodiscard]] virtual std::shared_ptr<const PhysicMaterial> GetPhysicMaterial(
        std::string_view name) const = 0;
};

/// Animation clips of the "AnimationClip" group, filled per scene by LoadAssetsAsync.
class IAddressedAnimationClipRepository {
public:
    virtual ~IAddressedAnimationClipRepository() = default;
    /// The clip stored under exactly `name`; null when not loaded. Never loads.
    [[nodiscard]] virtual std::shared_ptr<const AnimationClip> GetAnimationClip(
        std::string_view name) const = 0;
    /// Loads the group; the first clip of a name wins. The repository must outlive the task.
    virtual engine::Task LoadAssetsAsync() = 0;
};

}  // namespace tarnwell::core
