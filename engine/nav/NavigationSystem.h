#pragma once
// The world's navigation: the meshes (one per agent type), their obstacles and crowds, and the
// step that ties agents to their objects. A world module.
//
// One navigation step, in the frame's Navigation phase (after Update and the due tasks, before
// animation), with the frame's scaled delta:
//   1. obstacles that appeared, moved, changed or went are applied; their tiles are rebuilt
//   2. each agent follows its object (re-projected onto the mesh) and takes its settings
//   3. the crowds plan and steer
//   4. each agent reports its desired velocity and, with `updatePosition`, moves its object
// A paused clock (delta 0) still applies obstacles but moves nothing.

#include "engine/nav/NavMesh.h"
#include "engine/scene/WorldModule.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class World;

/// The result of sampling the mesh.
struct NavMeshHit {
    glm::vec3 position{0.0f};
    float distance = 0.0f;
};

class NavigationSystem final : public WorldModule {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    /// Builds (or rebuilds from scratch) the mesh of `settings.agentTypeId` from `geometry`,
    /// replacing the one of that type. Null, with a log line, when nothing walkable is in it.
    NavMesh* Build(const NavMeshBuildSettings& settings, const NavGeometry& geometry);
    /// Drops a mesh; its agents leave it and wait for another.
    void Remove(NavMesh* mesh);
    /// The mesh agents of this type walk on, or null.
    [[nodiscard]] NavMesh* MeshFor(int agentTypeId) const;
    /// Every mesh, in the order they were first built.
    [[nodiscard]] std::vector<NavMesh*> Meshes() const;

    /// The nearest point of any mesh within `maxDistance` (straight line) of `position`, on areas
    /// in `areaMask` (-1: all). None when there is no such point.
    [[nodiscard]] std::optional<NavMeshHit> SamplePosition(const glm::vec3& position, float maxDistance,
                                                           int areaMask = -1) const;

    /// One navigation step of `deltaSeconds` (see above).
    void Step(float deltaSeconds);
    /// Runs Step with the clock's delta in the Navigation phase.
    void RegisterPhases(PhaseSlots& slots) override;

    [[nodiscard]] size_t AgentCount() const { return agents_.size(); }

    // Called by the components themselves.
    void Add(NavMeshAgent& agent);
    void Remove(NavMeshAgent& agent);
    void Add(NavMeshObstacle& obstacle);
    void Remove(NavMeshObstacle& obstacle);

private:
    void ApplyObstacles();
    void Carve(NavMeshObstacle& obstacle);
    static void Uncarve(NavMeshObstacle& obstacle);

    std::vector<std::unique_ptr<NavMesh>> meshes_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
};

}  // namespace engine
