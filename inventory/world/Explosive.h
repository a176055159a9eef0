#pragma once
// A placed charge. Armed through Detonate (a timed detonator made at the first call), it blows
// up once: its effect appears, every damageable within its radius on the Enemy and Damageable
// layers takes its force once, and the charge is destroyed. The player, on his own layer, is
// never caught by a blast.

#include "core/config/IPrefabConfiguration.h"
#include "core/contracts/inventory/IExplosive.h"
#include "core/prefabs/IGamePrefabRepository.h"
#include "engine/di/Inject.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace engine {
class SphereCollider;
}

namespace tarnwell::inventory {

class Explosive : public engine::Component, public core::IExplosive {
public:
    /// Seconds from the first Detonate to the blast.
    static constexpr float kDetonatorDelay = 5.0f;

    using Inject = engine::Deps<core::IGamePrefabRepository>;
    explicit Explosive(std::shared_ptr<core::IGamePrefabRepository> prefabRepository);

    [[nodiscard]] float ExplosionRadius() const override { return explosionRadius; }
    /// The effect (ParticleName, scaled to a tenth of the radius; none when not configured), the
    /// force on each damageable object in range but this one, then this object is destroyed.
    void Explode() override;
    void Detonate() override;

    /// Adds the trigger sphere of the blast radius.
    virtual void Initialize();
    [[nodiscard]] virtual float GetExplosionForce() const { return explosionForce; }
    void Start() override { Initialize(); }

    float explosionRadius = 5.0f;
    float explosionForce = 3.3f;
    /// The layers a blast reaches.
    engine::LayerMask MyLayerMask = 0;
    const core::IPrefabConfiguration* PrefabConfiguration = nullptr;
    bool HasExploded = false;

private:
    std::shared_ptr<core::IGamePrefabRepository> prefabRepository_;
    engine::Handle<engine::GameObject> detonator_;
    engine::Handle<engine::SphereCollider> radiusCollider_;
};

/// A charge whose force grows with its nitrogen.
class RdxExplosive final : public Explosive {
public:
    using Explosive::Explosive;

    [[nodiscard]] float GetExplosionForce() const override {
        return explosionForce * static_cast<float>(nitrogen_);
    }
    [[nodiscard]] int Nitrogen() const { return nitrogen_; }
    void SetNitrogen(int nitrogen) { nitrogen_ = nitrogen; }

private:
    int nitrogen_ = 1;
};

}  // namespace tarnwell::inventory
