#pragma once
// The payload of a restore of health or shield; made empty, filled by the raiser.

#include "core/events/IEventPayload.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace tarnwell::core {

class DamageEventPayload final : public IEventPayload {
public:
    engine::Handle<engine::GameObject> DamagedGameObject;
    /// The amount asked for, not the amount that was applied.
    float Damage = 0.0f;
    engine::Handle<engine::GameObject> InitiatedBy;
};

}  // namespace tarnwell::core
