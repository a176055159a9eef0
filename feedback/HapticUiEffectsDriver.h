#pragma once
// The interface's vibration: a selection tick on every button click, hosted by the clicked
// element. Locked buttons raise a click attempt instead, which does not vibrate; an element told
// not to sound still vibrates.

#include "core/contracts/feedback/IHapticUiEffectsDriver.h"
#include "core/events/IEventManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "feedback/HapticProxyBehaviour.h"

#include <memory>

namespace engine {
class World;
}

namespace tarnwell::feedback {

class HapticUiEffectsDriver final : public core::IHapticUiEffectsDriver, public engine::IInitializable {
public:
    using Inject = engine::Deps<core::IEventManager, engine::Borrowed<engine::World>>;

    HapticUiEffectsDriver(std::shared_ptr<core::IEventManager> eventManager, engine::World& world);

    /// Prepares the haptics facility and listens to clicks for the rest of the run.
    void Initialize() override;
    void OnUiElementClicked(const core::EventPayloadPtr& payload);

private:
    std::shared_ptr<core::IEventManager> eventManager_;
    engine::World& world_;
    engine::Handle<HapticProxyBehaviour> hapticProxy_;
};

}  // namespace tarnwell::feedback
