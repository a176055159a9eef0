/*
 * Shows a beam by placing and stretching a child cylinder. SetLength may be called before Awake:
 * the length is then just stored, and Awake lays the beam out once the child is found or made.
 */
#include "engine/fx/LaserBeam.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace engine {
namespace {

constexpr const char* kBeamName = "Beam";
// The built-in cylinder is 2 long along Y; turned a quarter about X it lies along +Z.
constexpr float kCylinderLength = 2.0f;

}  // namespace

void LaserBeam::SetLength(float length) {
    length_ = std::max(0.0f, length);
    Layout();
}

void LaserBeam::Awake() {
    GameObject* beam = Owner().FindChild(kBeamName);
    if (beam == nullptr) {
        beam = &Owner().CreateChild(kBeamName);
        auto& renderer = beam->AddComponent<MeshRenderer>();
        renderer.SetPrimitive(PrimitiveType::Cylinder);
        Material material;
        material.SetShader("Unlit");
        // Color is read only here, so a child that already existed keeps its own material.
        material.SetColor(color);
        renderer.SetMaterials({material});
    }
    beam_ = beam;
    Layout();
}

void LaserBeam::Layout() {
    GameObject* beam = beam_.Get();
    if (beam == nullptr)
        return;
    Transform& transform = beam->GetTransform();
    // The cylinder is centred on its origin, so it moves forward by half its length. For length 3
    // it sits at z = 1.5 with a Y scale of 1.5, and spans 0 to 3.
    transform.SetLocalPosition({0.0f, 0.0f, length_ * 0.5f});
    transform.SetLocalRotation(Transform::FromEuler({90.0f, 0.0f, 0.0f}));
    transform.SetLocalScale({width, length_ / kCylinderLength, width});
}

}  // namespace engine
