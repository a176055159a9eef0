#pragma once
// The element of a progress item of the heads-up display (and of the statistics screen's
// accuracy bars): a fill bar, a short text and an optional icon, updated from an
// InGameUIProgressUpdatePayload handed to UpdateUiElement as a std::shared_ptr to the payload
// (of its own type, const or not, or as a core::EventPayloadPtr).
//
// Of the element contract it keeps the name, the lock flag, the update, the description text,
// the style and destruction; every other operation throws std::logic_error: the display stack
// never calls them, and a caller that does has mistaken this element for a button.
//
// An update that changes neither the fill nor the text reports false (the caller raises no
// change event). A changed one shakes the element once (a shake playing is not restarted).
// A payload without an icon hides the icon frame for good.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/contracts/ui/IUiElement.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace tarnwell::ui {

class ProgressUiElement final : public engine::Component, public core::IUiElement {
public:
    using Inject = engine::Deps<engine::Maybe<core::IPrefabConfigurationProvider>>;

    /// Without a provider no style override is looked up.
    explicit ProgressUiElement(std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    // Parts set on the template.
    engine::Handle<engine::Image> ProgressFill;
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::GameObject> IconPanel;
    engine::Handle<engine::Image> Icon;

    [[nodiscard]] bool IsLocked() const override { return isLocked_; }
    void SetIsLocked(bool locked) override { isLocked_ = locked; }
    [[nodiscard]] const std::string& GetName() const override { return name_; }
    void SetName(std::string name) override { name_ = std::move(name); }

    void SetDescriptionText(std::string text) override;
    /// False for a context that is no progress payload and for one that changes nothing shown.
    bool UpdateUiElement(const std::any& updateContext) override;
    /// The bar takes the style's DescriptionColor; a style without one is logged and ignored.
    void SetStyleOverrides(const core::StyleSetting& style) override;
    void Destroy() override;

    /// True while the shake of the last change plays.
    [[nodiscard]] bool IsShaking() const { return currentTweener_.IsPlaying(); }

    // Unsupported: each throws std::logic_error.
    void SetDisplayTextBinding(TextBinding text) override;
    [[nodiscard]] const std::shared_ptr<core::ICommand>& Command() const override;
    void SetCommand(std::shared_ptr<core::ICommand> command, std::any parameter) override;
    void SetSoundEnabled(bool enableSound) override;
    void SetParticleEffect(bool enable, const std::string& effectName) override;
    void SetImage(const core::Picture& itemImage, const std::string& materialOverride,
                  const std::string& animatorOverride) override;
    void SetImage(const core::Picture& itemImage);
    void SetBackgroundImage(const core::Picture& itemImage) override;
    void DropShadow(bool dropShadow) override;
    void SetMetaData(const std::vector<core::Picture>& metaData) override;
    void SetVerb(std::string itemVerb) override;
    void SetRichDescription(engine::Handle<engine::GameObject> richDescription) override;
    void SetMessage(std::string highlight) override;
    void Initialise() override;
    void SetImageMaterial(const std::optional<engine::Material>& material) override;
    void SetMessageBinding(TextBinding binding) override;

private:
    void Shake();
    void ApplyStyleOfConfiguration();

    bool isLocked_ = false;
    std::string name_;
    engine::Tween currentTweener_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
};

}  // namespace tarnwell::ui
