#pragma once
// Puts the on-screen joystick away when the level ends (LevelComplete, LevelFailed, PlayerDeath):
// time runs at normal speed again and its own object (the stick) goes inactive, so a held stick
// moves no one any more. It listens from its start for the life of the bus (the bus skips
// destroyed receivers).

#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::ui {

class StickController final : public engine::Component {
public:
    using Inject = engine::Deps<engine::Maybe<core::IEventManager>>;

    explicit StickController(std::shared_ptr<core::IEventManager> eventManager);

    void Start() override;
    void OnLevelEnd(const core::EventPayloadPtr& payload);

private:
    std::shared_ptr<core::IEventManager> eventManager_;
    bool listening_ = false;
};

}  // namespace tarnwell::ui
