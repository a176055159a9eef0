#pragma once
// The command of a menu button that opens a scene: executing it records its label in the
// current scene context and raises Navigate. It does not test IsEnabled itself; buttons do.

#include "core/events/IEventManager.h"
#include "core/scene/INavigationCommand.h"
#include "core/scene/ISceneManager.h"

#include <memory>
#include <string>
#include <vector>

namespace tarnwell::core {

class NavigationCommand final : public INavigationCommand {
public:
    /// A background load (`asyncLoad`) waits its `delay` in the navigation's own task, so it
    /// reports an execution delay of 0; a plain load reports `delay` as its execution delay.
    NavigationCommand(std::string displayText, std::string destination,
                      std::shared_ptr<ISceneManager> sceneManager,
                      std::shared_ptr<IEventManager> eventManager, bool asyncLoad, float delay,
                      Picture image);

    /// Ignores its argument, as does the untyped execute.
    void Execute(std::any param) override;
    void PreviewStart(std::any /*param*/) override {}
    void PreviewStop(std::any /*param*/) override {}
    [[nodiscard]] std::any Context() const override { return context_; }
    [[nodiscard]] std::string Destination() const override { return destination_; }

    [[nodiscard]] std::string Message() const override { return message_; }
    [[nodiscard]] bool IsEnabled() const override { return isEnabled_; }
    [[nodiscard]] bool AllowDissabledExecution() const override { return allowDissabledExecution_; }
    /// The display text.
    [[nodiscard]] std::string Verb() const override { return displayText_; }
    [[nodiscard]] std::string Description() const override { return description_; }
    [[nodiscard]] Picture Image() const override { return image_; }
    /// Menus set a picture looked up by verb.
    void SetImage(Picture value) override { image_ = std::move(value); }
    [[nodiscard]] std::vector<Picture> MetaData() const override { return metaData_; }
    [[nodiscard]] engine::Handle<engine::GameObject> RichDescription() const override {
        return richDescription_;
    }
    [[nodiscard]] float ExecutionDelay() const override { return executionDelay_; }
    void SetExecutionDelay(float value) override { executionDelay_ = value; }
    [[nodiscard]] std::shared_ptr<ChangeNotification> CommandUpdated() const override {
        return commandUpdated_;
    }
    void SetCommandUpdated(std::shared_ptr<ChangeNotification> value) override {
        commandUpdated_ = std::move(value);
    }

private:
    void ExecuteAny(std::any param) override;
    void Navigate();

    Picture image_;
    std::vector<Picture> metaData_;
    bool isEnabled_ = true;
    bool allowDissabledExecution_ = false;
    engine::Handle<engine::GameObject> richDescription_;
    float executionDelay_ = 0.0f;
    std::shared_ptr<ChangeNotification> commandUpdated_;
    std::string message_;
    std::any context_;
    std::string displayText_;
    std::string destination_;
    std::shared_ptr<ISceneManager> sceneManager_;
    std::shared_ptr<IEventManager> eventManager_;
    bool asyncLoad_;
    float delay_;
    std::string description_;
};

}  // namespace tarnwell::core
