#pragma once
// A headless world with real navigation: geometry from boxes drawn by mesh renderers, a surface
// that builds the mesh from them, agents on objects, stepped frame by frame.

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {

class NavFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    void SetUp() override;

    /// A box drawn by a mesh renderer, a child of the terrain (so the surface collects it).
    GameObject& AddBox(const glm::vec3& center, const glm::vec3& size);
    /// A 1 m thick floor whose top is at y = 0.
    GameObject& AddFloor(const glm::vec2& min, const glm::vec2& max);
    /// Builds the terrain's mesh for agent type 0; fails the test when nothing is built.
    NavMesh& Build();
    NavMeshAgent& AddAgent(const std::string& name, const glm::vec3& position,
                           const std::function<void(NavMeshAgent&)>& configure = {});
    NavMeshObstacle& AddObstacle(const glm::vec3& position, const glm::vec3& size);
    /// Steps frames until `done` holds or `seconds` have passed; true when `done` held.
    bool RunUntil(const std::function<bool()>& done, float seconds);
    void Run(float seconds);

    World world;
    NavigationSystem* nav = nullptr;
    GameObject* terrain = nullptr;
    NavMeshSurface* surface = nullptr;
};

/// Distance in the ground plane.
float Flat(const glm::vec3& a, const glm::vec3& b);

}  // namespace engine::testing
