#pragma once
// The base of commands. A command made with a rule book asks it on every read of IsEnabled;
// without one it answers its default state. Execution runs only when enabled, or when the
// command allows disabled execution; otherwise it is ignored.

#include "core/commands/IApplicationCommand.h"
#include "core/commands/ICommand.h"
#include "core/commands/ICommandSystem.h"

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tarnwell::core {

template <class T>
class CommandBase : public IApplicationCommand<T>, public ICommand {
public:
    /// `commandSystem` may be none. The setters called here are this class's own: a subclass's
    /// overrides are not yet in place during construction.
    CommandBase(std::string verb, Picture image, std::string description,
                engine::Handle<engine::GameObject> richDescription, std::string message, T context,
                std::shared_ptr<ICommandSystem> commandSystem, bool defaultState, bool allowDissabledClick)
        : commandSystem_(std::move(commandSystem)),
          defaultState_(defaultState),
          allowDissabledClick_(allowDissabledClick),
          richDescription_(std::move(richDescription)),
          commandUpdated_(std::make_shared<ChangeNotification>()),
          message_(std::move(message)),
          context_(std::move(context)) {
        CommandBase::SetVerb(std::move(verb));
        CommandBase::SetImage(std::move(image));
        CommandBase::SetDescription(std::move(description));
    }

    /// Runs ExecuteCommand when the command may run; otherwise does nothing. On a command this is
    /// the typed execute, which converts its argument as usual; the untyped one is ICommand's.
    void Execute(T param) override {
        if (MayRun())
            ExecuteCommand(std::move(param));
    }
    void PreviewStart(T /*param*/) override {}
    void PreviewStop(T /*param*/) override {}
    [[nodiscard]] T Context() const override { return context_; }

    /// The rule book's answer when there is one, else the default state.
    [[nodiscard]] bool IsEnabled() const override {
        return commandSystem_ ? commandSystem_->IsEnabled(*this) : defaultState_;
    }
    [[nodiscard]] bool AllowDissabledExecution() const override { return allowDissabledClick_; }

    [[nodiscard]] std::string Verb() const override { return verb_; }
    virtual void SetVerb(std::string value) { verb_ = std::move(value); }
    [[nodiscard]] std::string Description() const override { return description_; }
    virtual void SetDescription(std::string value) { description_ = std::move(value); }
    [[nodiscard]] Picture Image() const override { return image_; }
    void SetImage(Picture value) override { image_ = std::move(value); }
    [[nodiscard]] std::vector<Picture> MetaData() const override { return metaData_; }
    virtual void SetMetaData(std::vector<Picture> value) { metaData_ = std::move(value); }

    [[nodiscard]] std::string Message() const override { return message_; }
    void SetMessage(std::string value) { message_ = std::move(value); }
    [[nodiscard]] engine::Handle<engine::GameObject> RichDescription() const override {
        return richDescription_;
    }
    void SetRichDescription(engine::Handle<engine::GameObject> value) { richDescription_ = std::move(value); }
    [[nodiscard]] float ExecutionDelay() const override { return executionDelay_; }
    void SetExecutionDelay(float value) override { executionDelay_ = value; }
    [[nodiscard]] std::shared_ptr<ChangeNotification> CommandUpdated() const override {
        return commandUpdated_;
    }
    void SetCommandUpdated(std::shared_ptr<ChangeNotification> value) override {
        commandUpdated_ = std::move(value);
    }

protected:
    /// The action of the command.
    virtual void ExecuteCommand(T param) = 0;

    /// Converts the untyped argument to T and runs the action. None becomes an empty T where T
    /// has one (pointers, handles, texts); an object of a type derived from T's becomes a T (a
    /// shared T only from a shared pointer); any other type throws std::bad_any_cast.
    virtual void ExecuteCommandWithParam(std::any param) { ExecuteCommand(FromAny(std::move(param))); }

    static T FromAny(std::any param) {
        if (auto* object = std::any_cast<command_detail::ObjectArgument>(&param))
            return FromObject(std::move(*object));
        if constexpr (std::is_same_v<T, std::any>) {
            return param;
        } else {
            if (!param.has_value()) {
                if constexpr (std::is_default_constructible_v<T> && !std::is_arithmetic_v<T> &&
                              !std::is_enum_v<T>) {
                    return T{};
                } else {
                    throw std::bad_any_cast();
                }
            }
            if (T* value = std::any_cast<T>(&param))
                return std::move(*value);
            throw std::bad_any_cast();
        }
    }

private:
    static T FromObject(command_detail::ObjectArgument object) {
        if constexpr (std::is_same_v<T, std::any>) {
            return std::move(object.exact);
        } else {
            if (T* value = std::any_cast<T>(&object.exact))
                return std::move(*value);
            using Reference = command_detail::ObjectReference<T>;
            if constexpr (Reference::value) {
                using X = typename Reference::Object;
                X* converted = nullptr;
                if (object.As(converted)) {
                    if constexpr (std::is_same_v<T, std::shared_ptr<X>>) {
                        if (converted == nullptr)
                            return T();
                        if (object.owner)
                            return T(object.owner, converted);
                    } else {
                        return T(converted);
                    }
                }
            }
            throw std::bad_any_cast();
        }
    }

    void ExecuteAny(std::any param) final {
        if (MayRun())
            ExecuteCommandWithParam(std::move(param));
    }
    [[nodiscard]] bool MayRun() const { return IsEnabled() || allowDissabledClick_; }

    std::shared_ptr<ICommandSystem> commandSystem_;
    bool defaultState_;
    bool allowDissabledClick_;
    std::string verb_;
    std::string description_;
    Picture image_;
    std::vector<Picture> metaData_;
    engine::Handle<engine::GameObject> richDescription_;
    float executionDelay_ = 0.0f;
    std::shared_ptr<ChangeNotification> commandUpdated_;
    std::string message_;
    T context_;
};

}  // namespace tarnwell::core
