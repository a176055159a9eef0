#pragma once
// A command-bound interface element (a button or a label), as the game outside the interface
// sees it. Declared here so that the core and every subsystem can name it; the interface
// subsystem implements it (buttons and labels, the progress item of the heads-up display).

#include "core/commands/IApplicationCommand.h"
#include "core/commands/ICommand.h"
#include "core/settings/StyleSetting.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnwell::core {

class IUiElement {
public:
    /// A text of the element (its label, its message): read again whenever the element
    /// refreshes that text.
    using TextBinding = std::function<std::string(const IUiElement&)>;

    virtual ~IUiElement() = default;

    [[nodiscard]] virtual bool IsLocked() const = 0;
    virtual void SetIsLocked(bool locked) = 0;
    /// A name the owner gives the element (not its scene object's name).
    [[nodiscard]] virtual const std::string& GetName() const = 0;
    virtual void SetName(std::string name) = 0;

    /// Keeps `text` as the source of the label and shows its result at once; an empty function
    /// changes nothing.
    virtual void SetDisplayTextBinding(TextBinding text) = 0;
    /// The bound command; null when none is bound.
    [[nodiscard]] virtual const std::shared_ptr<ICommand>& Command() const = 0;
    /// Binds `command`, run with `parameter` when the element is clicked; listens to the
    /// command's change notifier when it has one.
    virtual void SetCommand(std::shared_ptr<ICommand> command, std::any parameter) = 0;
    /// Shown at the next refresh.
    virtual void SetDescriptionText(std::string text) = 0;
    virtual void SetSoundEnabled(bool enableSound) = 0;
    /// True once told not to sound (SetSoundEnabled(false)): its clicks are silent.
    [[nodiscard]] virtual bool SoundDisabled() const { return false; }
    /// Activates or deactivates every particle system of the element, inactive ones included.
    virtual void SetParticleEffect(bool enable, const std::string& effectName) = 0;
    /// Shows the picture in the element's "Image" or "Icon"; none changes nothing. The names
    /// are interface templates (an animator) and materials; empty takes the verb's override.
    virtual void SetImage(const Picture& itemImage, const std::string& materialOverride,
                          const std::string& animatorOverride) = 0;
    virtual void SetBackgroundImage(const Picture& itemImage) = 0;
    /// False when the element does not take updates of this kind.
    virtual bool UpdateUiElement(const std::any& updateContext) = 0;
    virtual void DropShadow(bool dropShadow) = 0;
    /// Appends the pictures to the element's metadata holder; earlier ones stay.
    virtual void SetMetaData(const std::vector<Picture>& metaData) = 0;
    virtual void SetVerb(std::string itemVerb) = 0;
    virtual void SetRichDescription(engine::Handle<engine::GameObject> richDescription) = 0;
    virtual void SetMessage(std::string highlight) = 0;
    virtual void SetStyleOverrides(const StyleSetting& style) = 0;
    /// Hooks the click, shows a waiting badge, refreshes once and listens for badges.
    virtual void Initialise() = 0;
    /// Destroys the element's scene object.
    virtual void Destroy() = 0;
    virtual void SetImageMaterial(const std::optional<engine::Material>& material) = 0;
    /// Keeps `binding` as the source of the message and reads it at once.
    virtual void SetMessageBinding(TextBinding binding) = 0;

    /// The bound command as an IApplicationCommand<T>, else null.
    template <class T>
    [[nodiscard]] std::shared_ptr<IApplicationCommand<T>> GetCommand() const {
        return std::dynamic_pointer_cast<IApplicationCommand<T>>(Command());
    }
};

}  // namespace tarnwell::core
