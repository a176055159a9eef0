/*
 * Counts a bubble's duration down each frame and destroys its owner at zero, while trigger
 * contacts remove incoming projectiles. Start records the full duration and ring size that Update
 * scales against, so duration has to be set before Start runs.
 */
#include "inventory/world/PlayerShield.h"

#include "core/config/CleanName.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>

namespace tarnwell::inventory {

PlayerShield::PlayerShield(std::shared_ptr<core::IGamePrefabRepository> prefabRepo)
    : prefabRepo_(std::move(prefabRepo)) {}

void PlayerShield::Start() {
    initialDuration_ = duration;
    if (durationVisual.Get() != nullptr)
        initialCircleSize_ = durationVisual->GetTransform().LocalScale();
}

void PlayerShield::Update() {
    duration -= GetWorld().GetClock().DeltaTime();
    // Only lowers the emission: a system already below 1.5 keeps its rate.
    if (duration < 1.0f) {
        if (auto* particles = Owner().GetComponent<engine::ParticleSystem>();
            particles != nullptr && particles->EmissionRate() > kFadingEmission)
            particles->SetEmissionRate(kFadingEmission);
    }
    if (duration <= 0.0f)
        GetWorld().Destroy(Owner());
    // Ring size follows the share of time left: 4 of 10 seconds gives 0.4 of the initial size. The
    // check on initialDuration_ avoids a division by zero.
    if (durationVisual.Get() != nullptr && initialDuration_ > 0.0f)
        durationVisual->GetTransform().SetLocalScale(initialCircleSize_ * (duration / initialDuration_));
}

// Climbs to the topmost parent, whose tag stands for the holder; without a parent it is the
// bubble's own tag.
std::string PlayerShield::HolderTag() const {
    const engine::GameObject* holder = &Owner();
    while (holder->Parent() != nullptr) holder = holder->Parent();
    return holder->Tag();
}

void PlayerShield::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& projectile = other.Owner();
    const bool isProjectile =
        projectile.CompareTag("Projectile") ||
        core::ToLowerInvariant(projectile.Name()).find(".projectile") != std::string::npos;
    if (!isProjectile || projectile.CompareTag(HolderTag()))
        return;
    auto* body = projectile.GetComponent<engine::Rigidbody>();
    const glm::vec3 toProjectile = projectile.GetTransform().Position() - GetTransform().Position();
    const glm::vec3 velocity = body != nullptr ? body->Velocity() : glm::vec3(0.0f);
    // Zero lengths are excluded because they cannot be normalized. Above 0.9 means flying outward
    // within about 26 degrees of the line from the bubble's centre; anything else is stopped,
    // including a projectile without a body, whose velocity counts as zero.
    if (glm::length(toProjectile) > 0.0f && glm::length(velocity) > 0.0f &&
        glm::dot(glm::normalize(toProjectile), glm::normalize(velocity)) > 0.9f)
        return;
    if (body != nullptr)
        body->SetIsKinematic(true);
    if (engine::GameObject* burst = prefabRepo_->GetPrefabInstance(
            "MagicSoftExplosionBlue", projectile.GetTransform().Position(), {1, 0, 0, 0}))
        burst->GetTransform().SetLocalScale(burst->GetTransform().LocalScale() / 4.0f);
    GetWorld().Destroy(projectile);
}

}  // namespace tarnwell::inventory
