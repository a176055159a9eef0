#pragma once
// The state that the inventory's own commands (slot change, fire, drop, use) keep: what an
// interface shows for them. Unlike CommandBase they ask no rule book and run whenever executed,
// enabled or not; nothing changes what they show, so they raise no change notification.

#include "core/commands/IApplicationCommand.h"
#include "core/commands/ICommand.h"
#include "core/contracts/inventory/IInventorySlot.h"

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarnwell::inventory {

template <class T>
class InventoryCommand : public core::IApplicationCommand<T>, public core::ICommand {
public:
    InventoryCommand(std::string verb, bool enabled) : verb_(std::move(verb)), isEnabled_(enabled) {}

    void PreviewStart(T /*param*/) override {}
    void PreviewStop(T /*param*/) override {}
    [[nodiscard]] T Context() const override { return T{}; }

    [[nodiscard]] std::string Message() const override { return {}; }
    [[nodiscard]] bool IsEnabled() const override { return isEnabled_; }
    void SetIsEnabled(bool enabled) { isEnabled_ = enabled; }
    [[nodiscard]] bool AllowDissabledExecution() const override { return false; }
    [[nodiscard]] std::string Verb() const override { return verb_; }
    [[nodiscard]] std::string Description() const override { return {}; }
    [[nodiscard]] core::Picture Image() const override { return image_; }
    void SetImage(core::Picture value) override { image_ = std::move(value); }
    [[nodiscard]] std::vector<core::Picture> MetaData() const override { return {}; }
    [[nodiscard]] engine::Handle<engine::GameObject> RichDescription() const override { return {}; }
    [[nodiscard]] float ExecutionDelay() const override { return executionDelay_; }
    void SetExecutionDelay(float value) override { executionDelay_ = value; }
    [[nodiscard]] std::shared_ptr<core::ChangeNotification> CommandUpdated() const override {
        return nullptr;
    }
    void SetCommandUpdated(std::shared_ptr<core::ChangeNotification> /*value*/) override {}

protected:
    /// The argument as a slot; none for anything that is not one.
    static std::shared_ptr<core::IInventorySlot> SlotOf(const std::any& param) {
        if (const auto* slot = std::any_cast<std::shared_ptr<core::IInventorySlot>>(&param))
            return *slot;
        if (const auto* object = std::any_cast<core::command_detail::ObjectArgument>(&param)) {
            core::IInventorySlot* converted = nullptr;
            if (object->As(converted) && converted != nullptr && object->owner)
                return std::shared_ptr<core::IInventorySlot>(object->owner, converted);
        }
        return nullptr;
    }

private:
    std::string verb_;
    core::Picture image_;
    float executionDelay_ = 0.0f;
    bool isEnabled_;
};

}  // namespace tarnwell::inventory
