/*
 * Looks the tagged camera up anew on each update and copies its rotation; while none is found, the
 * object's rotation stays untouched.
 */
#include "core/device/RotateTowardsCamera.h"

#include "core/prefabs/Layers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tarnwell::core {

void RotateTowardsCamera::Update() {
    if (engine::GameObject* camera = GetWorld().FindWithTag(LayerAndTagsConstants::TagCameraMain))
        GetTransform().SetRotation(camera->GetTransform().Rotation());
}

}  // namespace tarnwell::core
