#pragma once
// The scene manager: one context at a time, replaced on every scene change.

#include "core/scene/ISceneManager.h"

#include <utility>

namespace tarnwell::core {

class SceneContextManager final : public ISceneManager {
public:
    void SetContext(std::shared_ptr<ISceneContext> sceneContext) override {
        sceneContext_ = std::move(sceneContext);
    }
    [[nodiscard]] const std::shared_ptr<ISceneContext>& SceneContext() const override {
        return sceneContext_;
    }

private:
    std::shared_ptr<ISceneContext> sceneContext_;
};

}  // namespace tarnwell::core
