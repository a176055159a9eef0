/*
 * Makes a content that does not override CanHandle accept any payload, even null.
 */
#include "ui/dialogs/ModalDialogContentStrategy.h"

namespace tarnwell::ui {

bool ModalDialogContentStrategy::CanHandle(const std::shared_ptr<const core::IEventPayload>& /*content*/) {
    return true;
}

}  // namespace tarnwell::ui
