/*
 * Answers lookups of animation and physics assets by name from lists held in memory. The
 * folder-based repositories read their whole folder while being constructed and then just search
 * it, so a lookup does no loading. The addressed clip repository starts empty instead, and its
 * lookups depend on LoadAssetsAsync having run.
 */
#include "core/assets/AnimationRepositories.h"

#include "core/assets/AssetFolder.h"
#include "core/prefabs/GamePrefabTypeName.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/assets/AssetStore.h"

namespace tarnwell::core {

namespace {

// The clips of the clip templates in a folder, in path order; unreadable ones are logged and left out.
std::vector<std::shared_ptr<const AnimationClip>> LoadClipFolder(engine::AssetStore& assets,
                                                                 std::string_view folder) {
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    for (const auto& asset : assets.LoadAllTemplates(folder)) {
        // A template that yields no clip gives null and is skipped, so the list holds no null
        // entries.
        if (auto clip = engine::ClipFromTemplate(*asset))
            clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace

// Loading happens once, in the initialiser, so the cost falls on construction and clips added to
// the folder later are not picked up.
AnimationClipRepository::AnimationClipRepository(engine::AssetStore& assets)
    : clips_(LoadClipFolder(assets, "AnimationClips")) {}
std::shared_ptr<const AnimationClip> AnimationClipRepository::GetAnimationClip(std::string_view name) const {
    return FindByName(clips_, name);
}

AnimatorOverrideRepository::AnimatorOverrideRepository(engine::AssetStore& assets)
    : overrides_(
          LoadAssetFolder<AnimatorOverrideSet>(assets, "AnimationOverrides", AnimatorOverrideSetFromJson)) {}
std::shared_ptr<const AnimatorOverrideSet> AnimatorOverrideRepository::GetAnimationOverride(
    std::string_view name) const {
    return FindByName(overrides_, name);
}

AvatarMaskRepository::AvatarMaskRepository(engine::AssetStore& assets)
    : masks_(LoadAssetFolder<AvatarMask>(assets, "AvatarMasks", AvatarMaskFromJson)) {}
std::shared_ptr<const AvatarMask> AvatarMaskRepository::GetAvatarMask(std::string_view name) const {
    return FindByName(masks_, name);
}

PhysicsMaterialRepository::PhysicsMaterialRepository(engine::AssetStore& assets)
    : materials_(LoadAssetFolder<PhysicMaterial>(assets, "PhysicMaterials", PhysicMaterialFromJson)) {}
std::shared_ptr<const PhysicMaterial> PhysicsMaterialRepository::GetPhysicMaterial(
    std::string_view name) const {
    return FindByName(materials_, name);
}

// Keeps the store for the later load and reads nothing yet; until then each lookup returns null.
AddressedAnimationClipRepository::AddressedAnimationClipRepository(engine::AssetStore& assets)
    : assets_(assets) {}

std::shared_ptr<const AnimationClip> AddressedAnimationClipRepository::GetAnimationClip(
    std::string_view name) const {
    auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : found->second;
}

engine::Task AddressedAnimationClipRepository::LoadAssetsAsync() {
    // Every template labelled with the clip kind, wherever it lies; the first of a name wins.
    auto load =
        assets_.LoadTemplatesByLabelAsync(std::string(GamePrefabTypeName(GamePrefabType::AnimationClip)),
                                          [this](const engine::TemplateAsset& asset) {
                                              // Tested before the conversion, so a template whose
                                              // name is already stored is not converted again. The
                                              // key stored below is the clip's own name; should it
                                              // differ from the root's, emplace still leaves an
                                              // existing entry in place.
                                              if (clips_.contains(asset.root.name))
                                                  return;
                                              if (auto clip = engine::ClipFromTemplate(asset))
                                                  clips_.emplace(clip->Name, std::move(clip));
                                          });
    // The coroutine is suspended here until the load has finished. The load handle is a local of
    // the coroutine and so lives across the wait, while the callback writes to clips_ through
    // this.
    co_await load->Wait();
}

}  // namespace tarnwell::core
