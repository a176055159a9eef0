#pragma once
// The holder of the current scene context, an application single: it survives every scene
// change, and the next scene's installers and bootstrap read it.

#include "core/scene/ISceneContext.h"

#include <memory>

namespace tarnwell::core {

class ISceneManager {
public:
    virtual ~ISceneManager() = default;

    /// Replaces the held context; the old record is left as it was.
    virtual void SetContext(std::shared_ptr<ISceneContext> sceneContext) = 0;
    /// The current context; none until the first SetContext. Screens edit its zone and level
    /// before they navigate, which is how those travel to the next context.
    [[nodiscard]] virtual const std::shared_ptr<ISceneContext>& SceneContext() const = 0;
};

}  // namespace tarnwell::core
