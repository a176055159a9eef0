#pragma once
// How the store's and the loadout's commands answer a refusal: `OperationFailed` for the tapped
// command first (sound and haptics answer it), then the outcome's feedback dialog.

#include "core/commands/ICommand.h"
#include "core/contracts/inventory/InteractionResult.h"
#include "core/contracts/ui/IUserInterfaceStyleFacade.h"
#include "core/events/IEventManager.h"

#include <memory>
#include <optional>
#include <string>

namespace tarnwell::core {

struct StoreRefusal {
    /// `OperationFailed` naming the command by its verb, with the command and no element.
    static void RaiseOperationFailed(IEventManager& eventManager, const std::shared_ptr<ICommand>& command);
    /// RaiseOperationFailed, then `ShowOverlayDialog` with the outcome's title and message (or
    /// `message` in place of the outcome's).
    static void Show(IEventManager& eventManager, const IUserInterfaceStyleFacade& style,
                     const std::shared_ptr<ICommand>& command, InteractionResult result,
                     const std::optional<std::string>& message = std::nullopt);
};

}  // namespace tarnwell::core
