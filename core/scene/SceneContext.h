/*
 * Keeps the values that describe one scene visit behind plain getters and setters, with no checks
 * and no links between them. On a scene change the navigation controller fills a new instance and
 * copies zone and level from the previous one.
 */
#pragma once
// The scene context record: values only, every field empty when new.

#include "core/scene/ISceneContext.h"

#include <utility>

namespace tarnwell::core {

class SceneContext final : public ISceneContext {
public:
    [[nodiscard]] const std::string& CurrentSceneContext() const override { return currentSceneContext_; }
    // Called on the old context by the navigation command and on the new one by the controller,
    // both with the same label.
    void SetCurrentSceneContext(std::string value) override { currentSceneContext_ = std::move(value); }
    [[nodiscard]] const std::string& CurrentScene() const override { return currentScene_; }
    void SetCurrentScene(std::string value) override { currentScene_ = std::move(value); }
    [[nodiscard]] const std::string& CurrentZone() const override { return currentZone_; }
    void SetCurrentZone(std::string value) override { currentZone_ = std::move(value); }
    // Returns the pointer by reference; handing it to another context's SetCurrentLevel makes both
    // share one level object.
    [[nodiscard]] const std::shared_ptr<ILevel>& CurrentLevel() const override { return currentLevel_; }
    void SetCurrentLevel(std::shared_ptr<ILevel> value) override { currentLevel_ = std::move(value); }
    [[nodiscard]] const engine::Handle<engine::GameObject>& Camera() const override { return camera_; }
    void SetCamera(engine::Handle<engine::GameObject> value) override { camera_ = std::move(value); }

private:
    std::string currentSceneContext_;
    std::string currentScene_;
    std::string currentZone_;
    // Null until a level is set, so test it before use.
    std::shared_ptr<ILevel> currentLevel_;
    engine::Handle<engine::GameObject> camera_;
};

}  // namespace tarnwell::core
