#pragma once
// The test world with the packaged assets, animation and IK, for tests that
// play the humanoid robot: its template, controller and clips as they ship.

#include "engine/anim/AnimationAssets.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/ik/IkSolvers.h"
#include "engine/ik/IkSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "tests/support/TestWorld.h"

#include <memory>

namespace engine::testing {

struct RigWorld {
    tarnwell_testing::TestWorld built;
    World& world = built.world;
    AssetStore* assets = nullptr;
    AnimationSystem* animation = nullptr;
    IkSystem* ik = nullptr;

    explicit RigWorld(GraphicsDevice* device = nullptr) {
        built.Modules(
            {.assets = AssetStore::DefaultRoot(),
             .render = true,
             .device = device,
             .renderSize = glm::ivec2(640, 360),
             .animation = true,
             .ik = true,
             .components = {RegisterRenderComponents, RegisterAnimationComponents, RegisterIkComponents}});
        assets = built.assets;
        animation = built.animation;
        ik = built.ik;
        built.Scene("Main");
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
