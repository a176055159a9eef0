#pragma once
// Sets its charge off once its time has run out, counted from creation while armed.

#include "core/contracts/inventory/IDetonator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarnwell::inventory {

class TimedDetonator final : public engine::Component, public core::IDetonator {
public:
    void Initialize(float timer) { explosionTimer = timer; }
    void Detonate(core::IExplosive& explosive) override;
    /// Counts down while armed; at 0 the charge explodes, once.
    void Update() override;

    float explosionTimer = 0.0f;
    bool HasDetonated = false;

private:
    engine::Handle<engine::Component> explosive_;
};

}  // namespace tarnwell::inventory
