#pragma once
// A command that asks the interface to open the panel of a name: executing it, with any
// argument or none, raises OpenUIElement naming the panel (the panel's open/close listener
// answers). Its verb is the panel's name. It starts disabled, without a picture, delay or change
// notifier; it runs whatever its enabled flag says (the flag is only what a button shows).

#include "core/commands/IApplicationCommand.h"
#include "core/commands/ICommand.h"
#include "core/events/IEventManager.h"

#include <memory>
#include <string>

namespace tarnwell::ui {

class OpenUiElementCommand final : public core::ICommand, public core::IApplicationCommand<std::string> {
public:
    /// Without a bus executing does nothing.
    OpenUiElementCommand(std::string elementName, std::shared_ptr<core::IEventManager> eventManager);

    void Execute(std::string param) override;
    using core::ICommand::Execute;
    void PreviewStart(std::string /*param*/) override {}
    void PreviewStop(std::string /*param*/) override {}
    [[nodiscard]] std::string Context() const override { return {}; }

    [[nodiscard]] std::string Message() const override { return {}; }
    [[nodiscard]] bool IsEnabled() const override { return isEnabled_; }
    void SetIsEnabled(bool enabled) { isEnabled_ = enabled; }
    [[nodiscard]] bool AllowDissabledExecution() const override { return false; }
    [[nodiscard]] std::string Verb() const override { return elementName_; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] core::Picture Image() const override { return image_; }
    void SetImage(core::Picture value) override { image_ = std::move(value); }
    [[nodiscard]] std::vector<core::Picture> MetaData() const override { return {}; }
    [[nodiscard]] engine::Handle<engine::GameObject> RichDescription() const override { return {}; }
    [[nodiscard]] float ExecutionDelay() const override { return executionDelay_; }
    void SetExecutionDelay(float value) override { executionDelay_ = value; }
    [[nodiscard]] std::shared_ptr<core::ChangeNotification> CommandUpdated() const override {
        return commandUpdated_;
    }
    void SetCommandUpdated(std::shared_ptr<core::ChangeNotification> value) override {
        commandUpdated_ = std::move(value);
    }

protected:
    void ExecuteAny(std::any param) override;

private:
    void Open();

    std::string elementName_;
    std::shared_ptr<core::IEventManager> eventManager_;
    core::Picture image_;
    bool isEnabled_ = false;
    float executionDelay_ = 0.0f;
    std::shared_ptr<core::ChangeNotification> commandUpdated_;
};

}  // namespace tarnwell::ui
