// Every template, sound and clip the catalogue names exists in the packaged assets, so that a
// misspelt name fails here and not in a player's hands.

#include "CatalogueFixture.h"
#include "CatalogueNames.h"

#include "actors/ActorComponents.h"
#include "core/assets/AnimationRepositories.h"
#include "core/wiring/CoreComponents.h"
#include "engine/anim/AnimationAssets.h"
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/WavReader.h"
#include "engine/cameras/CameraComponents.h"
#include "engine/fx/FxSystem.h"
#include "engine/ik/IkSolvers.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "engine/ui/UiToolkitComponents.h"
#include "feedback/FeedbackComponents.h"
#include "inventory/world/WorldItemComponents.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>

namespace tarnwell::catalogue::testing {
namespace {

// Names that are meant to have no packaged asset here, with the reason.
const std::map<std::string, std::string> kAbsentTemplates = {
    {"BigIconLeftButton.UIElement", "interface templates belong to the interface"},
    {"MainButton.UIElement", "interface templates belong to the interface"},
    {"ScaleableRichIconButton.UIElement", "interface templates belong to the interface"},
    {"CashStackParticles.UIElement", "interface templates belong to the interface"},
    {"GoldStackParticles.UIElement", "interface templates belong to the interface"},
    {"RayParticle.UIElement", "interface templates belong to the interface"},
    {"BasicZoneBlue", "the explosive's indicator is read by nothing"},
};

// Gathers the names from every configuration in the scope. The floating text is bound under an
// identifier and is added by hand, as its templates would otherwise go unchecked. The list holds
// plain pointers, so the configurations have to stay alive in the scope until the names are
// collected.
CatalogueNames Names(CatalogueScope& catalogue) {
    std::vector<const core::IPrefabConfiguration*> all;
    for (const auto& config : catalogue.scope.ResolveAll<core::IPrefabConfiguration>())
        all.push_back(config.get());
    all.push_back(catalogue.scope.ResolveId<core::IPrefabConfiguration>(kFloatingTextConfigId).get());
    return CollectNames(all);
}

// GoogleTest builds this fixture anew for each test, so every test has its own world, asset store
// and catalogue. The members are initialised in the order they are declared, and that order
// matters: the store needs the world's registry, and the names need the catalogue.
class CatalogueAssetsTest : public ::testing::Test {
protected:
    // Runs after the members are initialised, so the store already holds the registry that is
    // filled here. The types only have to be registered before the first load, which happens in
    // the test bodies.
    CatalogueAssetsTest() {
        engine::RegisterRenderComponents(world.Registry());
        engine::RegisterAudioComponents(world.Registry());
        engine::RegisterAnimationComponents(world.Registry());
        engine::RegisterIkComponents(world.Registry());
        engine::RegisterFxComponents(world.Registry());
        engine::RegisterPhysicsComponents(world.Registry());  // pick-ups carry their triggers
        core::RegisterCoreComponents(world.Registry());
        actors::RegisterActorComponents(world.Registry());         // aim rigs and the controllers' shooters
        inventory::RegisterWorldItemComponents(world.Registry());  // item visuals carry their own
        engine::RegisterCameraComponents(world.Registry());        // camera templates carry their rigs
        feedback::RegisterFeedbackComponents(world.Registry());
        engine::RegisterUiToolkitComponents(world.Registry());  // the damage number's text mesh
        engine::RegisterPhysicsComponents(world.Registry());    // the environment's boundary walls
    }

    /// The names of the set that no template answers.
    std::vector<std::string> Unloadable(const std::set<std::string>& wanted) {
        // Filled in the order of the set, so the names come out sorted.
        std::vector<std::string> missing;
        for (const std::string& name : wanted) {
            // Names that are absent on purpose are passed over before any load is tried.
            if (kAbsentTemplates.contains(name))
                continue;
            // The load is only requested here. Serving the pending requests comes next, and the
            // outcome is read after that.
            auto load = assets->LoadTemplateAsync(name);
            assets->ServePending();
            // A load that fails and one that succeeds without a template both count as missing.
            // The result is not asked for when the load has failed.
            if (!load->Succeeded() || load->Result() == nullptr)
                missing.push_back(name);
        }
        return missing;
    }

