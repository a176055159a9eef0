#pragma once
// A character that finds its way over the navigation mesh of its agent type.
//
// The agent follows its object: whatever moved the object since the last step (game code, root
// motion, physics) moves the agent too, kept on the mesh. It then plans and steers with the crowd
// and reports the velocity it wants along its path, whatever its acceleration: an agent with
// acceleration 0 never walks by itself, yet its desired velocity still points along the path, for
// an animation-driven mover to follow. With `updatePosition` on, the agent's own motion (and the push
// back onto the mesh when the object strayed off it) is written to the object; off, the object is
// left entirely to the game.
//
// The agent joins the crowd when enabled and leaves it when disabled or destroyed. While it is
// not on a mesh it stays where it is: it logs once when its object is too far from the mesh, and
// when ordered to go somewhere without a mesh; it joins as soon as a mesh is near.

#include "engine/nav/NavMesh.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>

namespace engine {

class NavigationSystem;

class NavMeshAgent final : public Component {
public:
    // ----- settings (read at every step) -----
    /// Top speed along the path, m/s.
    float speed = 3.5f;
    /// Degrees per second the object turns towards its own motion (when the agent moves it).
    float angularSpeed = 120.0f;
    /// m/s²; 0: the agent never walks by itself (an outside mover follows its desired velocity;
    /// the crowd still pushes overlapping agents apart).
    float acceleration = 8.0f;
    /// The agent stops (desired velocity 0) this far along the path from its destination.
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    /// Height of the object's origin above the agent's point on the mesh.
    float baseOffset = 0.0f;
    int agentTypeId = 0;
    /// 0: none; 1 to 4: low to high quality obstacle avoidance.
    int avoidance = 3;
    bool updatePosition = true;
    bool isStopped = false;

    // ----- orders -----
    /// Plans a path to the mesh point nearest `target`. False, with a log line and the previous
    /// destination kept, for a target that is not a number or has no mesh point near it, or
    /// while the agent is not on a mesh.
    bool SetDestination(const glm::vec3& target);
    /// Drops the path and the destination.
    void ResetPath();
    /// Moves the agent and its object at once to the mesh point nearest `position`, keeping the
    /// destination. False, nothing moved, when no mesh point is near it.
    bool Warp(const glm::vec3& position);

    // ----- state -----
    [[nodiscard]] bool IsOnNavMesh() const { return InCrowd(); }
    /// The mesh point the agent is heading for (its position when it has none).
    [[nodiscard]] glm::vec3 Destination() const;
    [[nodiscard]] bool HasPath() const { return InCrowd() && destination_.has_value(); }
    [[nodiscard]] bool PathPending() const { return state_.pathPending; }
    /// Path length left to the destination; 0 without one.
    [[nodiscard]] float RemainingDistance() const;
    /// Along the path at `speed` (slowing on the last metres), avoidance included; zero when
    /// stopped, arrived within the stopping distance, or without a path.
    [[nodiscard]] glm::vec3 DesiredVelocity() const { return desiredVelocity_; }
    /// How the agent actually moved over the last step, whoever moved it.
    [[nodiscard]] glm::vec3 Velocity() const { return velocity_; }
    [[nodiscard]] float CurrentSpeed() const { return glm::length(velocity_); }
    /// The agent's point on the mesh.
    [[nodiscard]] glm::vec3 NextPosition() const { return position_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    [[nodiscard]] NavAgentParams Params() const;
    /// In the current crowd of its mesh (a full rebuild starts a new crowd without it).
    [[nodiscard]] bool InCrowd() const {
        return index_ >= 0 && mesh_ != nullptr && generation_ == mesh_->Generation();
    }
    [[nodiscard]] glm::vec3 ObjectFoot() const;
    /// Joins the crowd of its agent type's mesh near its object. False otherwise, logged once
    /// when off the mesh; without a mesh logged only for an `ordered` placement.
    bool TryPlace(bool ordered = false);
    void Detach();
    void BeforeCrowd();
    void AfterCrowd(float deltaSeconds);
    void Follow();
    void WriteObject(const glm::vec3& agentPosition, float deltaSeconds);

    NavigationSystem* system_ = nullptr;
    NavMesh* mesh_ = nullptr;
    std::uint64_t generation_ = 0;
    int index_ = -1;
    NavAgentParams applied_{};
    std::optional<NavPoint> destination_;
    NavAgentState state_{};
    glm::vec3 position_{0.0f};
    glm::vec3 beforeCrowd_{0.0f};
    glm::vec3 desiredVelocity_{0.0f};
    glm::vec3 velocity_{0.0f};
    std::uint64_t seenVersion_ = 0;  // the object's world version after the last step
    bool clamped_ = false;           // the object stood off the mesh: the agent stays at its edge
    bool arrived_ = false;
    bool offMeshLogged_ = false;
};

}  // namespace engine
