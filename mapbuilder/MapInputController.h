#pragma once
// The map builder's gestures: each frame the mouse and the touches become Click, Drag, TapAndHold,
// TwoFingerTap, DoubleTapDrag, DoubleTapAndHold and Scroll events on the bus, their positions in
// screen pixels. A tap or click is one Click, raised in its release frame; none is recognised over
// an interface element. One controller per scene: a second one removes its own object.

#include "core/events/EventType.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Input;
class UiSystem;
class World;
}  // namespace engine

namespace tarnwell::core {
class IEventManager;
}

namespace tarnwell::mapbuilder {

class MapInputController final : public engine::Component {
public:
    using Inject = engine::Deps<core::IEventManager>;
    explicit MapInputController(std::shared_ptr<core::IEventManager> events);

    /// The scene's live controller (the first made), or null.
    static MapInputController* Instance(const engine::World& world);

    /// A click or tap released this frame, not over an interface element; its position in `point`.
    bool ClickOrTap(glm::vec3& point);
    bool ClickOrTap();

    /// Press position of the current gesture.
    glm::vec3 cachedPosition{0.0f};

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Click(const engine::Input& input, glm::vec3& point);
    bool Tap(const engine::Input& input, glm::vec3& point);
    [[nodiscard]] bool OverInterface(const engine::Input& input) const;
    void SingleStages(const engine::Input& input, bool clickRaised);
    void TwoFingerStages(const engine::Input& input);
    void Raise(core::EventType kind, glm::vec3 point1) const;

    std::shared_ptr<core::IEventManager> events_;
    engine::UiSystem* eventSystem_ = nullptr;
    glm::vec3 previousCursorPosition_{0.0f};
    glm::vec3 position1_{0.0f};
    glm::vec3 position2_{0.0f};
    bool moved_ = false;
};

}  // namespace tarnwell::mapbuilder
