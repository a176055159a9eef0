#pragma once
// A headless world with the packaged assets, animation and IK, for tests that play the humanoid
// robot: its template, controller and clips as they ship.

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/ik/IkSolvers.h"
#include "engine/ik/IkSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

#include <memory>

namespace engine::testing {

struct RigWorld {
    World world;
    AssetStore* assets = nullptr;
    AnimationSystem* animation = nullptr;
    IkSystem* ik = nullptr;

    explicit RigWorld(GraphicsDevice* device = nullptr) {
        RegisterRenderComponents(world.Registry());
        RegisterAnimationComponents(world.Registry());
        RegisterIkComponents(world.Registry());
        assets = &world.AddModule(std::make_unique<AssetStore>(AssetStore::DefaultRoot(), world.Registry()));
        world.AddModule(std::make_unique<RenderSystem>(device, glm::ivec2(640, 360)));
        animation = &world.AddModule(std::make_unique<AnimationSystem>(assets));
        ik = &world.AddModule(std::make_unique<IkSystem>());
        world.CreateEmptyScene("Main");
    }

    /// A robot from the packaged rig template at `position`, facing `yawDegrees`.
    GameObject& Robot(const glm::vec3& position = glm::vec3(0.0f), float yawDegrees = 0.0f) {
        auto asset = assets->LoadTemplate("Prefabs/Characters/HumanoidRobot.gameObject");
        InstantiateOptions options;
        options.position = position;
        options.rotation = Transform::FromEuler({0, yawDegrees, 0});
        return world.Instantiate(asset->root, options);
    }
};

}  // namespace engine::testing
