/*
 * Keeps a scene object and its agent in a NavMesh crowd in step. Around each crowd update,
 * BeforeCrowd gives the crowd whatever moved the object or changed its settings, and AfterCrowd
 * reads the result back and writes it to the object's transform. TryPlace makes the crowd agent
 * when there is none and sends a kept destination again, so orders outlive a Detach. The
 * transform's version, remembered after the agent's own writes, tells outside moves from its own.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/log/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {
namespace {

// How far from the object the agent may find its place on the mesh, and its destination.
constexpr glm::vec3 kPlacementExtents{1.0f, 2.0f, 1.0f};
constexpr glm::vec3 kDestinationExtents{2.0f, 3.0f, 2.0f};
// Below this the object has not moved (rounding through parents' matrices).
constexpr float kSamePlace = 1e-3f;
// Compared with squared flat distances, so no root is needed: 0.6 mm off in both x and z gives
// 0.72e-6, still the same place, while 0.8 mm in both gives 1.28e-6 and counts as moved.
constexpr float kSamePlaceSq = kSamePlace * kSamePlace;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float FlatDistanceSq(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

NavAgentParams NavMeshAgent::Params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    // Stopping is done by a top speed of zero, not by clearing the target: the crowd keeps the
    // path, and the agent goes on once the flag clears.
    p.maxSpeed = (isStopped || arrived_) ? 0.0f : speed;
    p.maxAcceleration = acceleration;
    p.avoidance = avoidance;
    return p;
}

glm::vec3 NavMeshAgent::ObjectFoot() const {
    return GetTransform().Position() - glm::vec3(0.0f, baseOffset, 0.0f);
}

void NavMeshAgent::OnEnable() {
    if (auto* system = GetWorld().FindModule<NavigationSystem>()) {
        system->Add(*this);
        TryPlace();
    }
}

void NavMeshAgent::OnDisable() {
    if (system_ != nullptr)
        system_->Remove(*this);
}

bool NavMeshAgent::TryPlace(bool ordered) {
    if (InCrowd())
        return true;
    // The old index is forgotten without RemoveAgent, because a full build starts a new crowd in
    // which that index may belong to another agent.
    mesh_ = nullptr;
    index_ = -1;
    NavMesh* mesh = system_ != nullptr ? system_->MeshFor(agentTypeId) : nullptr;
    const glm::vec3 foot = ObjectFoot();
    const auto at = mesh != nullptr ? mesh->FindNearest(foot, kPlacementExtents) : std::nullopt;
    if (!at) {
        // Agents made before the level's mesh is baked wait quietly; an order they cannot follow
        // is worth a line.
        if (mesh == nullptr && !ordered)
            return false;
        // Placement is tried again every step, so the warning comes once until a placement
        // succeeds; an explicit order logs each time.
        if (!offMeshLogged_ || ordered) {
            if (mesh == nullptr) {
                Log::Warning(
                    "NavMeshAgent \"{0}\": there is no navigation mesh for agent type {1}; it stays where it "
                    "is",
                    Name(), agentTypeId);
            } else {
                Log::Warning(
                    "NavMeshAgent \"{0}\" at ({1}, {2}, {3}) is not on the navigation mesh; it stays where "
                    "it is",
                    Name(), foot.x, foot.y, foot.z);
            }
            offMeshLogged_ = true;
        }
        return false;
    }
    applied_ = Params();
    const int index = mesh->AddAgent(*at, applied_);
    if (index < 0) {
        if (!offMeshLogged_)
            Log::Error("NavMeshAgent \"{0}\": the crowd is full ({1} agents); it stays where it is", Name(),
                       mesh->Settings().maxAgents);
        offMeshLogged_ = true;
        return false;
    }
    mesh_ = mesh;
    generation_ = mesh->Generation();
    index_ = index;
    offMeshLogged_ = false;
    position_ = at->position;
    seenVersion_ = GetTransform().WorldVersion();
    state_ = mesh->AgentState(index);
    // A refused destination is dropped, so that Destination and RemainingDistance don't report a
    // target the crowd isn't heading for.
    if (destination_ && !mesh->SetAgentTarget(index_, *destination_))
        destination_.reset();
    return true;
}

void NavMeshAgent::Detach() {
    // Must run while mesh_ and index_ still name the agent. destination_ is left alone for the
    // next TryPlace.
    if (InCrowd())
        mesh_->RemoveAgent(index_);
    mesh_ = nullptr;
    index_ = -1;
    state_ = {};
    desiredVelocity_ = glm::vec3(0.0f);
    velocity_ = glm::vec3(0.0f);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    if (!Finite(target)) {
        Log::Error(
            "NavMeshAgent \"{0}\": destination ({1}, {2}, {3}) is not a number; the previous one is kept",
            Name(), target.x, target.y, target.z);
        return false;
    }
    if (!TryPlace(true))
        return false;
    const auto point = mesh_->FindNearest(target, kDestinationExtents);
    if (!point) {
        Log::Warning(
            "NavMeshAgent \"{0}\": no point of the navigation mesh is near ({1}, {2}, {3}); the previous "
            "destination is kept",
            Name(), target.x, target.y, target.z);
        return false;
    }
    if (!mesh_->SetAgentTarget(index_, *point)) {
        Log::Error("NavMeshAgent \"{0}\": the crowd refused the destination ({1}, {2}, {3})", Name(),
                   target.x, target.y, target.z);
        return false;
    }
    // Stored only after the crowd has accepted it, so every failure above leaves the previous
    // destination in place. Clearing arrived_ lets Params give the full speed again at the next
    // BeforeCrowd.
    destination_ = point;
    arrived_ = false;
    state_ = mesh_->AgentState(index_);
    return true;
}

void NavMeshAgent::ResetPath() {
    destination_.reset();
    arrived_ = false;
    desiredVelocity_ = glm::vec3(0.0f);
    if (InCrowd())
        mesh_->ClearAgentTarget(index_);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMesh* mesh = system_ != nullptr ? system_->MeshFor(agentTypeId) : nullptr;
    const auto at =
        (mesh != nullptr && Finite(position)) ? mesh->FindNearest(position, kPlacementExtents) : std::nullopt;
    if (!at) {
        Log::Warning(
            "NavMeshAgent \"{0}\": cannot warp to ({1}, {2}, {3}), no point of the navigation mesh is near",
            Name(), position.x, position.y, position.z);
        return false;
    }
    // The object moves first because TryPlace searches around the object's own foot, not around
    // the requested position.
    GetTransform().SetPosition(at->position + glm::vec3(0.0f, baseOffset, 0.0f));
    if (InCrowd())
        mesh_->PlaceAgent(index_, *at);
    else if (!TryPlace())
        return false;
    // Moving the reference point along keeps the jump out of the velocity that AfterCrowd derives
    // from position_.
    position_ = at->position;
    velocity_ = glm::vec3(0.0f);
    return true;
}

glm::vec3 NavMeshAgent::Destination() const {
    return destination_ ? destination_->position : position_;
}

float NavMeshAgent::RemainingDistance() const {
    if (!InCrowd() || !destination_)
        return 0.0f;
    return mesh_->RemainingDistance(index_);
}

// ----- the navigation step -----

void NavMeshAgent::Follow() {
    clamped_ = false;
    // Nothing moved the object since the agent last put it down (with updatePosition off the crowd
    // may have moved the agent itself, which the object must undo).
    if (updatePosition && !state_.lost && GetTransform().WorldVersion() == seenVersion_)
        return;
    const glm::vec3 foot = ObjectFoot();
    if (state_.lost) {
        // Its polygon was carved away: take the nearest one left.
        if (const auto at = mesh_->FindNearest(foot, kPlacementExtents))
            mesh_->PlaceAgent(index_, *at);
    }
    const glm::vec3 current = mesh_->AgentState(index_).position;
    // Height is ignored, as the foot and the mesh surface may differ in y without the object
    // having moved.
    if (FlatDistanceSq(foot, current) <= kSamePlaceSq)
        return;
    const glm::vec3 reached = mesh_->MoveAgentAlongSurface(index_, foot);
    if (FlatDistanceSq(reached, foot) <= kSamePlaceSq)
        return;
    // The way along the surface is blocked. When the object stands on the mesh elsewhere it was
    // put there (carried or teleported): land there. Else it strayed off the mesh: stay at the edge.
    const auto at = mesh_->FindNearest(foot, kPlacementExtents);
    if (at && FlatDistanceSq(at->position, foot) <= kSamePlaceSq)
        mesh_->PlaceAgent(index_, *at);
    else
        clamped_ = true;
}

void NavMeshAgent::BeforeCrowd() {
    if (InCrowd() && mesh_ != system_->MeshFor(agentTypeId))
        Detach();  // its agent type changed: over to that type's mesh
    // Also picks up agents that were enabled before their mesh was built, or whose crowd a full
    // build replaced.
    if (!TryPlace())
        return;
    Follow();
    // Read after Follow, so that AfterCrowd measures only the crowd's own motion against it.
    beforeCrowd_ = mesh_->AgentState(index_).position;
    const NavAgentParams params = Params();
    if (params.radius != applied_.radius || params.height != applied_.height ||
        params.maxSpeed != applied_.maxSpeed || params.maxAcceleration != applied_.maxAcceleration ||
        params.avoidance != applied_.avoidance) {
        mesh_->SetAgentParams(index_, params);
        applied_ = params;
    }
}

void NavMeshAgent::AfterCrowd(float deltaSeconds) {
    if (!InCrowd())
        return;
    state_ = mesh_->AgentState(index_);
    const glm::vec3 moved = state_.position - beforeCrowd_;
    // The limit is a squared length, 0.01 mm. An agent at rest leaves the transform untouched, so
    // its version stays the same and Follow can return early next step.
    if (updatePosition && (clamped_ || glm::dot(moved, moved) > 1e-10f))
        WriteObject(state_.position, deltaSeconds);
    // Over the whole step: what moved the object before it and what the crowd did in it.
    velocity_ = (state_.position - position_) / deltaSeconds;
    position_ = state_.position;
    // Taken after WriteObject; earlier, the agent's own write would look like an outside move in
    // the next Follow.
    seenVersion_ = GetTransform().WorldVersion();
    // nearEndDistance is infinite until the next corners reach the path's end, so a distant target
    // can't count as arrived. A partial path counts at its own end. It is judged anew each step:
    // with a stoppingDistance of 0.5, an agent pushed from 0.4 to 0.7 gets its speed back.
    arrived_ = destination_.has_value() && !state_.pathPending && state_.nearEndDistance <= stoppingDistance;
    desiredVelocity_ = (isStopped || arrived_ || !destination_) ? glm::vec3(0.0f) : state_.desiredVelocity;
}

void NavMeshAgent::WriteObject(const glm::vec3& agentPosition, float deltaSeconds) {
    Transform& t = GetTransform();
    t.SetPosition(agentPosition + glm::vec3(0.0f, baseOffset, 0.0f));
    const glm::vec3 v = state_.velocity;
    // Below 0.01 m/s the direction is mostly noise, so the object keeps its heading.
    if (angularSpeed <= 0.0f || v.x * v.x + v.z * v.z < 1e-4f)
        return;
    // Turn towards its own motion, at most angularSpeed this step.
    const glm::quat target = glm::angleAxis(std::atan2(v.x, v.z), glm::vec3(0, 1, 0));
    const glm::quat from = t.Rotation();
    // A quaternion and its negative are the same rotation, hence abs, which yields the shorter
    // angle; min keeps rounding above 1 from making acos return NaN.
    const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(from, target)))));
    const float step = angularSpeed * deltaSeconds;
    // At 120 degrees per second and a step of 0.02 s, step is 2.4; with 60 degrees to go, slerp
    // covers 0.04 of the turn. The first case also avoids dividing by a zero angle.
    t.SetRotation(angle <= step ? target : glm::slerp(from, target, step / angle));
}

}  // namespace engine
