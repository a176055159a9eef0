/*
 * Runs one floating number from its first frame to its end, with timeTemp_ as the start that the
 * fade is measured from. OnEnable sets that start again for each reuse, and Update then derives
 * the alpha, the colour and the facing from the clock and the main camera.
 */
#include "feedback/FloatingText.h"

#include "core/prefabs/PooledObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/TextMesh.h"

#include <glm/geometric.hpp>

namespace tarnwell::feedback {

void FloatingText::SetText(const std::string& text) {
    if (auto* mesh = textMesh_.Get())
        mesh->SetText(text);
}

void FloatingText::Awake() {
    textMesh_ = Owner().GetComponent<engine::TextMesh>();
}

void FloatingText::OnEnable() {
    timeTemp_ = GetWorld().GetClock().Time();
    alpha = 1.0f;
}

void FloatingText::Start() {
    timeTemp_ = GetWorld().GetClock().Time();
    if (Owner().GetComponent<core::PooledObject>() == nullptr)
        GetWorld().Destroy(Owner(), LifeTime);
}

void FloatingText::Update() {
    const double now = GetWorld().GetClock().Time();
    // With a start at 10 and a LifeTime of 3, fading begins at 12, and at 12.25 the alpha is 0.75.
    if (FadeEnd && now >= timeTemp_ + LifeTime - 1.0)
        alpha = static_cast<float>(timeTemp_ + LifeTime - now);
    if (auto* mesh = textMesh_.Get())
        mesh->SetColor({TextColor.r, TextColor.g, TextColor.b, alpha});
    if (const engine::Camera* camera = engine::Camera::Main(GetWorld())) {
        engine::Transform& transform = GetTransform();
        const glm::vec3 away = transform.Position() - camera->GetTransform().Position();
        // At the camera's own position the direction has no length and cannot be normalized, so
        // the rotation is left alone.
        if (glm::dot(away, away) > 0.0f)
            transform.LookAt(transform.Position() + glm::normalize(away));
    }
}

}  // namespace tarnwell::feedback
