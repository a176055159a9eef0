/*
 * Turns the execution of a menu command into a Navigate event. Both execute methods end in
 * Navigate, which labels the current context, fills a payload from the values given at
 * construction and triggers the event; the scene itself is opened by whoever listens.
 */
#include "core/scene/NavigationCommand.h"

#include "core/scene/NavigationEventParameter.h"

#include <cassert>
#include <utility>

namespace tarnwell::core {

// With a delay of 2, a background load gets executionDelay_ 0 and delay_ 2, so the wait is not
// counted twice; a plain load gets 2 in both.
NavigationCommand::NavigationCommand(std::string displayText, std::string destination,
                                     std::shared_ptr<ISceneManager> sceneManager,
                                     std::shared_ptr<IEventManager> eventManager, bool asyncLoad, float delay,
                                     Picture image)
    : image_(std::move(image)),
      executionDelay_(asyncLoad ? 0.0f : delay),
      displayText_(std::move(displayText)),
      destination_(std::move(destination)),
      sceneManager_(std::move(sceneManager)),
      eventManager_(std::move(eventManager)),
      asyncLoad_(asyncLoad),
      delay_(delay) {
    assert(sceneManager_ && eventManager_);
}

void NavigationCommand::Execute(std::any /*param*/) {
    Navigate();
}

void NavigationCommand::ExecuteAny(std::any /*param*/) {
    Navigate();
}

void NavigationCommand::Navigate() {
    // The label goes into the context of the scene being left; the controller copies it into the
    // new context from the payload.
    if (const auto& context = sceneManager_->SceneContext())
        context->SetCurrentSceneContext(displayText_);
    // A new payload for each execution, since ownership passes to the event.
    auto parameter = std::make_shared<NavigationEventParameter>();
    parameter->Scene = destination_;
    parameter->SceneParameter = displayText_;
    parameter->Async = asyncLoad_;
    // Uses the delay from construction; SetExecutionDelay has no effect on it.
    parameter->Delay = delay_;
    eventManager_->TriggerEvent(EventType::Navigate, std::move(parameter));
}

}  // namespace tarnwell::core
