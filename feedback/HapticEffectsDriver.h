#pragma once
// The level's vibrations: a medium impact for a shot of a weapon that is not a melee weapon, a
// rigid one for a melee gesture, a heavy one for a big gesture, a medium one for a hit on the
// player's object (layer Player) and a soft one for a pick-up. Only payloads that name the
// component that raised them count. The first of the level's exit events (quitting, the player's
// death, failure, completion) ends all of it for the rest of the level.

#include "core/contracts/feedback/IHapticEffectsDriver.h"
#include "core/events/IEventManager.h"
#include "engine/di/Hooks.h"
#include "engine/di/Inject.h"
#include "engine/scene/Handle.h"
#include "engine/services/HapticFeedback.h"
#include "feedback/HapticProxyBehaviour.h"

#include <memory>

namespace engine {
class World;
}

namespace tarnwell::feedback {

class HapticEffectsDriver final : public core::IHapticEffectsDriver, public engine::IInitializable {
public:
    using Inject = engine::Deps<core::IEventManager, engine::Borrowed<engine::World>>;

    HapticEffectsDriver(std::shared_ptr<core::IEventManager> eventManager, engine::World& world);

    /// Prepares the haptics facility, makes the host object in the active scene (the level) and
    /// subscribes the listeners.
    void Initialize() override;

    void OnWeaponFired(const core::EventPayloadPtr& payload);
    void OnBigMeleeGesture(const core::EventPayloadPtr& payload);
    void OnMeleeGesture(const core::EventPayloadPtr& payload);
    void OnObjectHit(const core::EventPayloadPtr& payload);
    void OnItemCollected(const core::EventPayloadPtr& payload);
    /// Removes every listener Initialize added, its own included.
    void OnExitLevel(const core::EventPayloadPtr& payload);

private:
    void Vibrate(engine::HapticKind kind);
    void Listen(bool start);

    std::shared_ptr<core::IEventManager> eventManager_;
    engine::World& world_;
    engine::Handle<HapticProxyBehaviour> hapticProxy_;
};

}  // namespace tarnwell::feedback