    engine::World world;
    std::shared_ptr<engine::AssetStore> assets =
        std::make_shared<engine::AssetStore>(engine::AssetStore::DefaultRoot(), world.Registry());
    CatalogueScope catalogue;
    CatalogueNames names = Names(catalogue);
};

// Adds one failure per name without stopping, so a single run lists all the missing templates.
TEST_F(CatalogueAssetsTest, EveryNamedTemplateLoadsUnderItsName) {
    for (const std::string& name : Unloadable(names.templates)) ADD_FAILURE() << "no template " << name;
}

TEST_F(CatalogueAssetsTest, EveryNamedClipAnimatorAvatarAndMaskExists) {
    for (const std::string& name : Unloadable(names.animationClips)) ADD_FAILURE() << "no clip " << name;
    for (const std::string& name : Unloadable(names.animation))
        ADD_FAILURE() << "no animation template " << name;
    // Masks are looked up through their repository, while the clips and animation templates above
    // go through the template loader.
    const core::AvatarMaskRepository masks(*assets);
    for (const std::string& name : names.avatarMasks) {
        EXPECT_NE(masks.GetAvatarMask(name), nullptr) << "no avatar mask " << name;
    }
}

// Looks at the object itself and not at its children, and the type name must match exactly.
bool HasComponent(const engine::ObjectDesc& desc, std::string_view type) {
    return std::any_of(desc.components.begin(), desc.components.end(),
                       [&](const engine::ComponentDesc& c) { return c.type->name == type; });
}

// Searches direct children only and returns the first match, or null when there is none. The
// pointer leads into the given description and is valid no longer than that is.
const engine::ObjectDesc* Child(const engine::ObjectDesc& desc, std::string_view name) {
    for (const auto& child : desc.children) {
        if (child.name == name)
            return &child;
    }
    return nullptr;
}

// Searches the object and then its descendants, depth first, stopping at the first renderer. An
// object without children and without a renderer gives false.
bool AnyRenderer(const engine::ObjectDesc& desc) {
    return HasComponent(desc, "MeshRenderer") || std::any_of(desc.children.begin(), desc.children.end(),
                                                             [](const auto& c) { return AnyRenderer(c); });
}

// Checks the structure inside the templates: pickups, weapons, terrain, cameras and then the arm
// bones of three characters.
TEST_F(CatalogueAssetsTest, TemplatesHaveWhatTheirComposersNeed) {
    // The result is dereferenced directly, so each name passed in has to load. The returned
    // reference points into the template, which must outlive the local load handle.
    const auto root = [&](const std::string& name) -> const engine::ObjectDesc& {
        auto load = assets->LoadTemplateAsync(name);
        assets->ServePending();
        return load->Result()->root;
    };
    for (const auto* config : catalogue.provider->GetAllConfigWith(core::Config::ScaleModifier)) {
        // A pickup lies in the level through the collectable composer, which sizes its collider
        // from the renderer of the object itself.
        if (config->PrefabName().starts_with("Default."))
            continue;
        EXPECT_TRUE(HasComponent(root(config->PrefabName()), "MeshRenderer")) << config->PrefabName();
    }
    for (const auto* config : catalogue.provider->GetAllConfigWith(core::Config::WeaponSettings)) {
        const engine::ObjectDesc& weapon = root(config->PrefabName());
        // The distance check below multiplies its position by the weapon's scale: a barrel 0.5
        // from the origin passes at scale 1, but at scale 0.7 it is only 0.35 away and fails.
        const engine::ObjectDesc* barrel = Child(weapon, "Barrel");
        ASSERT_NE(barrel, nullptr) << config->PrefabName();
        EXPECT_NE(Child(weapon, "Aim"), nullptr) << config->PrefabName();
        // Clear of the widest holder's capsule (radius 0.26) from the hand at its side.
        EXPECT_GT(glm::length(barrel->position * weapon.scale), 0.4f) << config->PrefabName();
    }
    // Here a renderer at any depth will do, whereas a pickup needs one on its root.
    for (const char* terrain : {"OrangeCube.terrain", "Default.terrain"}) {
        EXPECT_TRUE(AnyRenderer(root(terrain)));
    }
    for (const auto* config : catalogue.provider->GetAllConfigWith(core::Config::CameraSettings)) {
        EXPECT_TRUE(HasComponent(root(config->PrefabName()), "Camera")) << config->PrefabName();
    }
    for (const char* character : {"PlayerCyberPunk.PlayerUnitActor", "Droid.unitActor", "Typhon.unitActor"}) {
        // Moves one bone down with each step, so the names must form an unbroken chain of parent
        // and child from Root to Hand_R. A bone that hangs elsewhere in the skeleton counts as
        // lacking.
        const engine::ObjectDesc* at = &root(character);
        for (const char* bone : {"Root", "Hips", "Spine_01", "Spine_02", "Spine_03", "Clavicle_R",
                                 "Shoulder_R", "Elbow_R", "Hand_R"}) {
            at = Child(*at, bone);
            // Stops at the first gap, because the next step would dereference the null pointer.
            ASSERT_NE(at, nullptr) << character << " lacks " << bone;
        }
    }
}

TEST_F(CatalogueAssetsTest, EveryNamedSoundIsAPackagedClip) {
    std::vector<std::string> missing;
    for (const std::string& name : names.audioClips) {
        // The name is used whole, suffix included: "collectammo.AudioClip" is read from
        // "AudioClips/collectammo.AudioClip.wav".
        const auto bytes = assets->LoadText("AudioClips/" + name + ".wav");
        if (!bytes) {
            missing.push_back(name);
        } else if (auto clip = engine::ReadWav(bytes.Value(), name); !clip) {
            // The file exists but cannot be read as a WAV, so the reader's message is added to
            // tell this case from an absent file.
            missing.push_back(name + ": " + clip.Error().message);
        }
    }
    for (const std::string& name : missing) ADD_FAILURE() << "no sound " << name;
}

}  // namespace
}  // namespace tarnwell::catalogue::testing
