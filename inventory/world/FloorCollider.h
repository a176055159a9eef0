#pragma once
// The floor swallows projectiles: any object whose name marks it a projectile is destroyed at
// its first touch; everything else lands.

#include "engine/scene/Component.h"

namespace tarnwell::inventory {

class FloorCollider final : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace tarnwell::inventory
