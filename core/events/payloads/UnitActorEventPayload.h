#pragma once
// The payload of a character's gesture and of a boss spawn; made empty, filled by the raiser.

#include "core/config/IPrefabConfiguration.h"
#include "core/events/IEventPayload.h"
#include "core/settings/AnimationSetting.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace tarnwell::core {

class UnitActorEventPayload final : public IEventPayload {
public:
    engine::Handle<engine::GameObject> UnitActor;
    const IPrefabConfiguration* Config = nullptr;
    /// The gesture played; it belongs to the character's configuration.
    const core::AnimationSetting* AnimationSetting = nullptr;
};

}  // namespace tarnwell::core
