#pragma once
// What travels from one scene to the next: the scene being shown or opened, the zone and level
// the player chose, and the label of the navigation that opened the scene.

#include "core/levels/ILevel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <memory>
#include <string>

namespace tarnwell::core {

class ISceneContext {
public:
    virtual ~ISceneContext() = default;

    /// The label of the navigation that opened the scene (a navigation command's text).
    [[nodiscard]] virtual const std::string& CurrentSceneContext() const = 0;
    virtual void SetCurrentSceneContext(std::string value) = 0;
    [[nodiscard]] virtual const std::string& CurrentScene() const = 0;
    virtual void SetCurrentScene(std::string value) = 0;
    /// Carried over on every scene change.
    [[nodiscard]] virtual const std::string& CurrentZone() const = 0;
    virtual void SetCurrentZone(std::string value) = 0;
    /// The level chosen to play, shared with the level repository; carried over on every change.
    [[nodiscard]] virtual const std::shared_ptr<ILevel>& CurrentLevel() const = 0;
    virtual void SetCurrentLevel(std::shared_ptr<ILevel> value) = 0;
    /// A camera slot nothing sets; reads as none.
    [[nodiscard]] virtual const engine::Handle<engine::GameObject>& Camera() const = 0;
    virtual void SetCamera(engine::Handle<engine::GameObject> value) = 0;
};

}  // namespace tarnwell::core
