#pragma once
// The marker of every projectile. It reports the projectile's first impact and ends the
// projectile (back to its pool when it came from one, else destroyed); its IsDead flag lets a
// projectile (or particle object) damage only once: every damageable runs HadEarlierImpact on the
// other party before it takes the damage. A pooled projectile handed out again starts unmarked.

#include "core/config/IPrefabConfigurationProvider.h"
#include "core/events/IEventManager.h"
#include "engine/di/Inject.h"
#include "engine/scene/Component.h"

#include <memory>

namespace tarnwell::core {
class CollisionEventPayload;
}

namespace tarnwell::actors {

class BallisticObject final : public engine::Component {
public:
    using Inject = engine::Deps<core::IEventManager, core::IPrefabConfigurationProvider>;
    BallisticObject(std::shared_ptr<core::IEventManager> eventManager,
                    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider);

    /// Set by the first damageable that applies this projectile's damage.
    bool IsDead = false;

    /// True once the projectile has reported its impact (separate from IsDead).
    [[nodiscard]] bool IsInternalDead() const { return isInternalDead_; }

    /// The first contact with an object of another name raises ProjectileImpact and ends the
    /// projectile after this frame's contacts; later contacts do nothing.
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Clears both flags: a pooled projectile comes back as a new one.
    void OnEnable() override;

private:
    std::shared_ptr<core::IEventManager> eventManager_;
    std::shared_ptr<core::IPrefabConfigurationProvider> configProvider_;
    bool isInternalDead_ = false;
    std::shared_ptr<core::CollisionEventPayload> impact_;
};

/// The impact test on the other party of a contact: true when it carries a BallisticObject
/// that has already hit; otherwise marks such a marker as hit and answers false. An object
/// without a marker never reports an impact.
[[nodiscard]] bool HadEarlierImpact(engine::GameObject& other);

}  // namespace tarnwell::actors
