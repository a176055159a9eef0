/*
 * Fulfils the interface element contract with setters that drop what they are given, so code that
 * writes to an element can run without a screen; the name is the one value kept.
 */
#pragma once
// An interface element that shows nothing, for tests of texts and bindings computed from one.

#include "core/contracts/ui/IUiElement.h"

#include <string>

namespace tarnwell::testing {

class BlankUiElement final : public core::IUiElement {
public:
    // Stays false even after SetIsLocked(true).
    [[nodiscard]] bool IsLocked() const override { return false; }
    void SetIsLocked(bool) override {}
    // Empty until SetName is called. The reference points at the member, so it shows later renames
    // and must not outlive the element.
    [[nodiscard]] const std::string& GetName() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }
    // The binding is neither stored nor called.
    void SetDisplayTextBinding(TextBinding) override {}
    // Null at all times, also after SetCommand, so callers have to check it before use.
    [[nodiscard]] const std::shared_ptr<core::ICommand>& Command() const override { return command_; }
    void SetCommand(std::shared_ptr<core::ICommand>, std::any) override {}
    void SetDescriptionText(std::string) override {}
    void SetSoundEnabled(bool) override {}
    void SetParticleEffect(bool, const std::string&) override {}
    void SetImage(const core::Picture&, const std::string&, const std::string&) override {}
    void SetBackgroundImage(const core::Picture&) override {}
    bool UpdateUiElement(const std::any&) override { return false; }
    void DropShadow(bool) override {}
    void SetMetaData(const std::vector<core::Picture>&) override {}
    void SetVerb(std::string) override {}
    void SetRichDescription(engine::Handle<engine::GameObject>) override {}
    void SetMessage(std::string) override {}
    void SetStyleOverrides(const core::StyleSetting&) override {}
    void Initialise() override {}
    void Destroy() override {}
    void SetImageMaterial(const std::optional<engine::Material>&) override {}
    void SetMessageBinding(TextBinding) override {}

private:
    std::string name_;
    // Never assigned; it is here so that Command() has something to return a reference to.
    std::shared_ptr<core::ICommand> command_;
};

}  // namespace tarnwell::testing
