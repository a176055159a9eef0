/*
 * Photographs one object in three steps: the object is posed relative to the owner of this
 * component and moved to the snapshot layer, the camera renders it into a temporary target, and
 * the pixels are read back into a texture. The layers are recorded before the move and put back
 * after the picture, while pose, scale and shader stay changed. The caller must therefore pass an
 * object it can spare, such as a fresh instance.
 */
#include "ui/SnapshotCamera.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace tarnwell::ui {
namespace {

// Walks the hierarchy depth first, parent before children. Handles are stored instead of pointers
// so that Restore can tell which objects still exist.
void Record(engine::GameObject& object,
            std::vector<std::pair<engine::Handle<engine::GameObject>, int>>& into) {
    into.emplace_back(&object, object.Layer());
    for (size_t i = 0; i < object.ChildCount(); ++i) Record(object.Child(i), into);
}

// Compares scenes by address, so the object's scene must be one of those this world has loaded at
// this moment.
bool LiesInLoadedScene(const engine::GameObject& object) {
    const engine::World& world = object.GetWorld();
    for (engine::Scene* scene : world.LoadedScenes()) {
        if (scene == &object.GetScene())
            return true;
    }
    return false;
}

}  // namespace

SnapshotCamera::GameObjectStateSnapshot::GameObjectStateSnapshot(engine::GameObject& root) {
    Record(root, layers_);
}

void SnapshotCamera::GameObjectStateSnapshot::Restore() const {
    for (const auto& [object, layer] : layers_) {
        if (engine::GameObject* alive = object.Get())
            alive->SetLayer(layer);
    }
}

std::shared_ptr<engine::Texture> SnapshotCamera::TakeObjectSnapshot(
    engine::GameObject* objectToSnapshot, const glm::vec4& backgroundColor, const glm::vec3& positionOffset,
    const glm::quat& rotation, const glm::vec3& scale, const core::SnapShotSettings* settings, int width,
    int height) {
    // Both checks come before the first change, so a refused object is left untouched.
    if (objectToSnapshot == nullptr)
        throw std::invalid_argument("Object to snapshot must not be null");
    if (!LiesInLoadedScene(*objectToSnapshot))
        throw std::invalid_argument("Object to snapshot must be part of a scene");
    const GameObjectStateSnapshot layers =
        PrepareObject(*objectToSnapshot, positionOffset, rotation, scale, settings);
    std::shared_ptr<engine::Texture> texture = TakeSnapshot(backgroundColor, width, height);
    layers.Restore();
    return texture;
}

SnapshotCamera::GameObjectStateSnapshot SnapshotCamera::PrepareObject(
    engine::GameObject& objectToSnapshot, const glm::vec3& positionOffset, const glm::quat& rotation,
    const glm::vec3& scale, const core::SnapShotSettings* settings) {
    if (settings != nullptr && !settings->Shader.empty()) {
        // Every renderer of the hierarchy, the object's own and inactive ones included.
        for (engine::Renderer* renderer : objectToSnapshot.GetComponentsInChildren<engine::Renderer>(true)) {
            for (engine::Material& material : renderer->Materials()) material.SetShader(settings->Shader);
        }
    }
    // Must be recorded before SetLayersRecursively below, or Restore would put back the snapshot
    // layer itself.
    GameObjectStateSnapshot state(objectToSnapshot);
    // With an offset of (0, 0, 2) and a CameraPosition of (0, 1, 0) the object lands at (0, -1, 2)
    // from the owner. The sum is taken in world axes; the owner's rotation does not turn it.
    const glm::vec3 offset = settings != nullptr ? positionOffset - settings->CameraPosition : positionOffset;
    engine::Transform& transform = objectToSnapshot.GetTransform();
    transform.SetPosition(Owner().GetTransform().Position() + offset);
    transform.SetRotation(rotation);
    // Our templates carry their model's proportions in the root's scale, where a model mesh would
    // carry them in its vertices: the framing's scale enlarges the model as it is made.
    transform.SetLocalScale(transform.LocalScale() * scale);
    SetLayersRecursively(objectToSnapshot);
    return state;
}

std::shared_ptr<engine::Texture> SnapshotCamera::TakeSnapshot(const glm::vec4& backgroundColor, int width,
                                                              int height) {
    auto texture = std::make_shared<engine::Texture>(width, height);
    engine::RenderSystem* render = GetWorld().FindModule<engine::RenderSystem>();
    // Without a render system or a camera the new texture goes back as it was made, with nothing
    // drawn into it.
    if (render == nullptr || cam == nullptr)
        return texture;
    cam->SetBackgroundColor(backgroundColor);
    std::shared_ptr<engine::RenderTexture> target = render->GetTemporary(width, height, 24);
    cam->SetTargetTexture(target);
    cam->Render();
    std::shared_ptr<engine::RenderTexture> previous = render->ActiveTexture();
    // ReadPixels takes its pixels from the active texture, so the target is made active for the
    // read and the former one is put back afterwards.
    render->SetActiveTexture(target);
    render->ReadPixels(*texture, {0, 0, target->Width(), target->Height()});
    texture->Apply();
    render->SetActiveTexture(std::move(previous));
    render->ReleaseTemporary(target);
    target->Release();
    // Detached so that the camera does not keep pointing at a target that has been released.
    cam->SetTargetTexture(nullptr);
    return texture;
}

void SnapshotCamera::SetLayersRecursively(engine::GameObject& objectToSnapshot) const {
    // Nothing in this class tells the camera which layers to draw, so `layer` and the camera's own
    // setup have to agree.
    objectToSnapshot.SetLayerRecursively(layer);
}

}  // namespace tarnwell::ui
