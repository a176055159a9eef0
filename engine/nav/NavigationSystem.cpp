/*
 * Owns the navigation meshes and drives the agents and obstacles that register with it. Those
 * components are held as plain pointers and point back to the system and its meshes, so each
 * removal, of a mesh, a component or the system itself, must clear the links on the other side
 * first. Obstacle changes are not applied when they happen: they are found by polling in Step,
 * which carves before the agents move. Build and Remove may therefore leave obstacles marked dirty
 * for the next step to handle.
 */
#include "engine/nav/NavigationSystem.h"

#include "engine/log/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

NavigationSystem::NavigationSystem() = default;

// Agents and obstacles may outlive the system. Clearing their back pointers keeps a later disable
// from calling into it, and the agents detach here while the meshes still exist.
NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : agents_) {
        agent->Detach();
        agent->system_ = nullptr;
    }
    for (NavMeshObstacle* obstacle : obstacles_) {
        obstacle->carved_.clear();
        obstacle->system_ = nullptr;
    }
}

NavMesh* NavigationSystem::Build(const NavMeshBuildSettings& settings, const NavGeometry& geometry) {
    NavMesh* mesh = MeshFor(settings.agentTypeId);
    if (mesh != nullptr && !(mesh->Settings() == settings)) {
        Remove(mesh);  // other figures: obstacles were grown and crowds sized for the old ones
        mesh = nullptr;
    }
    if (mesh == nullptr) {
        meshes_.push_back(std::make_unique<NavMesh>(settings));
        mesh = meshes_.back().get();
        // A new mesh has no holes yet, and ApplyObstacles passes over obstacles that did not
        // change, so all are marked to be carved again.
        for (NavMeshObstacle* obstacle : obstacles_) obstacle->dirty_ = true;
    }
    if (!mesh->Build(geometry)) {
        Log::Error(
            "NavMesh: nothing walkable to build the navigation mesh of agent type {0} from ({1} triangles)",
            settings.agentTypeId, geometry.TriangleCount());
        Remove(mesh);
        return nullptr;
    }
    return mesh;
}

// Matches by address only, so null or a mesh already dropped is ignored without being
// dereferenced.
void NavigationSystem::Remove(NavMesh* mesh) {
    auto it = std::find_if(meshes_.begin(), meshes_.end(), [&](const auto& m) { return m.get() == mesh; });
    if (it == meshes_.end())
        return;
    for (NavMeshAgent* agent : agents_) {
        if (agent->mesh_ == mesh)
            agent->Detach();
    }
    // These entries hold the mesh's address, which Uncarve would otherwise use after the mesh is
    // freed. The obstacles need no removal from a mesh that is about to go.
    for (NavMeshObstacle* obstacle : obstacles_) {
        std::erase_if(obstacle->carved_, [&](const auto& entry) { return entry.first == mesh; });
    }
    meshes_.erase(it);
}

NavMesh* NavigationSystem::MeshFor(int agentTypeId) const {
    for (const auto& mesh : meshes_) {
        if (mesh->Settings().agentTypeId == agentTypeId)
            return mesh.get();
    }
    return nullptr;
}

std::vector<NavMesh*> NavigationSystem::Meshes() const {
    std::vector<NavMesh*> out;
    for (const auto& mesh : meshes_) out.push_back(mesh.get());
    return out;
}

std::optional<NavMeshHit> NavigationSystem::SamplePosition(const glm::vec3& position, float maxDistance,
                                                           int areaMask) const {
    std::optional<NavMeshHit> best;
    for (const auto& mesh : meshes_) {
        const auto point = mesh->SamplePosition(position, maxDistance, areaMask);
        if (!point)
            continue;
        const float distance = glm::distance(point->position, position);
        // The strict comparison lets the mesh built first win when two are equally near.
        if (!best || distance < best->distance)
            best = NavMeshHit{point->position, distance};
    }
    return best;
}

void NavigationSystem::RegisterPhases(PhaseSlots& slots) {
    slots.Add(FramePhase::Navigation, [this](World& world) { Step(world.GetClock().DeltaTime()); });
}

