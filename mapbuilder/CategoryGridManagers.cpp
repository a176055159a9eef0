/*
 * Positions, scales and names an object for its category when GridObjectManager::Add calls Place,
 * after the cell check and before the object is stored. A parameter whose name is commented out
 * has no effect for that category. Renaming to the template key leaves a name alone when it does
 * not have the expected form.
 */
#include "mapbuilder/CategoryGridManagers.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace tarnwell::mapbuilder {

float LastRendererHeight(const engine::GameObject& go) {
    const auto renderers = go.GetComponentsInChildren<engine::Renderer>(true);
    return renderers.empty() ? 0.0f : renderers.back()->WorldBounds().Size().y;
}

void TerrainObjectiveGridManager::Place(engine::GameObject& go, const glm::vec3& position,
                                        const glm::vec3& /*scale*/) {
    const float height = LastRendererHeight(go);
    go.SetName(GetCleanName(go.Name()));
    // Half the height rests the tile's base on the cell, provided its pivot is at its centre: a
    // height of 2 at y 0 gives 1.
    go.GetTransform().SetPosition({position.x, position.y + height * 0.5f, position.z});
}

void GameObjectGridManager::Place(engine::GameObject& go, const glm::vec3& position,
                                  const glm::vec3& /*scale*/) {
    // The object's own scale counts here, not the one passed in: scale 2 in a cell at y 1 gives 1
    // + 3 = 4.
    const float scaleY = go.GetTransform().LocalScale().y;
    RenameToTemplateKey(go);
    go.GetTransform().SetPosition({position.x, position.y + scaleY * 1.5f, position.z});
}

void ObjectiveObjectGridManager::Place(engine::GameObject& go, const glm::vec3& position,
                                       const glm::vec3& /*scale*/) {
    const float scaleY = go.GetTransform().LocalScale().y;
    RenameToTemplateKey(go);
    go.GetTransform().SetPosition({position.x, scaleY * 1.5f, position.z});
}

void UnitActorObjectManager::Place(engine::GameObject& go, const glm::vec3& position,
                                   const glm::vec3& scale) {
    go.GetTransform().SetPosition(position);
    go.GetTransform().SetLocalScale(scale);
    RenameToTemplateKey(go);
}

void EnviromentObjectGridManager::Place(engine::GameObject& go, const glm::vec3& /*position*/,
                                        const glm::vec3& /*scale*/) {
    RenameToTemplateKey(go);
}

}  // namespace tarnwell::mapbuilder
