#include "ui/dialogs/DialogComponents.h"

#include "ui/dialogs/ModalDialogController.h"

namespace tarnwell::ui {

void RegisterDialogComponents(engine::ComponentRegistry& registry) {
    registry.Register<ModalDialogController>("ModalDialogController")
        .Reference("modalDialog", &ModalDialogController::ModalDialog);
}

}  // namespace tarnwell::ui