// The order matters: holes are cut before agents are projected onto the mesh, every agent has
// handed in its state before any crowd moves, and results are read only after all crowds have.
void NavigationSystem::Step(float deltaSeconds) {
    ApplyObstacles();
    for (const auto& mesh : meshes_) mesh->UpdateObstacles();
    // Obstacles are already applied here, so a paused clock still updates the mesh; a delta that
    // is not a number stops here too.
    if (!(deltaSeconds > 0.0f))
        return;
    for (NavMeshAgent* agent : agents_) agent->BeforeCrowd();
    for (const auto& mesh : meshes_) mesh->Update(deltaSeconds);
    for (NavMeshAgent* agent : agents_) agent->AfterCrowd(deltaSeconds);
}

// ----- obstacles -----

void NavigationSystem::ApplyObstacles() {
    for (NavMeshObstacle* obstacle : obstacles_) {
        // Two tests keep tile rebuilds rare. This one avoids computing the pose; the next catches
        // changes that cancel out, such as size 2 at scale 1 becoming size 1 at scale 2, where the
        // half extent stays 1.
        if (!obstacle->dirty_ && obstacle->Unchanged())
            continue;
        obstacle->MarkSeen();
        const NavMeshObstacle::Pose pose = obstacle->CurrentPose();
        if (!obstacle->dirty_ && pose == obstacle->applied_)
            continue;
        // The old holes go first, since Carve appends to the list of ids and would leave the
        // earlier ones in the meshes.
        Uncarve(*obstacle);
        obstacle->applied_ = pose;
        obstacle->dirty_ = false;
        if (pose.carving)
            Carve(*obstacle);
    }
}

void NavigationSystem::Carve(NavMeshObstacle& obstacle) {
    const NavMeshObstacle::Pose& pose = obstacle.applied_;
    const glm::vec3& h = pose.halfExtents;
    // One sum checks all seven values, because an infinite or not-a-number term makes the whole
    // sum non-finite.
    const bool finite =
        std::isfinite(pose.center.x + pose.center.y + pose.center.z + h.x + h.y + h.z + pose.yaw);
    if (!finite || !(h.x > 0.0f && h.y > 0.0f && h.z > 0.0f)) {
        // Logged once per bad spell: the flag is cleared below when the obstacle next has a valid
        // box.
        if (!obstacle.degenerateLogged_) {
            Log::Error("NavMeshObstacle \"{0}\": size ({1}, {2}, {3}) is not a box; it does not carve",
                       obstacle.Name(), obstacle.size.x, obstacle.size.y, obstacle.size.z);
            obstacle.degenerateLogged_ = true;
        }
        return;
    }
    obstacle.degenerateLogged_ = false;
    for (const auto& mesh : meshes_) {
        const int id = mesh->AddObstacle(pose.center, h, pose.yaw);
        // A full mesh is skipped while the others are still carved, so the obstacle may end up
        // with holes in only some of them.
        if (id < 0) {
            Log::Error(
                "NavMeshObstacle \"{0}\": the navigation mesh holds {1} obstacles already; it does not carve",
                obstacle.Name(), mesh->Settings().maxObstacles);
            continue;
        }
        obstacle.carved_.emplace_back(mesh.get(), id);
    }
}

void NavigationSystem::Uncarve(NavMeshObstacle& obstacle) {
    for (const auto& [mesh, id] : obstacle.carved_) mesh->RemoveObstacle(id);
    obstacle.carved_.clear();
}

// ----- registration -----

void NavigationSystem::Add(NavMeshAgent& agent) {
    // Adding the same agent twice must not list it twice, or it would be stepped twice per frame.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end())
        agents_.push_back(&agent);
    agent.system_ = this;
}

void NavigationSystem::Remove(NavMeshAgent& agent) {
    agent.Detach();
    std::erase(agents_, &agent);
    agent.system_ = nullptr;
}

void NavigationSystem::Add(NavMeshObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end())
        obstacles_.push_back(&obstacle);
    obstacle.system_ = this;
    // Removal took its holes away, so an obstacle enabled again must be carved even if it has not
    // moved since.
    obstacle.dirty_ = true;
}

// The holes are given back to the meshes while the obstacle still knows their ids.
void NavigationSystem::Remove(NavMeshObstacle& obstacle) {
    Uncarve(obstacle);
    std::erase(obstacles_, &obstacle);
    obstacle.system_ = nullptr;
}

}  // namespace engine
