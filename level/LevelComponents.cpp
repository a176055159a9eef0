/*
 * Enters the two level result dialogs and the composite objective in the component registry under
 * fixed names. The dialogs share one template that binds the same six references, while the
 * objective is registered by name alone.
 */
#include "level/LevelComponents.h"

#include "level/CompositeLevelObjective.h"
#include "level/LevelCompletedContentStrategy.h"
#include "level/LevelFailedContentStrategy.h"

namespace tarnwell::level {
namespace {

// The parts are members of the message content; the registry names them on the derived type.
template <class T, class V>
V T::*Part(V ui::MessageDialogContentStrategy::*member) {
    // A pointer to a base member converts to one on the derived type, so T has to derive from the
    // message content.
    return static_cast<V T::*>(member);
}

template <class T>
void RegisterResultDialog(engine::ComponentRegistry& registry, std::string name) {
    // The strings are lookup keys: they have to match the registered data letter for letter,
    // "commandPannel" included.
    registry.Register<T>(std::move(name))
        .Reference("content", Part<T>(&ui::MessageDialogContentStrategy::Content))
        .Reference("title", Part<T>(&ui::MessageDialogContentStrategy::Title))
        .Reference("okButton", Part<T>(&ui::MessageDialogContentStrategy::OkButton))
        .Reference("backgroundTransform", Part<T>(&ui::MessageDialogContentStrategy::BackgroundTransform))
        .Reference("genericContent", Part<T>(&ui::MessageDialogContentStrategy::GenericContent))
        .Reference("commandPannel", Part<T>(&ui::MessageDialogContentStrategy::CommandPannel));
}

}  // namespace

void RegisterLevelComponents(engine::ComponentRegistry& registry) {
    RegisterResultDialog<LevelCompletedContentStrategy>(registry, "LevelCompletedContentStrategy");
    RegisterResultDialog<LevelFailedContentStrategy>(registry, "LevelFailedContentStrategy");
    registry.Register<CompositeLevelObjective>("CompositeLevelObjective");
}

}  // namespace tarnwell::level
