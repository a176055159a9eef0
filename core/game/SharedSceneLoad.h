#pragma once
// The last background scene load that a scene bootstrap started. It outlives the bootstrap and
// its scene, so the next scene's bootstrap can wait for it; an application single.

#include "engine/scene/AsyncOperation.h"

#include <memory>
#include <utility>

namespace tarnwell::core {

class SharedSceneLoad {
public:
    [[nodiscard]] const std::shared_ptr<engine::AsyncOperation>& LoadingScene() const {
        return loadingScene_;
    }
    void SetLoadingScene(std::shared_ptr<engine::AsyncOperation> load) { loadingScene_ = std::move(load); }
    /// True when no load was remembered yet or the remembered one has opened its scene.
    [[nodiscard]] bool IsDone() const { return loadingScene_ == nullptr || loadingScene_->IsDone(); }

private:
    std::shared_ptr<engine::AsyncOperation> loadingScene_;
};

}  // namespace tarnwell::core
