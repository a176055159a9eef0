/*
 * Answers a Navigate event by replacing the scene context and then opening the requested scene.
 * Initialize registers the listener; OnNavigateScene checks the payload, lets one request through
 * per frame, stores the new context and loads directly or through the BackgroundLoad task.
 */
#include "core/scene/NavigationController.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include "core/scene/Async.h"
#include "core/scene/AsyncOperationEventParameter.h"
#include "core/scene/NavigationEventParameter.h"
#include "core/scene/SceneContext.h"

#include <cassert>
#include <stdexcept>
#include <utility>

namespace tarnwell::core {

NavigationController::NavigationController(std::shared_ptr<ISceneManager> sceneManager,
                                           std::shared_ptr<IEventManager> eventManager, engine::World& world)
    : sceneManager_(std::move(sceneManager)), eventManager_(std::move(eventManager)), world_(world) {
    assert(sceneManager_ && eventManager_);
}

void NavigationController::Initialize() {
    eventManager_->StartListening(EventType::Navigate,
                                  EventListener::Of<&NavigationController::OnNavigateScene>(*this));
}

void NavigationController::OnNavigateScene(const EventPayloadPtr& payload) {
    // An empty payload also gives null here and so ends in the same exception as one of the wrong
    // type.
    const auto* parameter = dynamic_cast<const NavigationEventParameter*>(payload.get());
    if (parameter == nullptr) {
        throw std::invalid_argument("NavigationController: Navigate needs a NavigationEventParameter");
    }
    const std::uint64_t frame = world_.GetClock().FrameCount();
    // An empty lastFrame_ equals no number, so the first request passes even in frame 0.
    if (lastFrame_ == frame) {
        engine::Log::Warning(
            "NavigationController: {0} asked for in the frame of another navigation; ignored",
            parameter->Scene);
        return;
    }
    // Recorded before any loading, so a Navigate raised while this one is being handled is already
    // refused. A payload that failed the check above does not use up the frame.
    lastFrame_ = frame;

    // A new object, so holders of the old context keep its values. The camera is not carried over.
    auto context = std::make_shared<SceneContext>();
    context->SetCurrentScene(parameter->Scene);
    context->SetCurrentSceneContext(parameter->SceneParameter);
    if (const auto& current = sceneManager_->SceneContext()) {
        context->SetCurrentZone(current->CurrentZone());
        context->SetCurrentLevel(current->CurrentLevel());
    }
    // Must come before the load, because the next scene's installers and bootstrap read the
    // context.
    sceneManager_->SetContext(std::move(context));

    if (!parameter->Async) {
        world_.LoadScene(parameter->Scene);
        return;
    }
    Async& host = world_.CreateGameObject("Async").AddComponent<Async>();
    host.StartTask(BackgroundLoad(world_, eventManager_, parameter->Scene, parameter->Delay));
}

// The task outlives the event that began it, so the scene name and event manager are parameters by
// value, kept in the coroutine. The world is only referenced and must outlive the task.
engine::Task NavigationController::BackgroundLoad(engine::World& world,
                                                  std::shared_ptr<IEventManager> eventManager,
                                                  std::string scene, float delay) {
    co_await engine::WaitSeconds(delay);
    auto dialog = std::make_shared<AsyncOperationEventParameter>();
    // The load is started before ShowDialog is raised, so the dialog receives a running operation.
    dialog->Operation = world.LoadSceneAsync(scene);
    eventManager->TriggerEvent(EventType::ShowDialog, std::move(dialog));
    co_await engine::NextFrame();
}

}  // namespace tarnwell::core
