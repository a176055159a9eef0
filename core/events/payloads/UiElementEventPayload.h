#pragma once
// The payload of every interface-element event: clicks, click attempts, badges added, panels
// opened and closed. For clicks the element name is the element's verb.

#include "core/commands/ICommand.h"
#include "core/config/IPrefabConfiguration.h"
#include "core/events/IEventPayload.h"

#include <memory>
#include <string>
#include <utility>

namespace tarnwell::core {

class IUiElement;

class UiElementEventPayload final : public IEventPayload {
public:
    UiElementEventPayload() = default;
    UiElementEventPayload(std::string uiElementName, IUiElement* uiElement, std::shared_ptr<ICommand> command,
                          const IPrefabConfiguration* elementConfig)
        : UiElementName(std::move(uiElementName)),
          UiElement(uiElement),
          Command(std::move(command)),
          ElementConfig(elementConfig) {}

    std::string UiElementName;
    /// The element that raised the event, valid while the event is raised; may be null.
    IUiElement* UiElement = nullptr;
    std::shared_ptr<ICommand> Command;
    /// The configuration of the element's template; may be null.
    const IPrefabConfiguration* ElementConfig = nullptr;
};

}  // namespace tarnwell::core
