#pragma once
// A background scene load: progress, done flag and whether the scene may open when ready.

#include <string>

namespace engine {

class AsyncOperation {
public:
    explicit AsyncOperation(std::string scene) : scene_(std::move(scene)) {}

    /// 0 when queued, 0.9 once loaded and waiting to open, 1 when open.
    [[nodiscard]] float Progress() const { return progress_; }
    [[nodiscard]] bool IsDone() const { return done_; }
    [[nodiscard]] const std::string& SceneName() const { return scene_; }
    /// Cleared, the loaded scene waits at 0.9 until set again.
    bool allowSceneActivation = true;

private:
    friend class SceneSet;
    std::string scene_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool started_ = false;
};

}  // namespace engine
