/*
 * Ties the dialog classes to type names, and their members to string keys, so that components can
 * be made and filled in by name. One call registers them all; each chain of calls describes the
 * members of the type registered at its head.
 */
#include "ui/dialogs/DialogComponents.h"

#include "ui/dialogs/ErrorMessageDialogContentStrategy.h"
#include "ui/dialogs/GameMenuContentStrategy.h"
#include "ui/dialogs/LevelCompleteContentStrategy.h"
#include "ui/dialogs/LoadingDialogContentStrategy.h"
#include "ui/dialogs/MessageDialogContentStrategy.h"
#include "ui/dialogs/ModalDialogController.h"

namespace tarnwell::ui {

void RegisterDialogComponents(engine::ComponentRegistry& registry) {
    registry.Register<ModalDialogController>("ModalDialogController")
        .Reference("modalDialog", &ModalDialogController::ModalDialog);
    // The keys are plain strings, apart from the C++ member names: a member can be renamed freely,
    // but a key has to stay as the component data spells it, "commandPannel" with its double n
    // included.
    registry.Register<MessageDialogContentStrategy>("MessageDialogContentStrategy")
        .Reference("content", &MessageDialogContentStrategy::Content)
        .Reference("title", &MessageDialogContentStrategy::Title)
        .Reference("okButton", &MessageDialogContentStrategy::OkButton)
        .Reference("backgroundTransform", &MessageDialogContentStrategy::BackgroundTransform)
        .Reference("genericContent", &MessageDialogContentStrategy::GenericContent)
        .Reference("commandPannel", &MessageDialogContentStrategy::CommandPannel);
    registry.Register<GameMenuContentStrategy>("GameMenuContentStrategy")
        .Reference("backButton", &GameMenuContentStrategy::BackButton)
        .Reference("closeButton", &GameMenuContentStrategy::CloseButton);
    registry.Register<LoadingDialogContentStrategy>("LoadingDialogContentStrategy")
        .Reference("content", &LoadingDialogContentStrategy::Content)
        .Reference("slider", &LoadingDialogContentStrategy::slider);
    registry.Register<ErrorMessageDialogContentStrategy>("ErrorMessageDialogContentStrategy")
        .Reference("content", &ErrorMessageDialogContentStrategy::Content)
        .Reference("closeButton", &ErrorMessageDialogContentStrategy::CloseButton);
    // The scene name is registered as a plain field, unlike the content beside it, which is a
    // reference to be linked to another object.
    registry.Register<LevelCompleteContentStrategy>("LevelCompleteContentStrategy")
        .Reference("content", &LevelCompleteContentStrategy::Content)
        .Field("sceneName", &LevelCompleteContentStrategy::sceneName);
}

}  // namespace tarnwell::ui
