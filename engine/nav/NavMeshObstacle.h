#pragma once
// A box on its object that, with `carving` on, cuts a hole (grown by the agent radius) into every
// navigation mesh it overlaps. Adding, moving, turning, scaling, disabling or destroying it
// rebuilds the tiles it touches in the navigation step of the same frame. Turning is followed
// about the vertical axis only. Without carving it has no effect on the mesh or on steering.

#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class NavMesh;
class NavigationSystem;

class NavMeshObstacle final : public Component {
public:
    bool carving = false;
    /// Centre and size of the box in the object's space.
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    /// True while it cuts its hole into at least one mesh (or is queued to).
    [[nodiscard]] bool IsCarving() const { return !carved_.empty(); }
    /// Takes centre and size from the box of the object's rendered mesh; false (unchanged)
    /// without one.
    bool FitToMesh();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;

    struct Pose {
        glm::vec3 center{0.0f};
        glm::vec3 halfExtents{0.0f};
        float yaw = 0.0f;
        bool carving = false;
        friend bool operator==(const Pose&, const Pose&) = default;
    };
    /// The box in world space as it stands now.
    [[nodiscard]] Pose CurrentPose() const;
    /// Neither its transform nor its fields changed since MarkSeen.
    [[nodiscard]] bool Unchanged() const;
    void MarkSeen();

    NavigationSystem* system_ = nullptr;
    Pose applied_{};
    std::uint64_t seenVersion_ = 0;
    bool seenCarving_ = false;
    glm::vec3 seenCenter_{0.0f};
    glm::vec3 seenSize_{0.0f};
    bool dirty_ = true;
    bool degenerateLogged_ = false;
    std::vector<std::pair<NavMesh*, int>> carved_;
};

}  // namespace engine
